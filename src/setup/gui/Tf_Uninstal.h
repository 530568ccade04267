#pragma once

#include "setup/Uninstaller.h"

#include <QDialog>

class Tf_Setup;

// The uninstall dialog: asks, deletes what the log names, the entry and
// the shortcuts, and on request the program directory.
class Tf_Uninstal : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Uninstal(Tf_Setup &main);

    QString programName() const { return m_uninstaller.programName(); }

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Tf_Setup &m_main;
    Uninstaller m_uninstaller;
};
