#pragma once

#include "shell/RequestGate.h"

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;

// The progress window of long work (import, export): non-modal, centred.
// While it is shown it holds the gate: the work lets events through to
// repaint, and an outside request must not run in the middle of it.
class Tf_Progress : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Progress(RequestGate &gate, QWidget *parent = nullptr);
    QLabel *lbInfo;
    QProgressBar *PB1;
    // Sets the text and the range 0..count and shows the window at once.
    void start(const QString &text, int count);
    // Moves the bar and lets the window repaint.
    void advance(int position);

    // Hiding it frees the gate; minimised along with the main window it
    // still holds it.
    void setVisible(bool visible) override;

private:
    RequestGate &m_gate;
    std::optional<RequestGate::Hold> m_hold;
};
