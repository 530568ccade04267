#include "platform/gui/HelpViewer.h"

#include "platform/gui/Dialogs.h"
#include "platform/Paths.h"
#include "data/FileNames.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
HelpViewer *g_installed = nullptr;
}

QString HelpViewer::contextAnchor(int context)
{
    return context > 0 ? QStringLiteral("ctx%1").arg(context) : QString();
}

QUrl HelpViewer::helpUrl(const QString &anchor)
{
    QUrl url = QUrl::fromLocalFile(FileNames::findFile(Paths::programDirectory(),
                                                   QStringLiteral("Vld20.html")));
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

HelpViewer &HelpViewer::instance()
{
    if (g_installed)
        return *g_installed;
    static DesktopHelpViewer desktop;
    return desktop;
}

void HelpViewer::setInstance(HelpViewer *viewer)
{
    g_installed = viewer;
}

DesktopHelpViewer::DesktopHelpViewer(Opener open)
    : m_open(open ? std::move(open) : Opener(&QDesktopServices::openUrl))
{
}

void DesktopHelpViewer::showTopic(const QString &anchor)
{
    const QUrl url = helpUrl(anchor);
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isFile()) {
        Dialogs::error(QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(path));
        return;
    }
    if (!m_open(url))
        Dialogs::error(QStringLiteral("Die Hilfedatei %1 konnte nicht angezeigt werden.").arg(path));
}
