/*
 * Tests the capture of addresses from the clipboard, from the menu item or the timer to the filled
 * edit dialog. The fixture joins real edit and capture commands to a recording window system, so
 * program starts and window titles are simulated while the clipboard is the one of the
 * application. Dialogs are modal and block the call that opens them, so timers set beforehand read
 * and close them from inside. Each test begins with one address in the book, against which
 * additions are counted.
 */
#include "capture/gui/CaptureCommands.h"

#include "capture/CaptureSteps.h"
#include "data/IniFile.h"
#include "editing/gui/EditCommands.h"
#include "editing/EditSteps.h"
#include "platform/RecordingWindowSystem.h"
#include "shell/RequestGate.h"
#include "support/HostFixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QTest>

namespace {

using EditSteps::Person;

// Test tables hold plain UTF-8 literals; this makes them comparable with QString, umlauts
// included.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class CaptureCommandsTest : public HostFixture<Person> {
protected:
    // The single address makes the counts below meaningful: 1 means nothing was added, 2 means the
    // capture was accepted.
    CaptureCommandsTest()
    {
        EditSteps::withoutCompletenessCheck(host.testServices.settings);
        fillBook({{"Adam"}});
    }

    // Runs the menu item on the clipboard as it is; the boxes the dialog
    // showed, and its caption, are kept; the dialog is accepted when asked.
    bool runItem(const char *item, bool accept = false)
    {
        // A disabled action ignores trigger(), which would look like a capture that opened no
        // dialog. The check tells the two apart.
        QAction *a = host.action(QLatin1String(item));
        EXPECT_TRUE(a->isEnabled()) << item;
        bool opened = false;
        // Goes with this call when no dialog opened.
        QTimer inDialog;
        // trigger() does not return while the dialog is open, so the dialog is handled by a timer
        // that fires in its event loop. The lambda refers to locals of this call, which is sound
        // because the timer is destroyed with them.
        inDialog.setSingleShot(true);
        QObject::connect(&inDialog, &QTimer::timeout, [&] {
            auto *dlg = qobject_cast<TfrmAdrWork *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // Caption and boxes are written only here. After a call that returned false they still
            // hold the values of an earlier dialog, so the result has to be checked first.
            opened = true;
            caption = dlg->windowTitle();
            boxes = filledBoxes(*dlg);
            if (accept) {
                EditSteps::combo(*dlg, "cboKategorie")->setEditText(QStringLiteral("Privat"));
                EditSteps::click(*dlg, "bnOk");
            }
            // OK may have closed the dialog already. If it is still open, the qualified call
            // closes it without going through an override, so that trigger() can return.
            if (dlg->isVisible())
                dlg->QDialog::done(0);
        });
        inDialog.start(0);
        a->trigger();
        return opened;
    }

    static void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

    // Declared before the capture commands, which keep working with its address. Tests therefore
    // assign a fresh value to this object between cases instead of creating another one.
    RecordingWindowSystem windows;
    EditCommands edit{host};
    CaptureCommands capture{host, edit, &windows};
    QString caption;
    QStringList boxes;
};

// Every layout, from a text on the system clipboard to the filled dialog.
TEST_F(CaptureCommandsTest, EveryLayoutFillsTheEditDialogFromTheClipboard)
{
    // The box lists are sorted by box name and compared whole, so a value landing in a wrong box
    // fails too. Some layouts rewrite the number: Teleinfo turns "(030) 12 34 56" into
    // "030-123456", while D-Info keeps "030 123456". The Swiss line joins "Bahnhofstr. " and "7"
    // to the street and "Ärztin" and "Praxis" to Info with "~"; its x and y appear in no box.
    const struct {
        const char *item;
        const char *window; // a running program, when the layout asks for one
        const char *text;
        const char *caption;
        QStringList boxes;
    } cases[] = {
        {"mnuDInfo", nullptr, "Herrn Hans Meier\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456",
         "Adresse aus D-Info / KlickTel Zwischenablage übernehmen...",
         {"cboAnredeKopf=Herrn", "txtLand=D", "txtName=Meier", "txtOrt=Berlin", "txtPLZ=12345",
          "txtStrasse=Hauptstr. 5", "txtTelefon1=030 123456", "txtVorname=Hans"}},
        {"mnuKlicktel", "klickTel 99 - Die Telefonauskunft",
         "Hans, Meier\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456",
         "Adresse aus D-Info / KlickTel Zwischenablage übernehmen...",
         {"txtLand=D", "txtName=Meier", "txtOrt=Berlin", "txtPLZ=12345", "txtStrasse=Hauptstr. 5",
          "txtTelefon1=030 123456", "txtVorname=Hans"}},
        {"mnuTeleInfo", nullptr, "Meier\nHans\nHauptstr. 5\n12345 Berlin\n\n(030) 12 34 56\n",
         "Adresse aus Teleinfo Zwischenablage übernehmen...",
         {"txtLand=D", "txtName=Meier", "txtOrt=Berlin", "txtPLZ=12345", "txtStrasse=Hauptstr. 5",
          "txtTelefon1=030-123456", "txtVorname=Hans"}},
        {"mnuTelekom", nullptr, "Meier Dr., Hans\r\n Hauptstr. 5\r\n\r\n12345 Berlin\r(030) 123456",
         "Adresse aus Telefonbuch für Deutschland Zwischenablage übernehmen...",
         {"txtLand=D", "txtName=Meier", "txtOrt=Berlin", "txtPLZ=12345", "txtStrasse=Hauptstr. 5",
          "txtTelefon1=030-123456", "txtTitel=Dr.", "txtVorname=Hans"}},
        {"mnuTelefonbuch", nullptr,
         "Meier, Hans  Zahnarzt\r\n  Hauptstr. 5\r\n  12345 Berlin\r\n(030) 123456\r\n\n\r",
         "Adresse aus Telefonbuch für Deutschland Zwischenablage übernehmen...",
         {"txtInfo=Zahnarzt", "txtLand=D", "txtName=Meier", "txtOrt=Berlin", "txtPLZ=12345",
          "txtStrasse=Hauptstr. 5", "txtTelefon1=030-123456", "txtVorname=Hans"}},
        {"mnuDTInfo", nullptr, "\"Meier\";\"Hans\";\"Hauptstr. 5\";\"12345\";\"Berlin\";\"030\";\"12 34 56\";",
         "Adresse aus DT-Info Zwischenablage übernehmen...",
         {"txtLand=D", "txtName=Meier", "txtOrt=Berlin", "txtPLZ=12345", "txtStrasse=Hauptstr. 5",
          "txtTelefon1=030-123456", "txtVorname=Hans"}},
        {"mnuSchweiz", nullptr, "1;Muster;Anna;x;Ärztin;Praxis;Bahnhofstr. ;7;y;8001;Zürich;044 123;044 124",
         "Adresse aus Telefonbuch-CD(Schweiz) übernehmen...",
         {"txtFax=044 124", "txtInfo=Ärztin~Praxis", "txtLand=CH", "txtName=Muster", "txtOrt=Zürich",
          "txtPLZ=8001", "txtStrasse=Bahnhofstr. 7", "txtTelefon1=044 123", "txtVorname=Anna"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Removes the window of the case before, which could otherwise be taken for a running
        // program.
        windows = RecordingWindowSystem();
        if (c.window)
            windows.add(u8(c.window), {QStringLiteral("TApplication")});
        setClipboard(u8(c.text));
        ASSERT_TRUE(runItem(c.item));
        EXPECT_EQ(caption, u8(c.caption));
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
    // Seven dialogs were filled and closed without OK, so only the address of the fixture is left.
    EXPECT_EQ(host.addresses.records().size(), 1u); // nothing accepted
}

// Accepted, the capture is a new address like any other.
TEST_F(CaptureCommandsTest, AcceptedCaptureIsANewAddress)
{
    setClipboard(QStringLiteral("Frau Eva Schulz\r\nRingweg 2\r\n50667 Köln\r\n0221 777"));
    ASSERT_TRUE(runItem("mnuDInfo", true));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // An assertion and not an expectation, because the lines below look into the last record.
    ASSERT_EQ(host.addresses.records().size(), 2u);
    const TAdresse &added = host.addresses.records().back();
    EXPECT_EQ(added[fName], QStringLiteral("Schulz"));
    EXPECT_EQ(added[fVorname], QStringLiteral("Eva"));
    EXPECT_EQ(added[fOrt], u8("Köln"));
    EXPECT_EQ(added[fLand], QStringLiteral("D"));
    EXPECT_EQ(added.ID, 2);
    EXPECT_FALSE(added[fCreateTime].isEmpty());
    // Compares pointers: the list has to stand on the stored record itself, not on an equal copy.
    EXPECT_EQ(host.listed.current(), &added);
    EXPECT_TRUE(host.addresses.isModified());
}

// D-Info '99 marks a value wrapped onto the next line with two CRs; the
// number comes back whole and nothing of it goes to Info.
TEST_F(CaptureCommandsTest, DInfo99WrappedNumberStaysWhole)
{
    windows.add(QStringLiteral("D-Info '99 - Adress- und Telefonauskunft"), {QStringLiteral("TMainF")});
    // The number is split by "\r\r\n" as "030 12" and "3456", and the fax line follows after a
    // plain "\r\n". Only the first break may be joined.
    setClipboard(u8("Hans Meier, Zahnarzt\r\nHauptstr. 5\r\n12345 Berlin\r\n"
                    "Telefon: 030 12\r\r\n3456\r\nFax 030 654321"));
    ASSERT_TRUE(runItem("mnuDInfo"));
    // "030 12" and "3456" come back as "030 123456". The fax line stays a line of its own and
    // joins "Zahnarzt" in Info with "~".
    EXPECT_EQ(boxes, QStringList({"txtInfo=Zahnarzt~Fax 030 654321", "txtLand=D", "txtName=Meier",
                                  "txtOrt=Berlin", "txtPLZ=12345", "txtStrasse=Hauptstr. 5",
                                  "txtTelefon1=030 123456", "txtVorname=Hans"}));
}

// Whatever the clipboard holds gives a message or a dialog, never more.
TEST_F(CaptureCommandsTest, ClipboardWithoutUsableText)
{
    const QString noText = QStringLiteral("Zwischenablage enthält keinen Text!");
    const QString unusable = QStringLiteral("Zwischenablage enthält keine verwertbaren Daten!");
    // Two kinds of failure: no text at all, as with an empty clipboard or an image, and text that
    // is refused. Refused are two short lines, text with control characters, and 2,097,152 letters
    // followed by one CR.
    const struct {
        const char *name;
        std::function<void()> fill;
        QString message;
    } cases[] = {
        {"empty", [] { QGuiApplication::clipboard()->clear(); }, noText},
        {"image only",
         [] {
             auto *data = new QMimeData;
             data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
             // The clipboard takes ownership of the data object, so the test must not delete it.
             QGuiApplication::clipboard()->setMimeData(data);
         },
         noText},
        {"short", [] { setClipboard(QStringLiteral("Meier\r\nBon")); }, unusable},
        {"binary", [] { setClipboard(QStringLiteral("Meier\r\nBonn\x01\x02 Hauptstr. 5")); }, unusable},
        {"long", [] { setClipboard(QString(2 * 1024 * 1024, u'a') + u'\r'); }, unusable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        // Cleared for each case, since the comparison below wants exactly one message and nothing
        // left from the case before.
        dialogs.clearShown();
        EXPECT_FALSE(runItem("mnuDInfo"));
        EXPECT_EQ(dialogs.texts(), QStringList({c.message}));
    }
    EXPECT_EQ(host.addresses.records().size(), 1u);
}

// A Windows program under Wine may offer its text in its own code page.
TEST_F(CaptureCommandsTest, TextInAnotherCharsetIsRead)
{
    // The same name, street and town in one-byte and in UTF-8 form; the format name tells the
    // reader how to decode them. "STRING" names no charset and still has to be read like
    // ISO-8859-1. The literals are split before "e 1" because a hex escape would otherwise take
    // the e as a further digit.
    const struct {
        const char *format;
        QByteArray bytes;
    } cases[] = {
        {"text/plain;charset=windows-1252", QByteArray("M\xfcller, Hans\r\nStra\xdf" "e 1\r\n12345 K\xf6ln\r\n030 1")},
        {"text/plain;charset=ISO-8859-1", QByteArray("M\xfcller, Hans\r\nStra\xdf" "e 1\r\n12345 K\xf6ln\r\n030 1")},
        {"STRING", QByteArray("M\xfcller, Hans\r\nStra\xdf" "e 1\r\n12345 K\xf6ln\r\n030 1")},
        {"text/plain;charset=utf-8", QByteArray("M\xc3\xbcller, Hans\r\nStra\xc3\x9f" "e 1\r\n12345 K\xc3\xb6ln\r\n030 1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        // A new object for each case, because the clipboard owns the one it was given.
        auto *data = new QMimeData;
        data->setData(QLatin1String(c.format), c.bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        ASSERT_TRUE(runItem("mnuDInfo"));
        EXPECT_TRUE(boxes.contains(u8("txtName=Müller"))) << boxes.join(u' ').toStdString();
        EXPECT_TRUE(boxes.contains(u8("txtStrasse=Straße 1")));
        EXPECT_TRUE(boxes.contains(u8("txtOrt=Köln")));
    }
}

// Of the autumn-1999 edition, the text remembered at the start of the
// program (empty) is no capture: no dialog and no message.
TEST_F(CaptureCommandsTest, Autumn99SkipsTheTextOfTheStart)
{
    // Keeps the timer out of this test, so that only the menu item below can capture.
    setting(QStringLiteral("CD-Info"), QStringLiteral("Automatik"), QStringLiteral("0"));
    windows.add(u8("Das Telefonbuch für Deutschland"));
    setClipboard(QStringLiteral("Meier, Hans\n\r Weg 1\n\r\n\r12345 Bonn\n\r0228 1"));
    host.action(QStringLiteral("mnuCDStarten"))->trigger();
    EXPECT_EQ(capture.autoCapture().target(), QStringLiteral("TFD-V9"));
    // The start itself clears the clipboard: the address set above is gone without having been
    // captured.
    EXPECT_EQ(SystemClipboard().text(), std::nullopt); // emptied
    setClipboard(QString());
    // Here an empty text passes silently, whereas the D-Info item without a preceding start
    // reports a clipboard without text.
    EXPECT_FALSE(runItem("mnuTelefonbuch"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Starting: the settings say what is started and whether a capture is armed.
TEST_F(CaptureCommandsTest, StartArmsTheTimerByTheSettings)
{
    // Arming follows "Automatik" alone. In the third case the path is empty, so nothing is started
    // and one message appears, yet the timer runs.
    const struct {
        const char *automatik;
        const char *pfad;
        bool armed;
        QStringList log;
        int messages;
    } cases[] = {
        {"1", "/opt/cd/DTINFO.EXE", true, {"start /opt/cd/DTINFO.EXE"}, 0},
        {"0", "/opt/cd/DTINFO.EXE", false, {"start /opt/cd/DTINFO.EXE"}, 0},
        {"1", "", true, {}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.automatik + std::string(" ") + c.pfad);
        windows = RecordingWindowSystem();
        dialogs.clearShown();
        setting(QStringLiteral("CD-Info"), QStringLiteral("Automatik"), QLatin1String(c.automatik));
        setting(QStringLiteral("CD-Info"), QStringLiteral("Pfad"), QLatin1String(c.pfad));
        host.action(QStringLiteral("mnuCDStarten"))->trigger();
        EXPECT_EQ(capture.timAuto().isActive(), c.armed);
        // The interval is 100 ms in the case that does not arm the timer as well.
        EXPECT_EQ(capture.timAuto().interval(), 100);
        EXPECT_EQ(windows.log, c.log);
        ASSERT_EQ(dialogs.shown().size(), c.messages);
        // Stopped so that the next case sees only what its own start did; the second one expects
        // an inactive timer.
        capture.timAuto().stop();
    }
    // The message of the last case, the only one that shows any. The size check in the loop
    // ensures that there is a first element.
    const auto &shown = dialogs.shown().front();
    EXPECT_EQ(shown.helpContext, 900);
    EXPECT_EQ(shown.text,
              u8("Sie müssen zunächst im Menü \"Extras\" den Dialog \"Optionen\"\r"
                 "aufrufen und dort im Register \"CD-Adressen\" den Namen\r"
                 "des verwendeten Programmes angeben!\r\r"
                 "Unterstützt werden die CD-Adressensammlungen \"D-Info\", bzw. \"KlickTel\", \"Tele-Info\",\r"
                 "\"DT-Info\", \"Telefonbuch-CD\" (Schweiz), \"Spezial 5.0\" und das \"Telefonbuch für Deutschland\"."));
}

// The armed timer captures once, and not while a dialog has the window.
TEST_F(CaptureCommandsTest, TimerCapturesOncePerStartAndWaitsForTheGate)
{
    setting(QStringLiteral("CD-Info"), QStringLiteral("Pfad"), QStringLiteral("/opt/cd/DTINFO.EXE"));
    host.action(QStringLiteral("mnuCDStarten"))->trigger();
    ASSERT_TRUE(capture.timAuto().isActive());
    setClipboard(QStringLiteral("Meier;Hans;Hauptstr. 5;12345;Berlin;030;123456;"));

    {
        // The wait of 250 ms covers two ticks of the 100 ms timer. With the gate held, the log
        // must still show the start and nothing more; the closing brace releases the gate.
        RequestGate::Hold hold(host.testServices.gate);
        QTest::qWait(250);
        EXPECT_EQ(windows.log, QStringList({"start /opt/cd/DTINFO.EXE"}));
    }
    int dialogsSeen = 0;
    // Repeats every 20 ms, because the moment of the capture is not known. Closing the dialog at
    // once lets each one count a single time and frees the timer's call that opened it.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto *dlg = qobject_cast<TfrmAdrWork *>(QApplication::activeModalWidget())) {
            ++dialogsSeen;
            boxes = filledBoxes(*dlg);
            dlg->QDialog::done(0);
        }
    });
    watcher.start(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogsSeen > 0; }, 3000));
    // A second usable address, left for 300 ms or three intervals. A timer that went on would open
    // another dialog and replace "Meier" in the boxes.
    setClipboard(QStringLiteral("Schulz;Eva;Ringweg 2;50667;Köln;0221;777;"));
    QTest::qWait(300);
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_FALSE(capture.timAuto().isActive());
    EXPECT_TRUE(boxes.contains(QStringLiteral("txtName=Meier")));
}

// Closing the window ends the watch and forgets the start.
TEST_F(CaptureCommandsTest, ClosingDisarmsAndForgets)
{
    // No path is set in this test; the window of a running program is enough for the start to arm
    // the timer.
    windows.add(QStringLiteral("DT-Info 3"));
    setClipboard(QStringLiteral("Meier;Hans;"));
    host.action(QStringLiteral("mnuCDStarten"))->trigger();
    ASSERT_TRUE(capture.timAuto().isActive());
    // Runs the registered closing steps by hand, in their order, without closing a real window.
    for (const auto &step : host.closeSteps)
        step();
    EXPECT_FALSE(capture.timAuto().isActive());
    // Stopping the timer is not enough: the remembered target has to be empty as well, or a later
    // capture could still refer to this start.
    EXPECT_TRUE(capture.autoCapture().target().isEmpty());
}

// A right click on the tool button offers the program paths of the choice;
// the one chosen becomes the path that is started.
TEST_F(CaptureCommandsTest, RightClickChoosesTheProgramPath)
{
    QToolButton *button = host.toolButton(QStringLiteral("bnCDAdress"));
    // Sends the release straight to the button. sendEvent returns only after the handler has
    // finished, so a menu opened there runs its event loop inside this call.
    const auto rightClick = [&] {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &release);
    };
    // Reads the settings anew at each call, so the last check sees what the menu stored and not an
    // earlier value.
    const auto pfad = [&] {
        return host.testServices.settingsFile.read([](const IniFile &ini) {
            return ini.readString(QStringLiteral("CD-Info"), QStringLiteral("Pfad"), QString());
        });
    };
    setting(QStringLiteral("CD-Info"), QStringLiteral("Pfad"), QStringLiteral("/cd/b.exe"));

    setting(QStringLiteral("CD-Info"), QStringLiteral("Auswahl"), QStringLiteral("/cd/b.exe"));
    bool menuShown = false;
    QTimer none;
    none.setSingleShot(true);
    // With a single path no menu opens and no inner loop runs, so the timer fires only in the wait
    // after the click.
    QObject::connect(&none, &QTimer::timeout, [&] { menuShown = QApplication::activePopupWidget(); });
    none.start(0);
    rightClick(); // one path: nothing to choose
    QTest::qWait(20);
    EXPECT_FALSE(menuShown);

    setting(QStringLiteral("CD-Info"), QStringLiteral("Auswahl"),
            QStringLiteral("/cd/a.exe;/cd/b.exe;/cd/c.exe"));
    QStringList items;
    QStringList ticked;
    QTimer choose;
    choose.setSingleShot(true);
    // Runs while the menu is open and notes texts and ticks before choosing, since the choice
    // changes the stored path.
    QObject::connect(&choose, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions()) {
            items << a->text();
            if (a->isChecked())
                ticked << a->text();
        }
        // Index 2 is "/cd/c.exe", which is not the ticked entry, so the change can be seen.
        // Triggering an action from code leaves the menu open; closing it lets the click return.
        menu->actions().at(2)->trigger();
        menu->close();
    });
    choose.start(0);
    rightClick();
    EXPECT_EQ(items, QStringList({"/cd/a.exe", "/cd/b.exe", "/cd/c.exe"}));
    // The tick marks the path stored before the click, "/cd/b.exe", even though it is not the
    // first in the list.
    EXPECT_EQ(ticked, QStringList({"/cd/b.exe"}));
    EXPECT_EQ(pfad(), QStringLiteral("/cd/c.exe"));
}

} // namespace
