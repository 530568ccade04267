#pragma once

#include "platform/WindowSystem.h"

#include <functional>

// Test double: windows are set up by the test, and everything sent to them
// is written to one log in order: "activate <title>", "minimize <title>",
// "close <title>", "keys <key> <key>…", "wait <ms>", "start <path>".
// Minimised windows stay visible, as on the programs' own system; closed
// ones go.
class RecordingWindowSystem : public WindowSystem {
public:
    // A window on top of those there are.
    Window add(const QString &title, const QStringList &classes = {}, bool visible = true);
    void remove(Window window);
    // Changes the entry of a window (its class hidden, its visibility).
    void infoSet(Window window, const std::function<void(Info &)> &change);

    QList<Info> windows() override { return m_windows; }
    void activate(Window window) override;
    void minimize(Window window) override;
    void close(Window window) override;
    void sendKeys(const QStringList &keys) override;
    void wait(int milliseconds) override;
    bool startProgram(const QString &path) override;

    QStringList log;
    // The program's answer to keystrokes (putting text on the clipboard).
    std::function<void(const QStringList &keys)> onKeys;
    // What happens in the programs while the capture waits.
    std::function<void(int milliseconds)> onWait;
    bool startSucceeds = true;

private:
    QString titleOf(Window window) const;

    QList<Info> m_windows;
    Window m_next = 1;
};
