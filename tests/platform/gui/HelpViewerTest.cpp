/*
 * Covers the path from a help context number to the page a user sees. A number becomes an anchor
 * name, the anchor becomes the fragment of a file URL beside the program, and the desktop viewer
 * hands that URL to a browser callback or shows it in a window of its own. Scripted dialogs and a
 * recording launcher replace the user and the desktop, so each outcome can be read back
 * afterwards. The last test checks the real help file against the anchors the program needs.
 */
#include "platform/DesktopLauncher.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/RecordingHelpViewer.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(HelpViewer, ContextsAreAnchorsInTheHelpFileBesideTheProgram)
{
    TempProgramDir dir;
    // The name is in capitals here and in mixed case in the tests below: the lookup accepts both,
    // and the URL keeps the spelling found on disk.
    dir.write(QStringLiteral("VLD20.HTML"), "<html></html>");
    QUrl expected = QUrl::fromLocalFile(dir.file(QStringLiteral("VLD20.HTML")));
    EXPECT_EQ(HelpViewer::helpUrl(dir.path(), QString()), expected);
    expected.setFragment(QStringLiteral("ctx110"));
    EXPECT_EQ(HelpViewer::helpUrl(dir.path(), QStringLiteral("ctx110")), expected);

    RecordingHelpViewer help;
    HelpViewer &viewer = help;
    viewer.showContext(110);
    // Context 0 has no section of its own and gives an empty anchor, that is, the help file
    // without a fragment.
    viewer.showContext(0);
    viewer.showIndex();
    viewer.showHelpOnHelp();
    EXPECT_EQ(help.anchors(), (QStringList{QStringLiteral("ctx110"), QString(),
                                           QStringLiteral("index"),
                                           QStringLiteral("help-on-help")}));
}

TEST(DesktopHelpViewer, OpensTheFileAtTheAnchorOrSaysWhyNot)
{
    TempProgramDir dir;
    ScriptedDialogs dialogs;
    QList<QUrl> opened;
    bool browserWorks = true;
    RecordingDesktopLauncher desktop;
    // The callback captures by reference, so changing browserWorks later changes what the same
    // viewer gets back from its next call.
    DesktopHelpViewer viewer(
        dir.path(), dialogs,
        [&](const QUrl &url) {
            opened << url;
            return browserWorks;
        },
        &desktop);
    const QString path = dir.file(QStringLiteral("Vld20.html"));

    // The file does not exist yet. The viewer must notice this before calling the browser and name
    // the full path in its message.
    viewer.showTopic(QStringLiteral("ctx10"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(path)});

    dir.write(QStringLiteral("Vld20.html"), "<html></html>");
    // Without clearing, the message about the missing file would still be in the record and spoil
    // the checks that follow.
    dialogs.clearShown();
    viewer.showTopic(QStringLiteral("ctx200"));
    EXPECT_EQ(opened, QList<QUrl>{HelpViewer::helpUrl(dir.path(), QStringLiteral("ctx200"))});
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The file is there but the callback now returns false, which leads to a different message
    // from the one for a missing file.
    browserWorks = false;
    viewer.showTopic(QStringLiteral("ctx200"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Die Hilfedatei %1 konnte nicht angezeigt werden.").arg(path)});
}

// Without a program for web pages the desktop hands HTML to anything (a
// terminal); the help then opens in its own window at the anchor.
TEST(DesktopHelpViewer, WithoutABrowserOpensItsOwnWindow)
{
    TempProgramDir dir;
    dir.write(QStringLiteral("Vld20.html"),
              "<html><body><h1 id=\"top\">Start</h1><p style=\"height:4000px\">x</p>"
              "<h2 id=\"ctx920\">Telefon</h2><p style=\"height:4000px\">y</p></body></html>");
    ScriptedDialogs dialogs;
    QList<QUrl> opened;
    RecordingDesktopLauncher desktop;
    // The launcher is asked about the http scheme to learn whether a browser exists, although the
    // help itself is a local file.
    desktop.missingSchemes << QStringLiteral("http");
    DesktopHelpViewer viewer(
        dir.path(), dialogs,
        [&](const QUrl &url) {
            opened << url;
            return true;
        },
        &desktop);

    viewer.showContext(920);
    // Neither the callback nor a message may be used here, since the viewer's own window is a full
    // replacement and not an error.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QTextBrowser *own = viewer.ownViewer();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->source(), QUrl::fromLocalFile(dir.file(QStringLiteral("Vld20.html"))));
    EXPECT_TRUE(own->toPlainText().contains(QStringLiteral("Telefon")));

    // The same window serves the next topic.
    viewer.showTopic(QString());
    EXPECT_EQ(viewer.ownViewer(), own);

    // Once a browser is set up, the desktop gets the help again.
    desktop.missingSchemes.clear();
    // The launcher is asked again on each call; a remembered "no browser" would leave opened empty
    // here.
    viewer.showContext(920);
    EXPECT_EQ(opened, QList<QUrl>{HelpViewer::helpUrl(dir.path(), QStringLiteral("ctx920"))});
}

TEST(HelpFile, HasASectionForEveryHelpContextAndNoDeadLinks)
{
    QFile file(QStringLiteral(VELUNDA_HELP_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString html = QString::fromUtf8(file.readAll());

    QSet<QString> ids;
    // All ids are collected before any link is checked, because a link may point to a section
    // further down. The duplicate check has to come before insert(), as a set silently swallows
    // the second copy.
    for (const auto &m : QRegularExpression(QStringLiteral("id=\"([^\"]+)\"")).globalMatch(html)) {
        EXPECT_FALSE(ids.contains(m.captured(1))) << "twice: " << m.captured(1).toStdString();
        ids.insert(m.captured(1));
    }
    for (const auto &m : QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(html))
        EXPECT_TRUE(ids.contains(m.captured(1))) << "dead link: " << m.captured(1).toStdString();

    // Every context a window or command of the program asks for.
    const int contexts[] = {10,   100,  110,  111,  112,  120,  130,  140,  200,  201,  240,
                            310,  500,  600,  666,  700,  770,  771,  800,  810,  900,  907,
                            910,  920,  921,  950,  990,  995,  996,  999,  2000, 2001, 2002,
                            2003, 3333, 3334, 3335, 3336, 3337, 3338, 3339, 3340, 3341};
    // The anchor comes from the same function the viewer uses, so a change to the naming scheme
    // shows up here as missing sections.
    for (int context : contexts)
        EXPECT_TRUE(ids.contains(HelpViewer::contextAnchor(context))) << context;
    EXPECT_TRUE(ids.contains(QStringLiteral("index")));
    EXPECT_TRUE(ids.contains(QStringLiteral("help-on-help")));
}
