#pragma once

#include <QImage>
#include <QString>

// What a renderer draws on, in units of 0.1 mm. The origin is the top-left
// corner of the printable area, x grows to the right and y upwards, so a
// point d units below the top edge has y = -d. The printer, the preview and
// the tests each have their own canvas.
class Canvas {
public:
    virtual ~Canvas() = default;

    // height is the cell height (ascent + descent) in 0.1 mm.
    virtual void setFont(const QString &family, int height, bool bold = false,
                         bool underline = false) = 0;
    // Text colour and the opaque background behind text: black on white
    // normally, white on black for the index letters.
    virtual void setInverse(bool whiteOnBlack) = 0;
    // Text with its top-left corner at (x, y).
    virtual void text(int x, int y, const QString &text) = 0;
    // Width of the text in the current font.
    virtual int textWidth(const QString &text) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Outline only, (x1, y1) top-left, (x2, y2) bottom-right.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // White fill, no outline; the preview clears its page with it.
    virtual void fillWhite(int x1, int y1, int x2, int y2) = 0;
    // Silver fill, no outline: the strip behind the index register.
    virtual void fillSilver(int x1, int y1, int x2, int y2) = 0;
    // The image stretched into the rectangle.
    virtual void image(int x1, int y1, int x2, int y2, const QImage &image) = 0;
    // Text broken at word boundaries into the rectangle; "\n" breaks a line.
    virtual void wrappedText(int x1, int y1, int x2, int y2, const QString &text) = 0;
    // The preview's canvas fills its page white before a drawing pass.
    virtual bool isPreview() const { return false; }
};
