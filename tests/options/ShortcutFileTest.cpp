/*
 * Pins down the bytes of the shortcut file and the mapping between its 16-bit shortcuts and Qt's
 * keys. A file is a 01, then pairs of tag and shortcut, then a 00; each number is a type byte (02,
 * 03 or 04) followed by one, two or four bytes, low byte first. parse() hands back the complete
 * pairs it reached together with a damaged flag, and read() adds an empty optional for a file that
 * is not there. ShortcutKeys is tested on its own, in both directions.
 */
#include "options/ShortcutFile.h"
#include "options/ShortcutKeys.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using ShortcutFile::Entry;

namespace {

// Appending byte by byte keeps zero bytes, where a plain string literal would end at the first
// one. The values are ints so that 0x80 to 0xFF can be written without a cast.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

TEST(ShortcutFile, WritesEachPairAsTwoEncodedIntegers)
{
    // F5, Ctrl+T, Alt+X and a separator without shortcut
    const std::vector<Entry> entries = {{101, 0x74}, {102, 0x4054}, {103, 0x8058}, {0, 0}};
    // Reads as 01, then 02 65 02 74, then 02 66 03 54 40, then 02 67 04 58 80 00 00, then 02 00 02
    // 00, then 00. 0x8058 is 32856, above the signed 16-bit limit of 32767, so it takes four
    // bytes. A 00 ends the list only where a type byte is due; the separator's zeros are values.
    const QByteArray expected = bytes({0x01, 0x02, 0x65, 0x02, 0x74, 0x02, 0x66, 0x03, 0x54, 0x40,
                                       0x02, 0x67, 0x04, 0x58, 0x80, 0x00, 0x00, 0x02, 0x00, 0x02,
                                       0x00, 0x00});
    EXPECT_EQ(ShortcutFile::serialize(entries), expected);
    const ShortcutFile::Content read = ShortcutFile::parse(expected);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.entries, entries);
    EXPECT_EQ(ShortcutFile::serialize({}), bytes({0x01, 0x00}));
}

// The ranges are signed: one byte holds -128 to 127, two bytes -32768 to 32767. So 128 already
// needs two bytes, and 65535 needs four although it would fit into 16 unsigned bits.
TEST(ShortcutFile, EncodedIntegersTakeTheShortestForm)
{
    const qint32 min = std::numeric_limits<qint32>::min();
    const qint32 max = std::numeric_limits<qint32>::max();
    const struct {
        qint32 value;
        QByteArray encoded;
    } cases[] = {
        {0, bytes({0x02, 0x00})},
        {127, bytes({0x02, 0x7F})},
        {-1, bytes({0x02, 0xFF})},
        {-128, bytes({0x02, 0x80})},
        {128, bytes({0x03, 0x80, 0x00})},
        {-129, bytes({0x03, 0x7F, 0xFF})},
        {32767, bytes({0x03, 0xFF, 0x7F})},
        {-32768, bytes({0x03, 0x00, 0x80})},
        {32768, bytes({0x04, 0x00, 0x80, 0x00, 0x00})},
        {-32769, bytes({0x04, 0xFF, 0x7F, 0xFF, 0xFF})},
        {65535, bytes({0x04, 0xFF, 0xFF, 0x00, 0x00})},
        {max, bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F})},
        {min, bytes({0x04, 0x00, 0x00, 0x00, 0x80})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        QByteArray out;
        ShortcutFile::appendInteger(out, c.value);
        EXPECT_EQ(out, c.encoded);
        // As a tag, through the whole file and back.
        const auto read = ShortcutFile::parse(bytes({0x01}) + c.encoded + bytes({0x02, 0x01, 0x00}));
        EXPECT_FALSE(read.damaged);
        // A tag comes back with its full 32 bits and its sign, unlike a shortcut, which is cut to
        // 16 bits.
        EXPECT_EQ(read.entries, std::vector<Entry>({{c.value, 1}}));
    }
}

// 03 58 80 is -32680 as a signed number, and its low 16 bits are 0x8058; 04 54 40 01 00 is 0x14054
// and becomes 0x4054. The reader thus accepts a two-byte form that serialize() does not produce
// for 0x8058.
TEST(ShortcutFile, ShortcutsKeepTheirLowSixteenBits)
{
    // An Alt shortcut stored as a negative 16-bit number, and one wider than 16 bits.
    const auto read = ShortcutFile::parse(bytes({0x01, 0x02, 0x07, 0x03, 0x58, 0x80, 0x02, 0x08,
                                                 0x04, 0x54, 0x40, 0x01, 0x00, 0x00}));
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.entries, std::vector<Entry>({{7, 0x8058}, {8, 0x4054}}));
}

TEST(ShortcutFile, DamagedFilesAreReadAsFarAsTheyGo)
{
    // 18 bytes: the start is byte 1, the first pair ends at byte 5, the second at 10, the third at
    // 17, and the list end is byte 18. left(9) therefore stops halfway through 0x4054 and leaves
    // one entry, while chopped(1) keeps all three but still counts as damaged.
    const QByteArray good = ShortcutFile::serialize({{101, 0x74}, {102, 0x4054}, {103, 0x8058}});
    const struct {
        const char *what;
        QByteArray file;
        size_t entries;
        bool damaged;
    } cases[] = {
        {"empty", QByteArray(), 0, true},
        {"no list start", good.mid(1), 0, true},
        {"text instead", QByteArray("[Shortcuts]\r\n"), 0, true},
        {"no list end", good.chopped(1), 3, true},
        {"cut inside a 4-byte integer", good.chopped(3), 2, true},
        {"cut inside a 2-byte integer", good.left(9), 1, true},
        {"cut after a tag", good.left(7), 1, true},
        {"cut after an integer's type", good.left(6), 1, true},
        {"list end instead of a shortcut", good.left(7) + bytes({0x00}), 1, true},
        {"unknown value type", good.left(5) + bytes({0x06, 0x41, 0x00}), 1, true},
        {"string instead of a tag", good.left(5) + bytes({0x06, 0x01, 0x41, 0x02, 0x01, 0x00}), 1, true},
        {"bytes after the list end", good + "rest", 3, false},
        {"empty list", bytes({0x01, 0x00}), 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ShortcutFile::Content read = ShortcutFile::parse(c.file);
        EXPECT_EQ(read.damaged, c.damaged);
        // Has to stop the test on a mismatch: std::equal below takes its length from read.entries
        // alone and would run past the end of all if there were more than three.
        ASSERT_EQ(read.entries.size(), c.entries);
        const std::vector<Entry> all = ShortcutFile::parse(good).entries;
        EXPECT_TRUE(std::equal(read.entries.begin(), read.entries.end(), all.begin()));
    }
}

TEST(ShortcutFile, ReadsAndWritesTheFileBesideTheProgram)
{
    TempProgramDir dir;
    EXPECT_EQ(ShortcutFile::filePath(dir.path()), dir.file("vld20.mnu"));
    EXPECT_FALSE(ShortcutFile::read(ShortcutFile::filePath(dir.path())).has_value());

    const std::vector<Entry> entries = {{201, 0x73}, {205, 0x6044}};
    EXPECT_TRUE(ShortcutFile::write(ShortcutFile::filePath(dir.path()), entries));
    EXPECT_EQ(dir.read("vld20.mnu"), ShortcutFile::serialize(entries));
    const auto read = ShortcutFile::read(ShortcutFile::filePath(dir.path()));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->entries, entries);

    // Tag 5 is there but its shortcut is missing, so the half pair is dropped. The optional still
    // has a value, which tells a damaged file from a missing one.
    dir.write("vld20.mnu", bytes({0x01, 0x02, 0x05}));
    const auto cut = ShortcutFile::read(ShortcutFile::filePath(dir.path()));
    ASSERT_TRUE(cut.has_value());
    EXPECT_TRUE(cut->damaged);
    EXPECT_TRUE(cut->entries.empty());

    // The folder does not exist, and write() reports that through its result.
    EXPECT_FALSE(ShortcutFile::write(dir.file("fehlt/vld20.mnu"), entries));
}

TEST(ShortcutFile, FindsTheFileWhateverItsLetterCase)
{
    TempProgramDir dir;
    // Where file names are case-sensitive, this passes only if the lookup ignores case; elsewhere
    // the file system already does that.
    dir.write("VLD20.MNU", ShortcutFile::serialize({{1, 2}}));
    const auto read = ShortcutFile::read(ShortcutFile::filePath(dir.path()));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->entries, std::vector<Entry>({{1, 2}}));
}

TEST(ShortcutKeys, StoredValuesAndQtKeysMatchBothWays)
{
    using namespace Qt;
    const KeyboardModifiers none;
    // Letters and digits use their ASCII codes, and F24 is 0x70 + 23 = 0x87. Digits on the number
    // pad have codes of their own, 0x60 for 0 up to 0x69 for 9, and only KeypadModifier tells them
    // from the main row.
    const struct {
        quint16 stored;
        QKeyCombination qt;
    } cases[] = {
        {0x41, QKeyCombination(none, Key_A)},
        {0x5A, QKeyCombination(none, Key_Z)},
        {0x4054, QKeyCombination(ControlModifier, Key_T)},
        {0x2044, QKeyCombination(ShiftModifier, Key_D)},
        {0x6044, QKeyCombination(ShiftModifier | ControlModifier, Key_D)},
        {0x8058, QKeyCombination(AltModifier, Key_X)},
        {0xE041, QKeyCombination(ShiftModifier | ControlModifier | AltModifier, Key_A)},
        {0x30, QKeyCombination(none, Key_0)},
        {0x4039, QKeyCombination(ControlModifier, Key_9)},
        {0x70, QKeyCombination(none, Key_F1)},
        {0x74, QKeyCombination(none, Key_F5)},
        {0x207B, QKeyCombination(ShiftModifier, Key_F12)},
        {0x87, QKeyCombination(none, Key_F24)},
        {0x2D, QKeyCombination(none, Key_Insert)},
        {0x2E, QKeyCombination(none, Key_Delete)},
        {0x402E, QKeyCombination(ControlModifier, Key_Delete)},
        {0x25, QKeyCombination(none, Key_Left)},
        {0x26, QKeyCombination(none, Key_Up)},
        {0x27, QKeyCombination(none, Key_Right)},
        {0x8028, QKeyCombination(AltModifier, Key_Down)},
        {0x21, QKeyCombination(none, Key_PageUp)},
        {0x22, QKeyCombination(none, Key_PageDown)},
        {0x23, QKeyCombination(none, Key_End)},
        {0x24, QKeyCombination(none, Key_Home)},
        {0x0D, QKeyCombination(none, Key_Return)},
        {0x1B, QKeyCombination(none, Key_Escape)},
        {0x08, QKeyCombination(none, Key_Backspace)},
        {0x60, QKeyCombination(KeypadModifier, Key_0)},
        {0x4069, QKeyCombination(ControlModifier | KeypadModifier, Key_9)},
        {0x6B, QKeyCombination(KeypadModifier, Key_Plus)},
        {0x6D, QKeyCombination(KeypadModifier, Key_Minus)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const auto qt = ShortcutKeys::toQt(c.stored);
        ASSERT_TRUE(qt.has_value());
        EXPECT_EQ(*qt, c.qt);
        EXPECT_EQ(ShortcutKeys::fromQt(c.qt), std::optional<quint16>(c.stored));
    }
}

TEST(ShortcutKeys, ValuesWithoutACounterpart)
{
    using namespace Qt;
    // No shortcut, a modifier without a key, a layout-dependent key, stray bits.
    for (quint16 stored : {0x0000, 0x4000, 0x40BB, 0x1041, 0x00FF}) {
        SCOPED_TRACE(stored);
        EXPECT_FALSE(ShortcutKeys::toQt(stored).has_value());
    }
    // 0 is a valid result meaning no shortcut, while nullopt means the keys cannot be stored. The
    // two directions differ here, as toQt(0) gives nullopt.
    EXPECT_EQ(ShortcutKeys::fromQt(QKeyCombination()), std::optional<quint16>(0));
    EXPECT_EQ(ShortcutKeys::fromQt(QKeyCombination(MetaModifier, Key_A)), std::nullopt);
    // Plus on the main keys has no stored value; with KeypadModifier it is 0x6B.
    EXPECT_EQ(ShortcutKeys::fromQt(QKeyCombination(ControlModifier, Key_Plus)), std::nullopt);
    EXPECT_EQ(ShortcutKeys::fromQt(QKeyCombination(ControlModifier, Key_Adiaeresis)), std::nullopt);
    // The number pad's Enter and its cursor keys are the main keys.
    EXPECT_EQ(ShortcutKeys::fromQt(QKeyCombination(KeypadModifier, Key_Enter)), std::optional<quint16>(0x0D));
    // This does not survive a round trip: 0x25 turns back into Key_Left without KeypadModifier, so
    // the pair cannot go into the table above.
    EXPECT_EQ(ShortcutKeys::fromQt(QKeyCombination(KeypadModifier, Key_Left)), std::optional<quint16>(0x25));
}
