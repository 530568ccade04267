/*
 * Paints the background, then the picture on top, asking fitPicture for the place at each paint so
 * that it follows the widget's size.
 */
#include "pictures/gui/PictureBox.h"

#include "pictures/PictureFile.h"

#include <QPainter>

// The image is kept by reference and must outlive the box.
PictureBox::PictureBox(const QImage &picture, const QColor &background, QWidget *parent)
    : QWidget(parent), m_picture(picture), m_background(background)
{
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (m_picture.isNull())
        return;
    const QRect target = fitPicture(m_picture.size(), size());
    if (target.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}
