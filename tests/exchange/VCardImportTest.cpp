/*
 * Checks the rules around a vCard import: which files count as vCards, which characters the code
 * page cannot hold, and what a run leaves in the address book and the picture folder. The run
 * tests read cards with VCardReader::read and move the result into VCardImport::run, which appends
 * the addresses and writes the photos as files. The temporary folder serves both as the place of
 * existing pictures and as the target for new ones.
 */
#include "exchange/VCardImport.h"

#include "data/AddressBook.h"
#include "support/TestSupport.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

// Encodes a real image in memory, since the import must recognise it as a picture and the bytes
// are compared with the file written.
QByteArray png()
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(VCardImportRules, VCardFileByExtensionOrFirstLine)
{
    TempProgramDir dir;
    // The files named a.txt replace one another, so each case must be checked before the next is
    // written. The UTF-16 case needs its length of 24: 2 bytes of byte order mark and 11
    // characters of 2 bytes each, with null bytes between them.
    const struct {
        const char *name;
        QByteArray bytes;
        bool vcard;
    } cases[] = {
        {"a.vcf", "Name;Vorname\r\n", true}, // the extension decides
        {"a.VCARD", "", true},
        {"a.txt", "\r\n  BEGIN:VCARD\r\nEND:VCARD\r\n", true},
        {"a.csv", "\xEF\xBB\xBF" "begin:vcard\nend:vcard\n", true},
        {"a.dat", QByteArray("\xFF\xFE" "B\0E\0G\0I\0N\0:\0V\0C\0A\0R\0D\0", 24), true},
        {"a.txt", "Name;BEGIN:VCARD\r\n", false},
        {"a.txt", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(VCardImport::isVCardFile(dir.file(QString::fromLatin1(c.name))), c.vcard);
    }
    EXPECT_FALSE(VCardImport::isVCardFile(dir.file(QStringLiteral("fehlt.txt"))));
}

TEST(VCardImportRules, UnstorableCharactersWithWhatTheyBecome)
{
    std::vector<TAdresse> list(3);
    list[0].set(fName, QStringLiteral("Łukasz Ł"));
    list[0].set(fInfo, QStringLiteral("Gruß \U0001F600"));
    list[1].set(fOrt, QStringLiteral("Kraków, Łódź"));
    list[2].set(fName, QStringLiteral("Müller € Œ")); // all in the code page
    // Addresses are counted, not occurrences: "Ł" stands twice in the first record and once in the
    // second, which makes 2. The emoji is one character but two UTF-16 units, hence the two
    // question marks.
    const QList<VCardImport::Unstorable> u = VCardImport::unstorableCharacters(list);
    ASSERT_EQ(u.size(), 3); // "ó", "€" and "Œ" have their bytes
    EXPECT_EQ(u[0].character, QStringLiteral("Ł"));
    EXPECT_EQ(u[0].becomes, QStringLiteral("?"));
    EXPECT_EQ(u[0].addresses, 2);
    EXPECT_EQ(u[1].character, QStringLiteral("\U0001F600"));
    EXPECT_EQ(u[1].becomes, QStringLiteral("??"));
    EXPECT_EQ(u[2].character, QStringLiteral("ź"));
    const QString question = VCardImport::unstorableQuestion(u);
    EXPECT_TRUE(question.contains(QStringLiteral("\U0001F600 (U+1F600) wird zu \"??\" (in 1 Adresse)")))
        << qPrintable(question);
    EXPECT_TRUE(question.endsWith(QStringLiteral("Trotzdem importieren?")));
}

class VCardImportRun : public ::testing::Test {
protected:
    VCardImport::Outcome import(const QByteArray &cards, const QString &category = QString())
    {
        VCardReadResult read = VCardReader::read(cards, QStringLiteral("k.vcf"));
        EXPECT_FALSE(read.addresses.empty()) << qPrintable(read.errorText);
        // The result is moved into the run, so nothing may be read from it afterwards.
        return VCardImport::run(book, std::move(read), category, dir.path());
    }

    TempProgramDir dir;
    AddressBook book;
};

TEST_F(VCardImportRun, StampsAndCategoriesOfTheCardsAreKept)
{
    const VCardImport::Outcome o = import("BEGIN:VCARD\r\nN:Eins\r\nCATEGORIES:Kunden\r\n"
                                          "X-VELUNDA-CREATETIME:20200101120000\r\nEND:VCARD\r\n"
                                          "BEGIN:VCARD\r\nN:Zwei\r\nEND:VCARD\r\n",
                                          QStringLiteral("Messe"));
    EXPECT_EQ(o.count, 2);
    ASSERT_EQ(book.records().size(), 2u);
    const TAdresse &eins = book.records()[0];
    const TAdresse &zwei = book.records()[1];
    EXPECT_EQ(eins[fKategorie], QStringLiteral("Kunden"));
    EXPECT_EQ(zwei[fKategorie], QStringLiteral("Messe"));
    EXPECT_EQ(eins[fCreateTime], QStringLiteral("20200101120000"));
    // The creation time of the card is kept, while the time of the last change is set by the
    // import. A card without a creation time gets the same stamp for both.
    EXPECT_EQ(eins[fLastTime].size(), 14);
    EXPECT_EQ(zwei[fCreateTime], zwei[fLastTime]);
    EXPECT_EQ(eins.ID, 1);
    EXPECT_EQ(zwei.ID, 2);
    EXPECT_TRUE(eins.Marked && zwei.Marked);
    EXPECT_TRUE(book.isModified());
    // Known categories are compared without regard to case: "kunden" covers "Kunden", which leaves
    // "Messe" as the new one.
    EXPECT_EQ(VCardImport::newCategories(book.records(), {QStringLiteral("kunden")}), QStringList{"Messe"});
}

TEST_F(VCardImportRun, PicturePathOfACardOnlyForItsOwnPhoto)
{
    // The path in a card is believed only if the file it names holds the card's own photo. The
    // first card passes and no new file is needed. The third names a text file, so its photo is
    // written as Foto3.png, where 3 is the place of the card and not the number of pictures
    // written.
    const QByteArray picture = png();
    dir.write(QStringLiteral("eigen.png"), picture);
    dir.write(QStringLiteral("geheim.txt"), "kein Bild");
    const QByteArray photo = "PHOTO;ENCODING=b;TYPE=PNG:" + picture.toBase64() + "\r\n";
    const QByteArray own = "X-VELUNDA-PICTUREPATH:" + dir.file(QStringLiteral("eigen.png")).toUtf8() + "\r\n";
    const QByteArray other = "X-VELUNDA-PICTUREPATH:" + dir.file(QStringLiteral("geheim.txt")).toUtf8() + "\r\n";
    import("BEGIN:VCARD\r\nN:Eigen\r\n" + own + photo + "END:VCARD\r\n"      // back home: kept
           "BEGIN:VCARD\r\nN:Fremd\r\n" + other + "END:VCARD\r\n"            // no photo: dropped
           "BEGIN:VCARD\r\nN:Anders\r\n" + other + photo + "END:VCARD\r\n"); // the photo wins
    ASSERT_EQ(book.records().size(), 3u);
    EXPECT_EQ(book.records()[0][fPicturePath], dir.file(QStringLiteral("eigen.png")));
    EXPECT_EQ(book.records()[1][fPicturePath], QString());
    EXPECT_EQ(book.records()[2][fPicturePath], dir.file(QStringLiteral("Foto3.png")));
    EXPECT_EQ(dir.read(QStringLiteral("Foto3.png")), picture);
    EXPECT_EQ(dir.read(QStringLiteral("geheim.txt")), "kein Bild");
}

TEST_F(VCardImportRun, PictureThatCannotBeWrittenIsReported)
{
    VCardReadResult read = VCardReader::read("BEGIN:VCARD\r\nN:Bild\r\nPHOTO;ENCODING=b:" + png().toBase64()
                                                 + "\r\nEND:VCARD\r\n",
                                             QStringLiteral("k.vcf"));
    // The folder does not exist, so writing the picture fails. The address is imported all the
    // same, with an empty picture path and one message that names the file.
    const VCardImport::Outcome o = VCardImport::run(book, std::move(read), QString(), dir.file(QStringLiteral("fehlt/")));
    EXPECT_EQ(o.count, 1);
    ASSERT_EQ(o.messages.size(), 1);
    EXPECT_TRUE(o.messages[0].contains(QStringLiteral("fehlt/Foto1.png"))) << qPrintable(o.messages[0]);
    EXPECT_EQ(book.records()[0][fPicturePath], QString());
}

} // namespace
