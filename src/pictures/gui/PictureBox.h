#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The paint box of a picture page: the background, and the picture fitted
// into it (fitPicture). It draws the image it is given, owned by its page.
class PictureBox : public QWidget {
public:
    PictureBox(const QImage &picture, const QColor &background, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage &m_picture;
    QColor m_background;
};
