/*
 * Reads the tips file into title and text pairs and works out which tip to show and how to number
 * it. Indexes count from 0 and only the displayed number counts from 1.
 */
#include "options/Tips.h"

#include "data/Cp1252.h"
#include "data/FileNames.h"

namespace Tips {

QString filePath(const QString &programDirectory)
{
    return FileNames::findFile(programDirectory, QStringLiteral("TrickTip.Txt"));
}

QList<Tip> parse(const QByteArray &bytes)
{
    QList<Tip> tips;
    const QString text = Cp1252::decode(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype caret = line.indexOf(u'^');
        Tip tip;
        tip.title = (caret < 0 ? line : line.left(caret)).toString();
        if (caret >= 0)
            tip.text = line.mid(caret + 1).toString().replace(u'#', QStringLiteral("\r\n"));
        tips.append(tip);
    }
    return tips;
}

int startIndex(int storedIndex, int count)
{
    // With 12 tips, -1 gives 0, 10 gives 11 and 11 wraps to 0. A count of 0 also gives 0, so the
    // result need not be a valid index.
    if (storedIndex >= -1 && storedIndex < count - 1)
        return storedIndex + 1;
    return 0;
}

QString numberText(int index, int count)
{
    return QStringLiteral("Tip ") + QString::number(index + 1) + QStringLiteral(" von ")
        + QString::number(count) + u'.';
}

} // namespace Tips
