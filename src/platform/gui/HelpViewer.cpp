/*
 * Turns a help context or anchor into a file URL and shows that page. showTopic first checks that
 * the file exists, then asks the desktop for an http handler: with one the URL goes to m_open,
 * without one showOwn displays it in a QTextBrowser that is built once and kept for later calls.
 */
#include "platform/gui/HelpViewer.h"

#include "data/FileNames.h"
#include "platform/DesktopLauncher.h"
#include "platform/gui/Dialogs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>

// Context 12 gives "ctx12"; 0 and negative values give the empty anchor, for which helpUrl sets no
// fragment.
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
                                     Opener open, DesktopLauncher *desktop)
    : m_programDirectory(programDirectory)
    , m_dialogs(dialogs)
    , m_open(open ? std::move(open) : Opener(&QDesktopServices::openUrl))
    , m_desktop(desktop)
{
    // A launcher passed in stays the caller's and must outlive the viewer; the default one is
    // owned here.
    if (!m_desktop) {
        m_systemDesktop = std::make_unique<SystemDesktopLauncher>();
        m_desktop = m_systemDesktop.get();
    }
}

DesktopHelpViewer::~DesktopHelpViewer() = default;

void DesktopHelpViewer::showTopic(const QString &anchor)
{
    const QUrl url = helpUrl(m_programDirectory, anchor);
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isFile()) {
        m_dialogs.error(QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(path));
        return;
    }
    if (!m_desktop->hasHandler(QStringLiteral("http"))) {
        showOwn(url);
        return;
    }
    if (!m_open(url))
        m_dialogs.error(QStringLiteral("Die Hilfedatei %1 konnte nicht angezeigt werden.").arg(path));
}

void DesktopHelpViewer::showOwn(const QUrl &url)
{
    if (!m_browser) {
        m_browser = std::make_unique<QTextBrowser>();
        m_browser->setObjectName(QStringLiteral("HelpBrowser"));
        m_browser->setWindowTitle(QStringLiteral("Velunda! Hilfe"));
        m_browser->setOpenExternalLinks(false);
        m_browser->resize(720, 640);
    }
    QUrl page = url;
    // The page is compared without its fragment, so going from "ctx1" to "ctx2" scrolls the loaded
    // page instead of loading it again.
    page.setFragment(QString());
    if (m_browser->source() != page)
        m_browser->setSource(page);
    if (url.hasFragment())
        m_browser->scrollToAnchor(url.fragment());
    else
        m_browser->scrollToAnchor(QString());
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}
