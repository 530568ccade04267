#include "mainwin/Commands.h"
#include "mainwin/Icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// Share of pixels that are not transparent.
double coverage(const QIcon &icon, int size, QIcon::Mode mode = QIcon::Normal)
{
    const QImage image = icon.pixmap(QSize(size, size), mode).toImage();
    if (image.size() != QSize(size, size))
        return 0;
    int painted = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return double(painted) / (size * size);
}

// A picture that is there and is not a filled square.
void expectPicture(const QIcon &icon, const std::string &what)
{
    ASSERT_FALSE(icon.isNull()) << what;
    for (int size : {16, 22}) {
        const double share = coverage(icon, size);
        EXPECT_GT(share, 0.15) << what << " at " << size;
        EXPECT_LT(share, 0.95) << what << " at " << size;
    }
}

} // namespace

TEST(Icons, EveryToolbarButtonHasItsPicture)
{
    QStringList buttons;
    for (const Commands::ToolButton &b : Commands::toolButtons()) {
        buttons << QLatin1String(b.name);
        expectPicture(Icons::toolbarIcon(QLatin1String(b.name)), b.name);
    }
    // No picture without its button.
    buttons.sort();
    EXPECT_EQ(Icons::toolbarButtonNames(), buttons);
}

TEST(Icons, TagsWithAPicture)
{
    for (const char *tag : {"pers", "kom", "fax", "ha", "email", "inter", "feld", "sw", "info"})
        expectPicture(Icons::tagIcon(QString::fromLatin1(tag)), tag);
    for (const char *tag : {"kat", "line", ""})
        EXPECT_TRUE(Icons::tagIcon(QString::fromLatin1(tag)).isNull()) << tag;
}

TEST(Icons, UnknownNamesHaveNoPicture)
{
    // Names never reach other files of the resources.
    for (const char *name : {"bnUnbekannt", "", "../program", "bnSave.svg", "../tag/pers"})
        EXPECT_TRUE(Icons::toolbarIcon(QString::fromLatin1(name)).isNull()) << name;
    EXPECT_TRUE(Icons::tagIcon(QStringLiteral("bnSave")).isNull());
}

TEST(Icons, ScaleWithoutLosingThePicture)
{
    // Splash and about window show the program icon large; a disabled
    // button still shows its picture.
    for (int size : {16, 48, 64})
        EXPECT_GT(coverage(Icons::programIcon(), size), 0.3) << size;
    const QIcon save = Icons::toolbarIcon(QStringLiteral("bnSave"));
    EXPECT_GT(coverage(save, 22, QIcon::Disabled), 0.15);
    EXPECT_NE(save.pixmap(22, QIcon::Disabled).toImage(), save.pixmap(22).toImage());
}
