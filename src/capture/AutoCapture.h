#pragma once

#include "capture/ClipboardCapture.h"

#include <QString>

#include <functional>
#include <optional>

class WindowSystem;

// The clipboard as the automatic capture uses it.
class CaptureClipboard {
public:
    virtual ~CaptureClipboard() = default;
    // The text in whatever form the clipboard offers it; nullopt: no text.
    virtual std::optional<QString> text() = 0;
    virtual void setText(const QString &text) = 0;
    virtual void clear() = 0;
};

// Starting or activating a directory CD program, and the one capture each
// start arms: what the timer waits for per program (the target), and the
// keystrokes, waits and window commands that complete the copy before the
// capture of the matching layout runs. Knows no widget and no timer: the
// caller ticks it every 100 ms while it is armed.
class AutoCapture {
public:
    using RunCapture = std::function<void(CaptureLayout layout)>;

    AutoCapture(WindowSystem &windows, CaptureClipboard &clipboard, RunCapture capture);

    enum class Started {
        Activated, // a running program was brought to the front
        Launched,  // the program of the path was started
        Failed,    // the path could not be started
        NoProgram, // none runs and no path is set
    };

    // Empties the clipboard, remembers its text, and finds the running
    // program or starts the one at path; sets the target.
    Started start(const QString &path);

    // Whether what the target waits for is there now.
    bool ready();
    // Completes the copy in the program and runs the capture. The caller
    // stops its timer first: the waits in here let the timer run.
    void fire();

    QString target() const { return m_target; }
    QString rememberedText() const { return m_remembered; }
    // At the end of the run: nothing is remembered and nothing is armed.
    void forget()
    {
        m_remembered.clear();
        m_target.clear();
    }

    // The target of a program started by its path.
    static QString targetForPath(const QString &path);

    // The texts of the targets.
    static const QString kAdresseBearbeiten, kHinweis, kAchtung, kDTInfo,
        kTeilnehmerVollanzeige, kTfdV9, kSchweiz;

private:
    bool clipboardChanged();
    void waitForCopy();
    void minimizeByKeys();

    static constexpr int kCopyWait = 1000;

    WindowSystem &m_windows;
    CaptureClipboard &m_clipboard;
    RunCapture m_capture;
    QString m_target;
    QString m_remembered;
};
