/*
 * Loads address pictures, builds the file dialog's filter and works out where a picture is drawn.
 * takePicture relies on loadPicture, whose null image it turns into an empty optional.
 */
#include "pictures/PictureFile.h"


#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

QRect fitPicture(QSize picture, QSize box)
{
    // Also keeps the ratio below from dividing by a zero width.
    if (picture.isEmpty() || box.isEmpty())
        return {};
    const double bw = box.width();
    const double bh = box.height();
    double w = picture.width();
    double h = picture.height();
    const double ratio = h / w;

    if (w > bw || h > bh) {
        // A 100x50 picture in a 64x64 box goes through 90x45, 80x40 and 70x35 to 60x30 and is
        // placed at (2, 17).
        while (w > bw || h > bh) {
            w -= 10;
            h -= 10 * ratio;
        }
    } else {
        // The last step may overshoot the box by less than one step.
        while (w < bw && h < bh) {
            w += 10;
            h += 10 * ratio;
        }
    }

    const int width = qRound(w);
    const int height = qRound(h);
    // A picture far narrower than 10 pixels can shrink to nothing.
    if (width <= 0 || height <= 0)
        return {};
    return {qRound((box.width() - width) / 2.0), qRound((box.height() - height) / 2.0), width,
            height};
}

QImage loadPicture(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // Applies the orientation stored in the file, such as a camera's rotation.
    reader.setAutoTransform(true);
    return reader.read();
}

QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    // Lowercasing can make two format names equal.
    patterns.removeDuplicates();
    // "*" rather than "*.*": on Linux many files have no extension.
    return QStringLiteral("Bitmap-Dateien|*.bmp|Alle Bilder|") + patterns.join(u';')
           + QStringLiteral("|Alle Dateien|*");
}

std::optional<ChosenPicture> takePicture(const QString &file)
{
    if (file.isEmpty())
        return std::nullopt;
    QImage image = loadPicture(file);
    if (image.isNull())
        return std::nullopt;
    // The absolute path stays valid if the working directory changes later.
    return ChosenPicture{std::move(image), QFileInfo(file).absoluteFilePath()};
}
