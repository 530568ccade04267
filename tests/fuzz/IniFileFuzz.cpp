// Settings file: read, one value written, saved, read again; every value
// reads as before and the written one as written.
#include "FuzzSupport.h"

#include "data/Cp1252.h"
#include "data/IniFile.h"
#include "data/TextTools.h"

#include <QFile>

namespace {

// Names the program itself would write: no brackets, "=", ";" or line
// breaks, no blanks around them.
bool usableName(const QString &name)
{
    if (name.isEmpty() || name.trimmed() != name)
        return false;
    for (QChar c : name)
        if (c == u'[' || c == u']' || c == u'=' || c == u';' || c == u'\r' || c == u'\n')
            return false;
    return true;
}

QString blanksTrimmed(QString v)
{
    while (!v.isEmpty() && (v.front() == u' ' || v.front() == u'\t'))
        v.remove(0, 1);
    while (!v.isEmpty() && (v.back() == u' ' || v.back() == u'\t'))
        v.chop(1);
    return v;
}

// The section names as the file spells them, whatever becomes of them.
QStringList sectionNames(const QString &text)
{
    QStringList names;
    for (QStringView line : SplitLines(text)) {
        const QString t = blanksTrimmed(line.toString());
        if (!t.startsWith(u'['))
            continue;
        const qsizetype close = t.indexOf(u']');
        names << blanksTrimmed(t.mid(1, close < 0 ? -1 : close - 1));
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first line names the write: section, key and value joined by "|".
    const QByteArray input = FuzzSupport::bytes(data, size);
    const qsizetype eol = input.indexOf('\n');
    const QStringList op = Cp1252::decode(input.left(eol < 0 ? 0 : eol)).split(u'|');
    const QByteArray file = eol < 0 ? input : input.mid(eol + 1);
    QString section = op.value(0), key = op.value(1);
    const QString value = op.mid(2).join(u'|');
    if (!usableName(section))
        section = QStringLiteral("Fuzz");
    if (!usableName(key))
        key = QStringLiteral("Wert");

    const QString path = FuzzSupport::scratchFile(QStringLiteral("fuzz.ini"));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(file) == file.size());
    }
    QStringList sections = sectionNames(Cp1252::decode(file));
    sections << section;
    sections.removeDuplicates();

    IniFile before(path);
    IniFile written(path);
    written.writeString(section, key, value);
    FUZZ_CHECK(written.save());
    const IniFile after(path);

    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    expected = blanksTrimmed(expected).left(IniFile::kMaxValueLength);
    FUZZ_CHECK(after.readString(section, key) == expected);
    FUZZ_CHECK(after.sectionExists(section));

    const auto same = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    for (const QString &s : sections) {
        const QStringList keys = before.sectionKeys(s);
        QStringList keysAfter = after.sectionKeys(s);
        // A key new in its section is left out of the comparison.
        if (same(s, section) && !keys.contains(key, Qt::CaseInsensitive))
            keysAfter.removeIf([&](const QString &k) { return same(k, key); });
        FUZZ_CHECK(keys == keysAfter);
        for (const QString &k : keys) {
            if (same(s, section) && same(k, key))
                continue;
            FUZZ_CHECK(before.readString(s, k) == after.readString(s, k));
            FUZZ_CHECK(before.readInteger(s, k, -1) == after.readInteger(s, k, -1));
        }
        // Item lists of thousands of "Fehler" only slow the run down.
        const int items = before.readInteger(s, QStringLiteral("NrOf"), 0);
        if (!same(s, section) && items <= 100)
            FUZZ_CHECK(before.readItemList(s, QStringLiteral("Label"))
                       == after.readItemList(s, QStringLiteral("Label")));
    }
    return 0;
}
