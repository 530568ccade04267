/*
 * Runs import and export from their menu items through the wizards and checks what arrives in the
 * book, the list, the progress display and the messages. The wizard steps are queued first and
 * then run inside the modal dialog that the menu item opens, so a call returns when the wizard is
 * closed. Files are written as raw bytes, which lets the tests fix the encoding, the separator and
 * the line ends. The export is checked by importing its own file again.
 */
#include "exchange/gui/ExchangeCommands.h"
#include "exchange/gui/TF_Export.h"
#include "exchange/ExchangeSteps.h"
#include "exchange/gui/Tf_Import.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace ExchangeSteps;

class ExchangeCommandsTest : public HostFixture<Person> {
protected:
    void importFile(const QString &file, bool dos = false, const char *separator = "optSemikolons",
                    const QString &category = QString())
    {
        // The qualification is needed: inside the class the plain name would find this method
        // itself.
        ExchangeSteps::importFile(host.action(QStringLiteral("mnuImport")), file, dos, separator,
                                  category);
    }

    void exportFile(const QString &file, const char *separator = "optSemikolons")
    {
        // The steps capture by reference, which holds because they run during trigger() below,
        // while the arguments are still alive. The flag tells whether the wizard opened at all.
        auto seen = onModal<TF_Export>([&](TF_Export &w) {
            w.findChild<QLineEdit *>(QStringLiteral("txtDateiName"))->setText(file);
            w.findChild<QRadioButton *>(QLatin1String(separator))->setChecked(true);
            click(&w, "bnWeiter");
            click(&w, "bnWeiter");
            click(&w, "bnOk");
        });
        QAction *exportItem = host.action(QStringLiteral("mnuExport"));
        ASSERT_TRUE(exportItem->isEnabled());
        exportItem->trigger();
        EXPECT_TRUE(*seen);
    }

    // Names come in book order, whereas the visible list is sorted; the first import test expects
    // Meier before Kurz here and the reverse there.
    QStringList markedNames()
    {
        QStringList out;
        for (const TAdresse &a : host.addresses.records())
            if (a.Marked)
                out << a[fName];
        return out;
    }

    ExchangeCommands exchange{host};
};

} // namespace

TEST_F(ExchangeCommandsTest, SemicolonFileIntoAChosenCategoryShownMarked)
{
    fillBook({{"Alt"}, {"Berg", "Kunden"}});
    // Marks "Alt" beforehand, so the test also shows that an import clears earlier marks and
    // leaves just its own addresses marked.
    host.addresses.setMarks({0}, [](bool) { return true; });
    // The header has no category column, which is what brings up the category step. The byte f6 is
    // "ö" in the Windows encoding.
    dir.write(QStringLiteral("neu.csv"),
              "Name;Vorname;Ort;PLZ\r\nMeier;Hans;Bonn;53111\r\nKurz;Eva;K\xf6ln;50667\r\n");

    importFile(dir.file(QStringLiteral("neu.csv")), false, "optSemikolons",
               QStringLiteral("Messe"));

    EXPECT_EQ(dialogs.texts().last(), "Insgesamt 2 Adressensätze importiert!");
    EXPECT_EQ(markedNames(), QStringList({"Meier", "Kurz"}));
    // The category box read anew, only the marked shown, the first current.
    EXPECT_EQ(host.categoryRefreshes, 1);
    EXPECT_TRUE(host.onlyMarked());
    EXPECT_EQ(listedNames(), QStringList({"Kurz, Eva", "Meier, Hans"}));
    EXPECT_EQ(currentName(), "Kurz");
    EXPECT_GE(host.refreshes, 1);
    EXPECT_TRUE(host.addresses.isModified());
    // Three lines of the file: the header counts along with the two addresses.
    EXPECT_EQ(host.progress.count, 3);
    EXPECT_TRUE(host.progress.finished);

    ASSERT_EQ(host.addresses.records().size(), 4u);
    // Two old addresses and Meier come first, so Kurz has index 3 and, with IDs counting from 1,
    // the ID 4.
    const TAdresse &kurz = host.addresses.records()[3];
    EXPECT_EQ(kurz.ID, 4);
    EXPECT_EQ(kurz[fVorname], "Eva");
    EXPECT_EQ(kurz[fOrt], "Köln");
    EXPECT_EQ(kurz[fPLZ], "50667");
    EXPECT_EQ(kurz[fKategorie], "Messe");
    EXPECT_EQ(kurz[fCreateTime].size(), 14);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(ExchangeCommandsTest, DosFileWithUmlautsIsConverted)
{
    fillBook({{"Alt"}});
    // Umlauts in the DOS code page: 81 is "ü", 94 "ö", e1 "ß" and 8e "Ä". The literal is split
    // after e1 because the following "e" would otherwise be read as a further hex digit.
    dir.write(QStringLiteral("dos.txt"),
              "Name,Ort,Kategorie\r\nM\x81ller,K\x94ln,Privat\r\nStra\xe1" "er,\x8e" "gypten,Privat\r\n");
    importFile(dir.file(QStringLiteral("dos.txt")), true, "optKommas");
    ASSERT_EQ(host.addresses.records().size(), 3u);
    EXPECT_EQ(host.addresses.records()[1][fName], "Müller");
    EXPECT_EQ(host.addresses.records()[1][fOrt], "Köln");
    EXPECT_EQ(host.addresses.records()[2][fName], "Straßer");
    EXPECT_EQ(host.addresses.records()[2][fOrt], "Ägypten");
}

TEST_F(ExchangeCommandsTest, ExportRoundTripsThroughTheImport)
{
    // The wizard's button and the character it stands for; the character is needed below to work
    // out the expected Info text.
    const std::pair<const char *, QChar> separators[] = {
        {"optSemikolons", u';'}, {"optTabulatoren", u'\t'}, {"optKommas", u','}};
    for (const auto &[separator, sep] : separators) {
        SCOPED_TRACE(separator);
        // As at a new start: the book loaded anew, every address shown.
        host.addresses.clear();
        // The import of the previous round leaves only the marked addresses shown, which would
        // narrow the next export.
        host.setOnlyMarked(false);
        // The texts contain quotes and all three separators, so in each round some field must be
        // quoted to survive.
        fillBook({{"Zum \"Adler\"; Gasthof", "Kunden", "Bonn, Beuel", "Zeile 1\x02Zeile; 2"},
                  {"Ärzte\tGmbH", "Privat", "\"Köln\"", ""},
                  {"Weiß", "Privat", "a;b,c", "x"}});
        const std::vector<TAdresse> originals = host.addresses.records();
        const QString file = dir.file(QStringLiteral("rund.txt"));
        exportFile(file, separator);
        EXPECT_EQ(dialogs.texts().last(), "Insgesamt 3 Adressen exportiert!");
        importFile(file, false, separator);
        EXPECT_EQ(dialogs.texts().last(), "Insgesamt 3 Adressensätze importiert!");

        const std::vector<TAdresse> &all = host.addresses.records();
        ASSERT_EQ(all.size(), 6u);
        for (const TAdresse &orig : originals) {
            // The search starts behind the three originals, or each would simply find itself. The
            // copies are matched by name, so their order does not matter.
            const auto copy = std::find_if(all.begin() + 3, all.end(), [&](const TAdresse &a) {
                return a[fName] == orig[fName];
            });
            ASSERT_NE(copy, all.end()) << qPrintable(orig[fName]);
            for (int f = 0; f < fInfo; ++f)
                EXPECT_EQ(copy->value(f), orig.value(f)) << fieldNames()[f].toStdString();
            // Info comes back on one line, its separators blanked.
            QString info = orig[fInfo];
            // With ';' as separator "Zeile; 2" comes back as "Zeile  2" with two blanks; with the
            // tab the semicolon stays.
            info.replace(kInfoLineBreak, u' ').replace(sep, u' ');
            EXPECT_EQ((*copy)[fInfo], info);
        }
    }
}

TEST_F(ExchangeCommandsTest, ExportOfAnEmptyListOpensNothing)
{
    bool opened = false;
    // Closes a dialog that opens against expectation; otherwise trigger() would block and the test
    // would hang instead of failing.
    QTimer::singleShot(0, [&opened] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    host.action(QStringLiteral("mnuExport"))->trigger();
    // Gives the queued check its turn while the flag it refers to still exists.
    QTest::qWait(10);
    EXPECT_FALSE(opened);
}

TEST_F(ExchangeCommandsTest, HundredThousandLinesWithTheProgressMoving)
{
    fillBook({{"Alt"}});
    QByteArray bytes = "Name;Ort;Kategorie\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "Name" + QByteArray::number(i) + ";Bonn;Privat\r\n";
    dir.write(QStringLiteral("viel.csv"), bytes);

    importFile(dir.file(QStringLiteral("viel.csv")));

    EXPECT_EQ(host.addresses.records().size(), 100001u);
    // One fewer than the book holds: "Alt" is not marked and so is not listed after the import.
    EXPECT_EQ(host.listed.names().count(), 100000);
    // The 100000 addresses and the header line.
    EXPECT_EQ(host.progress.count, 100001);
    const QList<int> &positions = host.progress.positions;
    // The bar moved on the way, not only at the start and the end.
    EXPECT_TRUE(std::any_of(positions.begin(), positions.end(),
                            [](int v) { return v > 0 && v < 100001; }));
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.last(), 100001);
    EXPECT_TRUE(host.progress.finished);
    EXPECT_EQ(dialogs.texts().last(), "Insgesamt 100000 Adressensätze importiert!");
}
