#include "platform/RecordingWindowSystem.h"

WindowSystem::Window RecordingWindowSystem::add(const QString &title, const QStringList &classes,
                                                bool visible)
{
    Info w;
    // Ids count up from 1 and are not reused after remove, so a stale id cannot hit a newer
    // window.
    w.id = m_next++;
    w.title = title;
    w.classes = classes;
    w.visible = visible;
    m_windows.prepend(w);
    return w.id;
}

void RecordingWindowSystem::remove(Window window)
{
    m_windows.removeIf([window](const Info &w) { return w.id == window; });
}

void RecordingWindowSystem::infoSet(Window window, const std::function<void(Info &)> &change)
{
    for (Info &w : m_windows) {
        if (w.id == window)
            change(w);
    }
}

QString RecordingWindowSystem::titleOf(Window window) const
{
    for (const Info &w : m_windows) {
        if (w.id == window)
            return w.title;
    }
    return QStringLiteral("<none>");
}

void RecordingWindowSystem::activate(Window window)
{
    log << QStringLiteral("activate ") + titleOf(window);
    for (qsizetype i = 0; i < m_windows.size(); ++i) {
        if (m_windows[i].id == window) {
            Info w = m_windows.takeAt(i);
            w.visible = true;
            m_windows.prepend(w);
            // The list was reordered inside the loop, so the search must end here.
            break;
        }
    }
}

void RecordingWindowSystem::minimize(Window window)
{
    log << QStringLiteral("minimize ") + titleOf(window);
}

void RecordingWindowSystem::close(Window window)
{
    log << QStringLiteral("close ") + titleOf(window);
    remove(window);
}

void RecordingWindowSystem::sendKeys(const QStringList &keys)
{
    log << QStringLiteral("keys ") + keys.join(u' ');
    if (onKeys)
        onKeys(keys);
}

void RecordingWindowSystem::wait(int milliseconds)
{
    log << QStringLiteral("wait %1").arg(milliseconds);
    if (onWait)
        onWait(milliseconds);
}

bool RecordingWindowSystem::startProgram(const QString &path)
{
    log << QStringLiteral("start ") + path;
    return startSucceeds;
}
