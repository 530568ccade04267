/*
 * Tests packing and unpacking in the SZDD format, in memory and from file to file. A hand-made
 * image fixes the format independently of the compressor, and round trips then check compress and
 * expand against each other. Damaged images are derived from good ones by changing bytes, altering
 * the stored length or cutting the end, and each must give its own error and no data. The last
 * tests cover what happens to the destination file and how a stored name gets back its last
 * character.
 */
#include "setup/Szdd.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using Szdd::Error;

namespace {

// The fixed seed gives the same bytes in each run, so a failure can be repeated. Random data
// hardly contains matches and therefore exercises the literals.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray allByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// Made by hand: a match from the blanks the window starts with, six
// literals, a match that repeats itself and wraps the write position past
// the window's end, then a last literal in a second group.
const QByteArray kHandMade("SZDD\x88\xF0\x27\x33" "AT" "\x15\0\0\0"
                           "\x7E" "\0\0" "Hallo " "\xF3\xF8"
                           "\x01" "!",
                           14 + 1 + 2 + 6 + 2 + 2);

void setLength(QByteArray &image, quint32 length)
{
    // The length stands in bytes 10 to 13 of the header, lowest byte first: 21 is stored as 15 00
    // 00 00.
    for (int i = 0; i < 4; ++i)
        image[10 + i] = char(length >> (8 * i));
}

} // namespace

TEST(Szdd, HandMadeFileExpandsToItsText)
{
    const Szdd::Expanded e = Szdd::expand(kHandMade, "LIESMICH.TX_");
    ASSERT_TRUE(e.ok()) << qPrintable(e.errorText);
    EXPECT_EQ(e.data, QByteArray("   Hallo Hallo Hallo!"));
    EXPECT_EQ(e.lastChar, 'T');
}

TEST(Szdd, CompressedFilesExpandToTheOriginal)
{
    // The sizes lie around the limits of the method: the shortest match of 3 bytes, the window of
    // 4096 and its first write position, 4096 - 16 = 4080. Errors in wrapping the window show up
    // there first.
    const struct {
        const char *what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"one byte", QByteArray("x")},
        {"shorter than a match", QByteArray("ab")},
        {"blanks like the fresh window", QByteArray(40, ' ')},
        {"every byte value", allByteValues()},
        {"repetitive", QByteArray("Velunda ").repeated(5000)},
        {"one byte repeated", QByteArray(100000, 'a')},
        {"random", randomBytes(20000, 1)},
        {"exactly one window", randomBytes(4096, 2)},
        {"one window repeated", randomBytes(4096, 3).repeated(3)},
        {"one more than a window", randomBytes(4097, 4)},
        {"a window less the start offset", randomBytes(4096 - 16, 5)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray image = Szdd::compress(c.data, 'E');
        EXPECT_TRUE(Szdd::hasSignature(image));
        const Szdd::Expanded e = Szdd::expand(image, "X.EX_");
        ASSERT_TRUE(e.ok()) << qPrintable(e.errorText);
        EXPECT_EQ(e.data, c.data);
        EXPECT_EQ(e.lastChar, 'E');
    }
}

TEST(Szdd, RepeatedDataShrinks)
{
    const QByteArray text = QByteArray("Velunda ").repeated(5000);
    // A match covers at most 18 bytes and takes 2, and 8 matches share a flag byte, so 144 bytes
    // shrink to 17 at best. That is a factor of about 8.5, which leaves some room above the 7
    // demanded.
    EXPECT_LT(Szdd::compress(text).size(), text.size() / 7);
    // A second copy of a window-sized block is found a whole window back.
    const QByteArray block = randomBytes(4096, 6);
    // The second block needs about 4096 / 18 = 228 matches, roughly 490 bytes with their flags. If
    // the compressor did not look back a full window, it would cost over 4096.
    EXPECT_LT(Szdd::compress(block + block).size(), Szdd::compress(block).size() + 1000);
}

TEST(Szdd, DamagedFilesAreRefused)
{
    const QByteArray text = QByteArray("Adressen und Termine. ").repeated(40);
    const QByteArray good = Szdd::compress(text);
    const auto length = quint32(text.size());
    // Writing to the copy detaches it from the shared data, so the good image stays intact for the
    // next case.
    auto changed = [&](int index, char value) {
        QByteArray image = good;
        image[index] = value;
        return image;
    };
    auto withLength = [](QByteArray image, quint32 length) {
        setLength(image, length);
        return image;
    };
    // A length that is too large runs out of input and counts as Truncated; one that is too small
    // leaves data over and counts as TooLong. Cutting 3 bytes off the hand-made image leaves half
    // of its second match, cutting 2 ends it just before the second flag byte.
    const struct {
        const char *what;
        QByteArray image;
        Error error;
    } cases[] = {
        {"empty file", QByteArray(), Error::NotCompressed},
        {"header cut short", good.left(Szdd::kHeaderSize - 1), Error::NotCompressed},
        {"plain text", QByteArray("Ein ganz gewöhnlicher Text, nicht komprimiert."), Error::NotCompressed},
        {"signature damaged", changed(5, '\xF1'), Error::NotCompressed},
        {"other method", changed(8, 'B'), Error::UnknownMethod},
        {"length one too large", withLength(good, length + 1), Error::Truncated},
        {"length one too small", withLength(good, length - 1), Error::TooLong},
        {"length zero with data", withLength(good, 0), Error::TooLong},
        {"forged huge length", withLength(good, 0xFFFFFFFFu), Error::Truncated},
        {"stream cut inside a match", kHandMade.left(kHandMade.size() - 3), Error::Truncated},
        {"stream cut between items", kHandMade.left(kHandMade.size() - 2), Error::Truncated},
        {"stream cut after the header", good.left(Szdd::kHeaderSize), Error::Truncated},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Szdd::Expanded e = Szdd::expand(c.image, "VLD20.EX_");
        EXPECT_EQ(e.error, c.error);
        EXPECT_TRUE(e.errorText.contains("VLD20.EX_")) << qPrintable(e.errorText);
        // Bytes expanded before the fault was found must not be handed out as a result.
        EXPECT_TRUE(e.data.isEmpty());
    }
    EXPECT_EQ(Szdd::expand(good.left(good.size() - 1), "A.EX_").errorText,
              QStringLiteral("Die Datei A.EX_ ist unvollständig und kann nicht entpackt werden."));
}

TEST(Szdd, ExpandsIntoAFile)
{
    TempProgramDir dir;
    const QByteArray text = QByteArray("Programmdatei ").repeated(300);
    dir.write("VLD20.EX_", Szdd::compress(text, 'E'));
    const Szdd::Expanded e = Szdd::expandFile(dir.file("VLD20.EX_"), dir.file("VLD20.EXE"));
    ASSERT_TRUE(e.ok()) << qPrintable(e.errorText);
    EXPECT_EQ(e.lastChar, 'E');
    EXPECT_EQ(dir.read("VLD20.EXE"), text);
}

TEST(Szdd, DamagedFileLeavesTheDestinationAlone)
{
    TempProgramDir dir;
    QByteArray damaged = Szdd::compress(QByteArray("Programmdatei ").repeated(300));
    damaged.chop(5);
    dir.write("NEU.EX_", damaged);
    dir.write("ALT.EX_", damaged);
    // One destination exists already and the other does not, so both keeping an old file and
    // leaving no new one are checked.
    dir.write("ALT.EXE", "alte Fassung");

    Szdd::Expanded e = Szdd::expandFile(dir.file("NEU.EX_"), dir.file("NEU.EXE"));
    EXPECT_EQ(e.error, Error::Truncated);
    e = Szdd::expandFile(dir.file("ALT.EX_"), dir.file("ALT.EXE"));
    EXPECT_EQ(e.error, Error::Truncated);
    EXPECT_EQ(dir.read("ALT.EXE"), QByteArray("alte Fassung"));
    // Hidden files are listed too, so a temporary file left by the failed attempts would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"ALT.EXE", "ALT.EX_", "NEU.EX_"}));

    e = Szdd::expandFile(dir.file("FEHLT.EX_"), dir.file("FEHLT.EXE"));
    EXPECT_EQ(e.error, Error::FileError);
    EXPECT_TRUE(e.errorText.startsWith("Datei nicht gefunden")) << qPrintable(e.errorText);

    // The destination folder does not exist: the write fails, nothing is left.
    dir.write("GUT.EX_", Szdd::compress("Text"));
    e = Szdd::expandFile(dir.file("GUT.EX_"), dir.file("fehlt/GUT.EXE"));
    EXPECT_EQ(e.error, Error::FileError);
    // The missing folder must not be created on the way to the failure.
    EXPECT_FALSE(QDir(dir.file("fehlt")).exists());
}

TEST(Szdd, RestoresTheLastCharacterOfTheName)
{
    // A letter takes the case of the stored name, so 'E' gives exe after ex and 'p' gives HLP
    // after HL. Both _ and $ count as placeholders, and a name without one is returned unchanged.
    const struct {
        const char *stored;
        char lastChar;
        const char *expanded;
    } cases[] = {
        {"VLD20.EX_", 'E', "VLD20.EXE"},
        {"vld20.ex_", 'E', "vld20.exe"},
        {"VLD20.HL_", 'p', "VLD20.HLP"},
        {"README.TX$", 'T', "README.TXT"},
        {"NAME_", '1', "NAME1"},
        {"VLD20.EX_", '\0', "VLD20.EX_"}, // character unknown
        {"VLD20.EXE", 'E', "VLD20.EXE"},  // nothing left off
        {"_", 'A', "A"},
        {"", 'A', ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Szdd::expandedName(c.stored, c.lastChar), QString(c.expanded)) << c.stored;
    // The character is a single byte above 127 and must be read as Ä, not as a negative number or
    // a broken UTF-8 sequence.
    EXPECT_EQ(Szdd::expandedName("BRIEF.DO_", '\xC4'), QStringLiteral("BRIEF.DOÄ"));
    EXPECT_EQ(Szdd::lastCharOf("VLD20.EXE"), 'E');
    // An empty name yields the zero character, which expandedName takes to mean that the last
    // character is unknown.
    EXPECT_EQ(Szdd::lastCharOf(""), '\0');
}
