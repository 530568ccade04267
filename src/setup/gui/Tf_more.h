#pragma once

#include <QDialog>

class QCheckBox;

// Which shortcuts besides the program group.
class Tf_more : public QDialog {
    Q_OBJECT
public:
    explicit Tf_more(QWidget *parent);
    bool desktop() const;
    bool startMenu() const;

private:
    QCheckBox *cbDesktop = nullptr;
    QCheckBox *cbStartmenu = nullptr;
};
