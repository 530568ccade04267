#pragma once

#include "platform/WindowSystem.h"

#include <memory>

// The windows of other programs on the X11 display of $DISPLAY, through xcb:
// the window manager's client list (_NET_CLIENT_LIST_STACKING, else
// _NET_CLIENT_LIST, else the root's children when no window manager runs),
// titles from _NET_WM_NAME or WM_NAME, classes from WM_CLASS, activation,
// minimising and closing through the window manager's messages, keystrokes
// through XTest. Windows programs under Wine carry WM_CLASS "<prog>.exe"
// (Wine 8: "dinfo32.exe", "dinfo32.exe"; older: "dinfo32.exe", "Wine"),
// which hides their own class: such a window matches any class.
// Without a display (Wayland without XWayland) there are no windows.
class WindowSystemX11 : public WindowSystem {
public:
    // The display named, or $DISPLAY when empty; connected on first use, so
    // a run that never looks at other windows never talks to the display.
    explicit WindowSystemX11(const QByteArray &display = QByteArray());
    ~WindowSystemX11() override;

    bool connected();

    QList<Info> windows() override;
    void activate(Window window) override;
    void minimize(Window window) override;
    void close(Window window) override;
    void sendKeys(const QStringList &keys) override;
    void wait(int milliseconds) override;
    bool startProgram(const QString &path) override;

    // Whether WM_CLASS is the one Wine gives a Windows program's windows.
    static bool isWineClass(const QStringList &classes);

    // Whether the window is mapped now (viewable); for tests of the display.
    bool isViewable(Window window);

private:
    struct Connection;
    // The connection, made at the first call; nullptr without a display.
    Connection *link();

    QByteArray m_display;
    bool m_tried = false;
    std::unique_ptr<Connection> d;
};
