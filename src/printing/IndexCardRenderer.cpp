#include "printing/IndexCardRenderer.h"

#include "pictures/PictureFile.h"
#include "printing/Canvas.h"

namespace {

constexpr int kLine = 38;
constexpr int kLeft = 150;
constexpr int kBlockTop = 176;

struct Variant {
    const char *probe;       // sets the value column
    int labelLimit;          // longest user-field name
    int boxWidth, boxHeight; // picture box
    bool small;
};

// "AdredeKopf" is the probe as it always was; it only sets a width.
constexpr Variant kLarge{"AdredeKopf:AI+AAA", 16, 600, 800, false};
constexpr Variant kSmall{"AnredeKopf:AI", 9, 350, 500, true};

} // namespace

QString IndexCardRenderer::userFieldLabel(int index, int limit) const
{
    // With no names given the fields go by their own names; a name missing
    // from the user's list is empty, as in the windows that show it.
    const QStringList &names = m_context.userFieldNames;
    QString name = names.isEmpty() ? fieldNames()[fFeld1 + index] : names.value(index);
    if (name.size() > limit)
        name = name.left(limit - 2) + QStringLiteral("...");
    return name;
}

void IndexCardRenderer::drawAddress(Canvas &canvas, const TAdresse &a)
{
    const Variant &v = m_context.job->paper == QLatin1String("DIN A5") ? kSmall : kLarge;
    const int right = 10 * m_context.width;
    const int bottom = 10 * m_context.height;
    const QString font = QStringLiteral("Arial");

    canvas.setFont(font, kLine, true);
    canvas.text(kLeft, -100, a[fName] + u' ' + a[fVorname]);
    // The black tab is there on every card, with or without a letter.
    canvas.setInverse(true);
    canvas.text(right - 100, -100, u' ' + a[fName].left(1) + u' ');
    canvas.setInverse(false);
    canvas.line(kLeft, -138, right - 50, -138);

    canvas.setFont(font, kLine);
    const int valueOffset = canvas.textWidth(QString::fromLatin1(v.probe));
    const auto block = [&](int x, int d, int from, int to) {
        for (int f = from; f <= to; ++f, d += kLine) {
            const bool user = f >= fFeld1 && f <= fFeld8;
            const QString label = user ? userFieldLabel(f - fFeld1, v.labelLimit)
                                       : fieldNames()[f];
            canvas.text(x, -d, label + u':');
            canvas.text(x + valueOffset, -d, a[Field(f)]);
        }
        return d;
    };
    int d = block(kLeft, kBlockTop, fName, fAnmerkung2);
    if (v.small)
        d = block((right - 300) / 2 + 250, kBlockTop, fFeld1, fStichwort);
    else
        d = block(kLeft, d, fFeld1, fStichwort);

    bool pictured = false;
    if (!a[fPicturePath].isEmpty()) {
        const QImage picture = loadPicture(a[fPicturePath]);
        const QSize size = fitPicture(picture.size(), QSize(v.boxWidth, v.boxHeight)).size();
        if (!picture.isNull() && !size.isEmpty()) {
            const int px = v.small ? kLeft : right - 50 - size.width();
            const int pd = v.small ? d + 29 : kBlockTop;
            canvas.image(px, -pd, px + size.width(), -(pd + size.height()), picture);
            pictured = true;
        }
    }

    const int xi = v.small && pictured ? 520 : kLeft;
    canvas.text(xi, -d, QStringLiteral("Info"));
    const int boxTop = d + kLine;
    canvas.rectangle(xi, -boxTop, right - 50, -(bottom - 70));
    canvas.wrappedText(xi + 10, -(boxTop + 10), right - 50 - 10, -(bottom - 120),
                       QString(a[fInfo]).replace(kInfoLineBreak, u'\n'));
}
