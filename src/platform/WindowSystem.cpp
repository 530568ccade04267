/*
 * Searches a fresh list from windows() on every call. That list runs from the top of the stack
 * down, so each search returns the topmost match, or 0 when there is none.
 */
#include "platform/WindowSystem.h"

namespace {

// The length of the fixed buffers the window test reads names into.
constexpr qsizetype kNameLength = 78;

} // namespace

bool WindowSystem::hasClass(const Info &info, const QString &className)
{
    if (className.isEmpty() || info.anyClass)
        return true;
    // Both sides are cut, so names that differ only after character 78 count as equal.
    const QString wanted = className.left(kNameLength);
    for (const QString &c : info.classes) {
        if (c.left(kNameLength).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

WindowSystem::Window WindowSystem::findAppWindow(const QString &className, const QString &titlePart)
{
    const QString part = titlePart.toLower();
    for (const Info &w : windows()) {
        // Only the title is cut, so a part that reaches past its character 78 is not found. An
        // empty part matches every title.
        if (w.visible && w.title.left(kNameLength).toLower().contains(part) && hasClass(w, className))
            return w.id;
    }
    return 0;
}

WindowSystem::Window WindowSystem::findTitled(const QString &titlePart, const QString &className)
{
    for (const Info &w : windows()) {
        if (w.title.contains(titlePart, Qt::CaseInsensitive) && hasClass(w, className))
            return w.id;
    }
    return 0;
}

WindowSystem::Window WindowSystem::findExact(const QString &className, const QString &title,
                                             bool onlyVisible)
{
    for (const Info &w : windows()) {
        if (w.title == title && hasClass(w, className) && (w.visible || !onlyVisible))
            return w.id;
    }
    return 0;
}

WindowSystem::Info WindowSystem::info(Window window)
{
    for (const Info &w : windows()) {
        if (w.id == window)
            return w;
    }
    // The default entry has visible set, so a missing window is recognised by id 0.
    return {};
}
