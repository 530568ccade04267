#pragma once

#include <QDialog>

class QRadioButton;

// Asks whether to delete the current address or all marked ones.
class Tf_Delete : public QDialog {
    Q_OBJECT
public:
    enum Choice { Cancelled, CurrentAddress, MarkedAddresses };

    Tf_Delete(int markedCount, QWidget *parent = nullptr);

    // Shows the dialog modally and returns what the user chose.
    Choice choose();

    QRadioButton *rb1;
    QRadioButton *rb2;
};
