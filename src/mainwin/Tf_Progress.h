#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window of long work (import, export): non-modal, centred.
class Tf_Progress : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Progress(QWidget *parent = nullptr);
    QLabel *lbInfo;
    QProgressBar *PB1;
    // Sets the text and the range 0..count and shows the window at once.
    void start(const QString &text, int count);
    // Moves the bar and lets the window repaint.
    void advance(int position);
};
