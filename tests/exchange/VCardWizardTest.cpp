/*
 * Drives the import and export wizards through their widgets with vCard files, from the file name
 * to the closing message. phoneCards() supplies the input, import() in the fixture takes a file
 * through Tf_Import, and ScriptedDialogs gives the answers and keeps the texts shown; an answer
 * has to be queued before the click that leads to the question. Cards have no columns to assign,
 * so import goes from step 0 straight to 4 and export from 0 to 2. Results are read back from the
 * book, the settings file and the files written.
 */
#include "exchange/gui/TF_Export.h"
#include "exchange/gui/Tf_Import.h"
#include "exchange/VCard.h"

#include "categories/CategoryList.h"
#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/IniFile.h"
#include "platform/Paths.h"
#include "platform/gui/ScriptedDialogs.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Finds the button by its object name and insists that a user could press it. An ASSERT leaves
// this function but not the test that called it, so callers check the wizard's step or result
// afterwards.
void click(QWidget *in, const char *name)
{
    auto *b = in->findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Encodes a small picture in memory. The test calls it once for the card and again for the
// comparison, so the file stored by the import must match byte for byte.
QByteArray pngBytes()
{
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Three cards as a phone gives them: categories known and new, none at
// all, a photo and a name Windows-1252 cannot hold.
QByteArray phoneCards()
{
    // "kunden" differs from the listed "Kunden" only in case, and "Sport" is not listed. The bytes
    // C5 81 are the UTF-8 form of U+0141 (5 * 64 + 1 = 321). The picture follows as one unfolded
    // Base64 line.
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kunde;Karl\r\nCATEGORIES:kunden,Sport\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ohne;Olga\r\nTEL;TYPE=CELL:0171 1\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nowak;\xc5\x81ukasz\r\nCATEGORIES:Privat\r\nPHOTO;ENCODING=b;TYPE=PNG:"
           + pngBytes().toBase64() + "\r\nEND:VCARD\r\n";
}

// Starts with two known categories in the settings file and one marked address that the view
// lists, so changes to the category list and to old marks can be seen.
class VCardImportWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IniFile ini(Paths::settingsFile());
        ini.writeItemList(Categories::section(), Categories::itemPrefix(),
                          {QStringLiteral("Privat"), QStringLiteral("Kunden")});
        // Saved before any wizard runs, as the tests read the category list from the file.
        ASSERT_TRUE(ini.save());
        TAdresse old;
        old.ID = book.allocateId();
        old.set(fName, QStringLiteral("Alt"));
        old.Marked = true;
        book.append(old);
        view.rebuildNames();
    }

    // The file through the wizard: step 1, then straight to the start.
    void import(const QString &file)
    {
        Tf_Import wizard(services, view);
        // Stands in for the user's choice of a category and counts how often it is asked for.
        wizard.setCategoryStep([this] {
            ++categorySteps;
            return QStringLiteral("Messe");
        });
        wizard.show();
        wizard.findChild<QLineEdit *>(QStringLiteral("txtDateiName"))->setText(file);
        click(&wizard, "bnWeiter");
        ASSERT_TRUE(wizard.isVCard());
        ASSERT_EQ(wizard.step(), 4);
        click(&wizard, "bnStart");
        imported = wizard.importedCount();
    }

    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    AddressBook book;
    AddressView view{book};
    int categorySteps = 0;
    // Stays -1 until import() reaches its last line, so a run that stopped early is not taken for
    // an import of 0 cards.
    int imported = -1;
};

TEST_F(VCardImportWizardTest, CardsComeInWithCategoriesPicturesAndTheirCharacters)
{
    // Known by the first line as well as by the extension.
    for (const QString &name : {QStringLiteral("kontakte.vcf"), QStringLiteral("kontakte.txt")}) {
        SCOPED_TRACE(qPrintable(name));
        // Called again to put back the two-name category list, so that "Sport" is new in both
        // passes, and to add a marked, listed address. The book is not emptied: before is 2 in the
        // first pass and 2 + 3 + 1 = 6 in the second.
        SetUp();
        dialogs.clearShown();
        categorySteps = 0;
        const size_t before = book.records().size();
        dir.write(name, phoneCards());
        dialogs.answer(Dialogs::Yes); // the characters the data file cannot hold
        import(dir.file(name));

        EXPECT_EQ(imported, 3);
        EXPECT_EQ(categorySteps, 1); // one card came without category
        ASSERT_EQ(book.records().size(), before + 3);
        // The references are taken after the import, since appending may move the records.
        const TAdresse &karl = book.records()[before];
        const TAdresse &olga = book.records()[before + 1];
        const TAdresse &lukasz = book.records()[before + 2];
        // The card's own spelling is kept in the address, and its comma becomes " + ".
        EXPECT_EQ(karl[fKategorie], QStringLiteral("kunden + Sport"));
        EXPECT_EQ(olga[fKategorie], QStringLiteral("Messe"));
        EXPECT_EQ(olga[fHandy], QStringLiteral("0171 1"));
        // The character was reported and accepted with Yes, so it is stored as "?".
        EXPECT_EQ(lukasz[fVorname], QStringLiteral("?ukasz"));
        for (const TAdresse *a : {&karl, &olga, &lukasz}) {
            EXPECT_TRUE(a->Marked);
            EXPECT_GT(a->ID, 0);
            EXPECT_EQ((*a)[fCreateTime].size(), 14);
        }
        EXPECT_FALSE(book.records()[0].Marked); // was listed: unmarked before the import

        // The picture beside the data file.
        EXPECT_EQ(lukasz[fPicturePath], dir.file(QStringLiteral("Foto%1.png").arg(lukasz.ID)));
        QFile picture(lukasz[fPicturePath]);
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
        // The picture is stored as it came in the card, not encoded anew.
        EXPECT_EQ(picture.readAll(), pngBytes());
        EXPECT_TRUE(karl[fPicturePath].isEmpty());

        // Only the new category joins the list; "kunden" is "Kunden".
        EXPECT_EQ(Categories::read(IniFile(Paths::settingsFile())),
                  QStringList({QStringLiteral("Privat"), QStringLiteral("Kunden"), QStringLiteral("Sport")}));

        const QStringList texts = dialogs.texts();
        // One question about the characters and one closing message; further texts would shift the
        // indexes used below.
        ASSERT_EQ(texts.size(), 2) << qPrintable(texts.join(u'|'));
        EXPECT_TRUE(texts[0].contains(QStringLiteral("\u0141 (U+0141) wird zu \"?\" (in 1 Adresse)")))
            << qPrintable(texts[0]);
        EXPECT_EQ(texts[1], QStringLiteral("Insgesamt 3 Adressensätze importiert!"));
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
}

TEST_F(VCardImportWizardTest, BackFromTheStartGoesToTheFileAndADelimitedFileTakesAllSteps)
{
    dir.write(QStringLiteral("k.vcf"), phoneCards());
    dir.write(QStringLiteral("k.csv"), "Name;Ort\r\nMeier;Bonn\r\n");
    // Uses a wizard of its own, because import() runs through to the start and has no way back.
    Tf_Import wizard(services, view);
    wizard.show();
    auto *file = wizard.findChild<QLineEdit *>(QStringLiteral("txtDateiName"));
    file->setText(dir.file(QStringLiteral("k.vcf")));
    click(&wizard, "bnWeiter");
    ASSERT_EQ(wizard.step(), 4);
    click(&wizard, "bnBack");
    // Steps 1 to 3 were skipped on the way in, so Back skips them as well.
    EXPECT_EQ(wizard.step(), 0);
    file->setText(dir.file(QStringLiteral("k.csv")));
    click(&wizard, "bnWeiter");
    // The kind of file is decided again on each move forward, so the earlier card file leaves no
    // trace.
    EXPECT_FALSE(wizard.isVCard());
    EXPECT_EQ(wizard.step(), 1);
}

TEST_F(VCardImportWizardTest, DecliningTheCharacterListImportsNothing)
{
    dir.write(QStringLiteral("k.vcf"), phoneCards());
    dialogs.answer(Dialogs::No);
    import(dir.file(QStringLiteral("k.vcf")));
    // The question comes before anything is changed: No leaves the old mark set, asks for no
    // category and keeps the list at two names.
    EXPECT_EQ(book.records().size(), 1u);
    EXPECT_TRUE(book.records()[0].Marked);
    EXPECT_EQ(categorySteps, 0);
    EXPECT_EQ(Categories::read(IniFile(Paths::settingsFile())).size(), 2);
}

TEST_F(VCardImportWizardTest, DamagedFileKeepsTheCardsBeforeAndSaysWhere)
{
    // The second card has no END line, so "Offen" is dropped while "Gut" is kept. Nothing here
    // lacks a category or a character, so no answer is queued.
    dir.write(QStringLiteral("k.vcf"), "BEGIN:VCARD\r\nN:Gut\r\nCATEGORIES:Privat\r\nEND:VCARD\r\n"
                                       "BEGIN:VCARD\r\nN:Offen\r\n");
    import(dir.file(QStringLiteral("k.vcf")));
    EXPECT_EQ(imported, 1);
    ASSERT_EQ(book.records().size(), 2u);
    EXPECT_EQ(book.records()[1][fName], QStringLiteral("Gut"));
    const QStringList texts = dialogs.texts();
    // The error comes first, and the closing message then counts the one card that was complete.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("END:VCARD fehlt"))) << qPrintable(texts[0]);
    EXPECT_EQ(texts[1], QStringLiteral("Insgesamt 1 Adressensätze importiert!"));
}

TEST(VCardExportWizard, ListedOrMarkedAddressesInTheChosenVersion)
{
    TempProgramDir dir;
    TestServices services;
    AddressBook book;
    AddressView view{book};
    for (const char *name : {"Anna", "Bernd", "Clara"}) {
        TAdresse a;
        a.ID = book.allocateId();
        a.set(fName, QString::fromUtf8(name));
        a.set(fKategorie, QStringLiteral("Kunden+Freunde"));
        book.append(a);
    }
    view.rebuildNames();

    // Format 1 writes version 4.0 and format 2 version 3.0. With no marks all listed addresses go
    // out; as soon as one is marked, just the marked ones do.
    const struct {
        int format;
        bool markBernd;
        const char *version;
        QStringList names;
    } cases[] = {
        {1, false, "VERSION:4.0", {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Clara")}},
        {2, true, "VERSION:3.0", {QStringLiteral("Bernd")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        // Clears the marks left by the pass before. The function maps each old mark to the new
        // one.
        book.setMarks(view.recordsOfRows(0, view.names().count() - 1), [](bool) { return false; });
        if (c.markBernd)
            book.setMarks({1}, [](bool) { return true; });
        // The check below reads the first text, which has to come from this pass.
        services.dialogs.clearShown();
        const QString path = dir.file(QStringLiteral("adressen.vcf"));
        TF_Export wizard(services, view);
        wizard.show();
        wizard.findChild<QLineEdit *>(QStringLiteral("txtDateiName"))->setText(path);
        // Set after the file name, as a .vcf name by itself leads to format 1. The second case
        // shows that format 2 holds in spite of that name.
        wizard.findChild<QComboBox *>(QStringLiteral("cbDateiformat"))->setCurrentIndex(c.format);
        click(&wizard, "bnWeiter");
        ASSERT_EQ(wizard.step(), 2);
        click(&wizard, "bnOk");

        const QByteArray bytes = dir.read(QStringLiteral("adressen.vcf"));
        EXPECT_TRUE(bytes.contains(c.version));
        // Reading the cards back checks names, order and categories without tying the test to the
        // exact layout of the file.
        const VCardReadResult r = VCardReader::read(bytes, path);
        ASSERT_TRUE(r.ok()) << qPrintable(r.errorText);
        QStringList names;
        for (const TAdresse &a : r.addresses) {
            names.append(a[fName]);
            EXPECT_EQ(a[fKategorie], QStringLiteral("Kunden+Freunde"));
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(services.dialogs.texts().value(0),
                  QStringLiteral("Insgesamt %1 Adressen exportiert!").arg(c.names.size()));
    }
}

TEST(VCardExportWizard, VcfNameChoosesVCardAndAnUnwritablePathIsReported)
{
    TempProgramDir dir;
    TestServices services;
    AddressBook book;
    AddressView view{book};
    TAdresse a;
    a.ID = book.allocateId();
    a.set(fName, QStringLiteral("Anna"));
    book.append(a);
    view.rebuildNames();
    TF_Export wizard(services, view);
    wizard.show();
    // The directory "fehlt" does not exist, so the file cannot be created. The upper-case
    // extension is recognised as well.
    const QString path = dir.file(QStringLiteral("fehlt/adressen.VCF"));
    wizard.findChild<QLineEdit *>(QStringLiteral("txtDateiName"))->setText(path);
    click(&wizard, "bnWeiter");
    EXPECT_EQ(wizard.fileFormat(), 1);
    ASSERT_EQ(wizard.step(), 2);
    click(&wizard, "bnOk");
    EXPECT_TRUE(services.dialogs.texts().value(0).contains(path)) << qPrintable(services.dialogs.texts().join(u'|'));
    EXPECT_TRUE(wizard.isVisible()); // stays open for another name
    click(&wizard, "bnBack");
    // Back goes past the assignment page too, which cards do not use.
    EXPECT_EQ(wizard.step(), 0);
}

} // namespace
