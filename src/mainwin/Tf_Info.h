#pragma once

#include <QDialog>

// The about window "Info über...".
class Tf_Info : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Info(QWidget *parent = nullptr);
};
