#pragma once

#include <QFrame>

class QLabel;

// Shown while the main window is created.
class Tfrm_Splash : public QFrame {
    Q_OBJECT
public:
    explicit Tfrm_Splash(QWidget *parent = nullptr);
    QLabel *lbSystem;
    // Shows the window centred and paints it at once.
    void showNow();
};
