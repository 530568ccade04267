#pragma once

#include "capture/AutoCapture.h"
#include "capture/ClipboardCapture.h"
#include "shell/CommandHost.h"

#include <QObject>
#include <QTimer>

#include <memory>

class AddressEditing;
class QMimeData;
class WindowSystem;

// The system clipboard, read as text in whatever form it is offered: Qt's
// text, a "text/plain;charset=…" of another encoding, or the Latin-1 of an
// X11 "STRING".
class SystemClipboard : public CaptureClipboard {
public:
    std::optional<QString> text() override;
    void setText(const QString &text) override;
    void clear() override;

    static std::optional<QString> textOf(const QMimeData *data);
};

// Capture from telephone-directory programs: the items of "Übernahme aus
// Zwischenablage..." take the copied entry into the edit dialog for a new
// address; "CD-Adressensammlung starten" starts or activates the program
// and arms one automatic capture.
class CaptureCommands : public QObject, public Controller {
public:
    // Without a window system the group uses the X11 display of the session.
    CaptureCommands(CommandHost &host, AddressEditing &edit, WindowSystem *windows = nullptr,
                    CaptureClipboard *clipboard = nullptr);
    ~CaptureCommands() override;

    // The common capture procedure of a layout.
    void captureFromClipboard(CaptureLayout layout);
    void bnCDAdressClick();
    // The program paths of "CD-Info"/"Auswahl" below the tool button.
    void bnCDAdressMouseUp();

    const AutoCapture &autoCapture() const { return m_auto; }
    QTimer &timAuto() { return m_timAuto; }

private:
    void timAutoTimer();
    bool eventFilter(QObject *watched, QEvent *event) override;

    CommandHost &m_host;
    AddressEditing &m_edit;
    std::unique_ptr<WindowSystem> m_ownWindows;
    WindowSystem &m_windows;
    SystemClipboard m_systemClipboard;
    CaptureClipboard &m_clipboard;
    AutoCapture m_auto;
    QTimer m_timAuto;
};
