#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// An address's picture: loading its file, the file dialog's filter and where
// it is drawn. Shared by the detail panel and the edit dialog.

// Where a picture of the given size is drawn in a box of the given size:
// shrunk or grown in steps of 10 pixels of width (ratio kept), rounded and
// centred in the box. Empty when nothing can be drawn.
QRect fitPicture(QSize picture, QSize box);

// Any format Qt reads; a missing or damaged file gives the null image.
QImage loadPicture(const QString &path);

// "Bitmap-Dateien|*.bmp" first, then every picture format Qt reads.
QString pictureFilter();

// A picture file the user chose, loaded.
struct ChosenPicture {
    QImage image;
    QString path; // absolute
};
// The chosen file loaded; nothing when it is not readable as a picture.
std::optional<ChosenPicture> takePicture(const QString &file);
