#include "mainwin/Icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// Share of pixels that are not transparent.
double coverage(const QIcon &icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    if (image.size() != QSize(size, size))
        return 0;
    int painted = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return double(painted) / (size * size);
}

} // namespace

TEST(Icons, EveryToolbarButtonHasItsPicture)
{
    const QStringList buttons{
        "bnSave", "bnPrint", "bnDial", "bnMail", "bnInternet", "bnAdd", "bnMin", "bnEdit", "bnWord",
        "bnCDAdress", "bnSelect", "bnFind", "bnClipCopy", "bnFilter", "bnNewLetter", "bnSerBrief",
        "bnFax",
    };
    EXPECT_EQ(Icons::toolbarButtonNames(), buttons);
    for (const QString &name : buttons) {
        for (int size : {16, 24}) {
            const double share = coverage(Icons::toolbarIcon(name), size);
            EXPECT_GT(share, 0.15) << name.toStdString() << " at " << size;
            EXPECT_LT(share, 0.95) << name.toStdString() << " at " << size;
        }
    }
    EXPECT_TRUE(Icons::toolbarIcon(QStringLiteral("bnUnbekannt")).isNull());
    EXPECT_GT(coverage(Icons::programIcon(), 48), 0.3);
}

TEST(Icons, TagsWithAPicture)
{
    for (const char *tag : {"pers", "kom", "fax", "ha", "email", "inter", "feld", "sw", "info"})
        EXPECT_GT(coverage(Icons::tagIcon(QString::fromLatin1(tag)), 16), 0.1) << tag;
    for (const char *tag : {"kat", "line", ""})
        EXPECT_TRUE(Icons::tagIcon(QString::fromLatin1(tag)).isNull()) << tag;
}
