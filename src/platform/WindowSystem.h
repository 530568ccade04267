#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Top-level windows of other programs (the directory CD programs), the
// keystrokes sent to them, and starting them. The program uses the X11 form
// (WindowSystemX11); tests use RecordingWindowSystem. Without a display
// there are no windows and sending does nothing.
class WindowSystem {
public:
    using Window = quint64; // 0: no window

    struct Info {
        Window id = 0;
        QString title;
        // The class names the window shows (X11: both parts of WM_CLASS).
        QStringList classes;
        // The window's own class cannot be seen (a Windows program under
        // Wine): every class name asked for matches, the title decides.
        bool anyClass = false;
        // Mapped or minimised; withdrawn windows are not.
        bool visible = true;
    };

    virtual ~WindowSystem() = default;

    // Top-level windows from the top of the stacking order down.
    virtual QList<Info> windows() = 0;
    // Brings the window to the top, shows it and gives it the focus.
    virtual void activate(Window window) = 0;
    // Minimise and close as the window menu does, through the window manager.
    virtual void minimize(Window window) = 0;
    virtual void close(Window window) = 0;
    // Keystrokes to the window that has the focus, in order; each is a key
    // name with its modifiers, "Alt+Space", "Shift+Tab", "N", "Ctrl+Insert".
    virtual void sendKeys(const QStringList &keys) = 0;
    // Waits while the user interface keeps running.
    virtual void wait(int milliseconds) = 0;
    // Starts the program with its folder as working directory.
    virtual bool startProgram(const QString &path) = 0;

    // The first visible window whose title contains titlePart, compared in
    // lower case, and, when className is given, whose class equals it
    // ignoring case; only the first 78 characters of either take part.
    Window findAppWindow(const QString &className, const QString &titlePart);
    // The first window, visible or not, whose title contains titlePart
    // (ignoring case) and,
    // when className is given, whose class equals it ignoring case.
    Window findTitled(const QString &titlePart, const QString &className = QString());
    // The first window of the class (any when empty) titled exactly title;
    // onlyVisible narrows it to visible ones.
    Window findExact(const QString &className, const QString &title, bool onlyVisible = false);
    // The window's entry; a default Info when it is gone.
    Info info(Window window);

    static bool hasClass(const Info &info, const QString &className);
};
