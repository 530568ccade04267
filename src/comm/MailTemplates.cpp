/*
 * Keeps mail templates as INI files and fills in their placeholders. list finds the files for a
 * selection, read and write move one template between disk and memory, and newFilePath picks a
 * name for a new one. Text stays in its one-line stored form in a Template: storedText and
 * shownText convert it for editing, while expand works directly on the stored form and produces
 * the final mail text.
 */
#include "comm/MailTemplates.h"

#include "data/Address.h"
#include "data/FileNames.h"
#include "data/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace MailTemplates {

namespace {
const QString kSection = QStringLiteral("Inhalt");
const QString kName = QStringLiteral("Bezeichnung");
const QString kSubject = QStringLiteral("Betreff");
const QString kText = QStringLiteral("Text");
} // namespace

QList<Entry> list(const QString &programDirectory)
{
    QList<Entry> entries;
    const QDir dir(programDirectory);
    // Name filters of QDir ignore the letter case unless told otherwise.
    for (const QString &file : dir.entryList({QStringLiteral("Mailvorlage*.*")}, QDir::Files)) {
        const IniFile ini(dir.filePath(file));
        entries.push_back({ini.readString(kSection, kName, file), file});
    }
    // The separator 0x01 sorts below a blank, so "Brief" comes before "Brief 2" whatever their
    // file names are. Equal shown names are ordered by file name.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.key() < b.key(); });
    return entries;
}

Template read(const QString &path)
{
    const IniFile ini(path);
    return {ini.readString(kSection, kName), ini.readString(kSection, kSubject),
            ini.readString(kSection, kText)};
}

// error may be null; it is set only when saving fails.
bool write(const QString &path, const Template &content, QString *error)
{
    IniFile ini(path);
    ini.writeString(kSection, kName, content.name);
    ini.writeString(kSection, kSubject, content.subject);
    ini.writeString(kSection, kText, content.text);
    if (ini.save())
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

QString newFilePath(const QString &programDirectory)
{
    const QString dir = FileNames::withSeparator(programDirectory);
    // Gaps are filled: with numbers 0 and 2 taken, the result is 1. The file is not created here,
    // so a second call before write returns the same path.
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("Mailvorlage%1.Txt").arg(n);
        const QString found = FileNames::findFile(dir, name);
        if (!QFileInfo::exists(found))
            return dir + name;
    }
}

QString storedText(const QString &shown)
{
    QString text = shown;
    // The pair has to go first. Otherwise the two single replacements would turn one CR LF into
    // "####", which reads back as two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("##"));
    text.replace(u'\n', QLatin1String("##"));
    text.replace(u'\r', QLatin1String("##"));
    return text;
}

QString shownText(const QString &stored)
{
    QString text = stored;
    return text.replace(QLatin1String("##"), QLatin1String("\n"));
}

QString expand(const QString &text, const TAdresse &address, const QDate &today)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    struct Placeholder {
        QString token;
        QString value;
    };
    // Line breaks become CR LF here, while shownText gives a bare LF for the edit field.
    QList<Placeholder> placeholders = {
        {QStringLiteral("##"), QStringLiteral("\r\n")},
        {QStringLiteral("<Anrede>"), address[fAnrede]},
        {QStringLiteral("<Heute>"), today.toString(format)},
        {QStringLiteral("<Morgen>"), today.addDays(1).toString(format)},
        {QStringLiteral("<Gestern>"), today.addDays(-1).toString(format)},
    };
    // The eight fields must follow one another in the Field enumeration: n = 3 reads fFeld1 + 2.
    for (int n = 1; n <= 8; ++n)
        placeholders.push_back({QStringLiteral("<Feld%1>").arg(n), address[Field(fFeld1 + n - 1)]});

    QString out;
    out.reserve(text.size());
    // i moves only over the input and values go only to out, so a field containing "<Heute>" is
    // inserted literally. For "##<Heute>" the index goes from 0 to 2 to 9, and the output is a
    // line break and the date.
    for (qsizetype i = 0; i < text.size();) {
        const auto hit = std::find_if(placeholders.cbegin(), placeholders.cend(),
                                      [&](const Placeholder &p) {
                                          return QStringView(text).mid(i).startsWith(p.token);
                                      });
        // Without a match a single character is copied, so an unknown token such as "<Feld9>"
        // passes through unchanged.
        if (hit == placeholders.cend()) {
            out += text.at(i++);
            continue;
        }
        out += hit->value;
        i += hit->token.size();
    }
    return out;
}

} // namespace MailTemplates
