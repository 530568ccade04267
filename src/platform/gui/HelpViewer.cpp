#include "platform/gui/HelpViewer.h"

#include "platform/gui/Dialogs.h"
#include "data/FileNames.h"

#include <QDesktopServices>
#include <QFileInfo>

QString HelpViewer::contextAnchor(int context)
{
    return context > 0 ? QStringLiteral("ctx%1").arg(context) : QString();
}

QUrl HelpViewer::helpUrl(const QString &programDirectory, const QString &anchor)
{
    QUrl url = QUrl::fromLocalFile(FileNames::findFile(programDirectory,
                                                   QStringLiteral("Vld20.html")));
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

DesktopHelpViewer::DesktopHelpViewer(const QString &programDirectory, Dialogs &dialogs,
                                     Opener open)
    : m_programDirectory(programDirectory)
    , m_dialogs(dialogs)
    , m_open(open ? std::move(open) : Opener(&QDesktopServices::openUrl))
{
}

void DesktopHelpViewer::showTopic(const QString &anchor)
{
    const QUrl url = helpUrl(m_programDirectory, anchor);
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isFile()) {
        m_dialogs.error(QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(path));
        return;
    }
    if (!m_open(url))
        m_dialogs.error(QStringLiteral("Die Hilfedatei %1 konnte nicht angezeigt werden.").arg(path));
}
