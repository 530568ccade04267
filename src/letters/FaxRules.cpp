/*
 * Turns addresses into comma-separated import lines, and a configured command line into an
 * argument list. importFile() filters the records and lets importLine() place the fields by
 * layout. commandArguments() has splitCommand() cut the command first and fills in the values
 * afterwards, so the order of these two steps fixes the number of arguments.
 */
#include "letters/FaxRules.h"

#include "data/Cp850.h"

#include <algorithm>
#include <iterator>

namespace FaxRules {

QString importLine(const TAdresse &a, Layout layout)
{
    QStringList fields;
    if (layout == Layout::Winfax3) {
        // resize() adds empty strings, so unused columns still get their commas: 15 columns give
        // 14 commas, the 37 of the other layout give 36.
        fields.resize(15);
        fields[0] = a[fVorname];
        fields[1] = a[fName];
        fields[5] = a[fFax];
        fields[10] = a[fTelefon1];
    } else {
        fields.resize(37);
        fields[2] = a[fName];
        fields[3] = a[fVorname];
        fields[8] = a[fFax];
        fields[16] = a[fTelefon1];
    }
    return fields.join(u',');
}

QByteArray importFile(const std::vector<TAdresse> &records, Layout layout, int *count)
{
    QByteArray file;
    int lines = 0;
    for (const TAdresse &a : records) {
        if (a.Deleted != 0 || a[fFax].isEmpty())
            continue;
        file += Cp850::encode(importLine(a, layout)) + "\r\n";
        ++lines;
    }
    if (count)
        *count = lines;
    return file;
}

QString recipientName(const QString &name)
{
    // 30 characters pass unchanged; 31 become 28 plus three dots, so a result has at most 31.
    return name.size() >= 31 ? name.left(28) + QStringLiteral("...") : name;
}

QStringList splitCommand(const QString &command)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (QChar c : command) {
        if (c == u'"') {
            quoted = !quoted;
            // A quote starts a word even when nothing stands inside, so an empty pair of quotes
            // yields an empty argument.
            inWord = true;
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

QStringList commandArguments(const QString &command, const QString &recipient,
                             const QString &number, const QString &file)
{
    const std::pair<QString, const QString *> keys[] = {
        {QStringLiteral("<Empfänger>"), &recipient},
        {QStringLiteral("<Faxnummer>"), &number},
        {QStringLiteral("<Datei>"), &file},
    };
    QStringList words = splitCommand(command);
    for (QString &word : words) {
        // One pass over the word, so that a value holding another
        // placeholder's name stays as it is.
        QString out;
        for (qsizetype i = 0; i < word.size();) {
            const auto key = std::find_if(std::begin(keys), std::end(keys), [&](const auto &k) {
                return QStringView(word).mid(i).startsWith(k.first);
            });
            if (key == std::end(keys)) {
                out += word[i++];
            } else {
                // i skips the placeholder only, and the value goes to out, which is not searched.
                // With recipient A B and number 123, the fourth word of the default command
                // becomes the single word A B@123.
                out += *key->second;
                i += key->first.size();
            }
        }
        word = out;
    }
    return words;
}

} // namespace FaxRules
