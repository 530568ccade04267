#include "mainwin/TextFit.h"

#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

// The quick answer must be the measured one, for every width around the
// text's own: short and long texts, kerned pairs, ligatures, marks, text
// beyond the table, in the grid's font and a bold one.
TEST(TextFit, AnswersAsTheMeasuredWidth)
{
    const QStringList texts = {
        QStringLiteral("Müller, Jürgen"),
        QStringLiteral("AVAVAVA To Wa Ty fi fl ffi"),
        QStringLiteral("Tel. privat: +49 561 123456-78"),
        QStringLiteral("Straße 12 · „Büro“ – €"),
        QStringLiteral("e\u0301le\u0300ve"),           // combining marks
        QStringLiteral("東京都 Łódź \U0001F600"),
        QStringLiteral("i"),
        QString(200, u'W'),
    };
    QFont bold;
    bold.setBold(true);
    for (const QFont &font : {QFont(), bold}) {
        const TextFit fit(font);
        const QFontMetrics metrics(font);
        for (const QString &text : texts) {
            const int w = metrics.horizontalAdvance(text);
            for (const int width : {0, w / 2, w * 3 / 4 - 1, w - 2, w - 1, w, w + 1, w * 4 / 3 + 1, 2 * w})
                EXPECT_EQ(fit.isWider(text, width), w > width)
                    << qPrintable(text) << " at " << width << " of " << w;
        }
    }
}
