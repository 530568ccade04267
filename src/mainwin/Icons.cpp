#include "mainwin/Icons.h"

#include <QDir>
#include <QFile>
#include <QHash>

// Resources of a static library are not registered by themselves.
static void registerIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

// A folder of the pictograms in the resources.
QString iconFolder(const QString &folder)
{
    static const bool registered = (registerIconResources(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/icons/") + folder;
}

// One shared icon per file, so the sizes the engine has drawn are kept.
// Null for a name without a file.
QIcon iconFile(const QString &folder, const QString &name)
{
    static QHash<QString, QIcon> cache;
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    const QString path = iconFolder(folder) + name + QStringLiteral(".svg");
    if (const auto it = cache.constFind(path); it != cache.constEnd())
        return *it;
    if (!QFile::exists(path))
        return {};
    return *cache.insert(path, QIcon(path));
}

} // namespace

namespace Icons {

QIcon tagIcon(const QString &tag)
{
    return iconFile(QStringLiteral("tag/"), tag);
}

QIcon toolbarIcon(const QString &buttonName)
{
    return iconFile(QStringLiteral("toolbar/"), buttonName);
}

QStringList toolbarButtonNames()
{
    QStringList names = QDir(iconFolder(QStringLiteral("toolbar"))).entryList(QDir::Files, QDir::Name);
    for (QString &name : names)
        name.chop(4); // ".svg"
    return names;
}

QIcon programIcon()
{
    return iconFile(QString(), QStringLiteral("program"));
}

} // namespace Icons
