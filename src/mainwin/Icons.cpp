#include "mainwin/Icons.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A small palette keeps the set consistent.
namespace Ink {
const QColor slate(0x2f, 0x3b, 0x45);
const QColor steel(0x55, 0x63, 0x6e);
const QColor grey(0x8a, 0x97, 0xa2);
const QColor light(0xd3, 0xda, 0xe0);
const QColor paper(0xff, 0xff, 0xff);
const QColor blue(0x2b, 0x7b, 0xd6);
const QColor darkBlue(0x1d, 0x5c, 0xa6);
const QColor skyBlue(0xa9, 0xd2, 0xf7);
const QColor green(0x35, 0x9b, 0x46);
const QColor red(0xd6, 0x3d, 0x2e);
const QColor amber(0xe8, 0xa3, 0x17);
const QColor note(0xff, 0xe0, 0x7a);
const QColor noteEdge(0xc9, 0x9a, 0x1c);
const QColor brown(0xa8, 0x6c, 0x3b);
} // namespace Ink

// Pictograms are designed on a 16 × 16 grid. Rectangles snap to whole
// pixels at every size, so edges stay crisp; round shapes are antialiased.
class Canvas {
public:
    Canvas(QPainter &painter, int size) : p(painter), s(size / 16.0)
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
    }

    QPainter &p;
    const double s;

    int px(double v) const { return qRound(v * s); }
    QRect snap(double x, double y, double w, double h) const
    {
        const int l = px(x), t = px(y);
        return QRect(l, t, std::max(1, px(x + w) - l), std::max(1, px(y + h) - t));
    }
    // Outline width in pixels: 1 at 16 and 24, thicker when larger.
    int edge() const { return std::max(1, int(s * 0.9 + 0.5)); }

    void fill(double x, double y, double w, double h, const QColor &color)
    {
        p.fillRect(snap(x, y, w, h), color);
    }
    void box(double x, double y, double w, double h, const QColor &border, const QColor &inside)
    {
        const QRect r = snap(x, y, w, h);
        const int e = edge();
        p.fillRect(r, border);
        p.fillRect(r.adjusted(e, e, -e, -e), inside);
    }
    void roundBox(double x, double y, double w, double h, double radius, const QColor &border,
                  const QColor &inside)
    {
        const QRectF r = snap(x, y, w, h);
        const double e = edge();
        const double rad = radius * s;
        p.setBrush(border);
        p.drawRoundedRect(r, rad, rad);
        p.setBrush(inside);
        p.drawRoundedRect(r.adjusted(e, e, -e, -e), std::max(0.0, rad - e), std::max(0.0, rad - e));
        p.setBrush(Qt::NoBrush);
    }
    void roundFill(double x, double y, double w, double h, double radius, const QColor &color)
    {
        p.setBrush(color);
        p.drawRoundedRect(QRectF(snap(x, y, w, h)), radius * s, radius * s);
        p.setBrush(Qt::NoBrush);
    }
    void disc(double cx, double cy, double r, const QColor &color)
    {
        p.setBrush(color);
        p.drawEllipse(QPointF(cx * s, cy * s), r * s, r * s);
        p.setBrush(Qt::NoBrush);
    }
    void ring(double cx, double cy, double r, double width, const QColor &color)
    {
        p.setPen(QPen(color, width * s));
        p.drawEllipse(QPointF(cx * s, cy * s), r * s, r * s);
        p.setPen(Qt::NoPen);
    }
    // Paths and polygons are given in grid units.
    void fillPath(const QPainterPath &path, const QColor &color)
    {
        p.save();
        p.scale(s, s);
        p.fillPath(path, color);
        p.restore();
    }
    void strokePath(const QPainterPath &path, const QColor &color, double width,
                    Qt::PenCapStyle cap = Qt::RoundCap)
    {
        p.save();
        p.scale(s, s);
        p.strokePath(path, QPen(color, width, Qt::SolidLine, cap, Qt::RoundJoin));
        p.restore();
    }
    void polygon(const QPolygonF &points, const QColor &color)
    {
        QPainterPath path;
        path.addPolygon(points);
        path.closeSubpath();
        fillPath(path, color);
    }
    // Short text lines on paper.
    void lines(double x, double y, const std::initializer_list<double> &widths, double step,
               const QColor &color)
    {
        for (double w : widths) {
            fill(x, y, w, 1, color);
            y += step;
        }
    }
};

using Drawing = std::function<void(Canvas &)>;

// --- shared parts ---------------------------------------------------------

void person(Canvas &c, double x, double y, double w, double h, const QColor &color)
{
    c.disc(x + w / 2, y + h * 0.27, w * 0.23, color);
    QPainterPath body;
    const double top = y + h * 0.58;
    body.moveTo(x, y + h);
    body.lineTo(x, top + h * 0.2);
    body.cubicTo(x, top, x + w * 0.25, top - h * 0.03, x + w / 2, top - h * 0.03);
    body.cubicTo(x + w * 0.75, top - h * 0.03, x + w, top, x + w, top + h * 0.2);
    body.lineTo(x + w, y + h);
    body.closeSubpath();
    c.fillPath(body, color);
}

void deskPhone(Canvas &c, const QColor &body)
{
    // Handset resting on the cradle.
    QPainterPath handset;
    handset.moveTo(3.2, 5.6);
    handset.cubicTo(3.6, 2.4, 12.4, 2.4, 12.8, 5.6);
    c.strokePath(handset, body, 2.2, Qt::FlatCap);
    c.roundFill(1.2, 4.6, 4.2, 2.6, 1.0, body);
    c.roundFill(10.6, 4.6, 4.2, 2.6, 1.0, body);
    // Base with its dial.
    QPainterPath base;
    base.moveTo(5.0, 7.6);
    base.lineTo(11.0, 7.6);
    base.lineTo(14.6, 14.6);
    base.lineTo(1.4, 14.6);
    base.closeSubpath();
    c.fillPath(base, body);
    c.ring(8, 11.3, 1.9, 1.1, Ink::paper);
}

void faxMachine(Canvas &c)
{
    c.box(4, 1, 8, 8, Ink::grey, Ink::paper);
    c.lines(5.5, 3, {5, 4, 5}, 2, Ink::grey);
    c.roundFill(1, 7, 14, 8, 1.2, Ink::steel);
    c.fill(3.5, 8.5, 9, 1, Ink::slate);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            c.fill(3 + col * 2, 11 + row * 2, 1, 1, Ink::light);
    c.fill(10.5, 11, 3, 3, Ink::skyBlue);
}

void envelope(Canvas &c, double y = 3)
{
    c.box(1, y, 14, 10, Ink::blue, Ink::paper);
    QPainterPath flap;
    flap.moveTo(1.8, y + 1.2);
    flap.lineTo(8, y + 6);
    flap.lineTo(14.2, y + 1.2);
    c.strokePath(flap, Ink::blue, 1.2);
}

void globe(Canvas &c)
{
    c.disc(8, 8, 6.8, Ink::blue);
    QPainterPath clip;
    clip.addEllipse(QPointF(8, 8), 6.8, 6.8);
    c.p.save();
    c.p.setClipPath(QTransform::fromScale(c.s, c.s).map(clip));
    const double w = 0.9;
    QPainterPath grid;
    grid.addEllipse(QPointF(8, 8), 2.9, 6.8);
    grid.moveTo(8, 1);
    grid.lineTo(8, 15);
    grid.moveTo(1, 8);
    grid.lineTo(15, 8);
    grid.moveTo(1, 4.6);
    grid.cubicTo(5, 5.6, 11, 5.6, 15, 4.6);
    grid.moveTo(1, 11.4);
    grid.cubicTo(5, 10.4, 11, 10.4, 15, 11.4);
    c.strokePath(grid, Ink::paper, w, Qt::FlatCap);
    c.p.restore();
}

void addressCard(Canvas &c)
{
    c.roundBox(0.5, 2.5, 13, 10, 1.2, Ink::steel, Ink::paper);
    c.roundFill(2, 4.5, 4.5, 6, 0.6, Ink::skyBlue);
    person(c, 2.5, 5, 3.5, 5.5, Ink::blue);
    c.lines(7.5, 5, {4.5, 4, 3}, 2, Ink::grey);
}

void badge(Canvas &c, const QColor &color, bool plus)
{
    c.disc(12, 12, 3.8, Ink::paper);
    c.disc(12, 12, 3.2, color);
    c.fill(10, 11.4, 4, 1.3, Ink::paper);
    if (plus)
        c.fill(11.35, 10, 1.3, 4, Ink::paper);
}

void pencil(Canvas &c, double tipX, double tipY)
{
    c.p.save();
    c.p.translate(tipX * c.s, tipY * c.s);
    c.p.rotate(-45);
    Canvas r(c.p, qRound(c.s * 16));
    r.polygon(QPolygonF({{0, 0}, {2.6, -1.5}, {2.6, 1.5}}), QColor(0xf1, 0xd5, 0xa8));
    r.polygon(QPolygonF({{0, 0}, {1.0, -0.58}, {1.0, 0.58}}), Ink::slate);
    QPainterPath body;
    body.addRect(2.6, -1.5, 6.0, 3.0);
    r.fillPath(body, Ink::amber);
    QPainterPath end;
    end.addRect(8.6, -1.5, 1.8, 3.0);
    r.fillPath(end, Ink::red);
    c.p.restore();
}

void page(Canvas &c, double x, double y, double w, double h, const QColor &border)
{
    // A sheet with its top right corner folded.
    const double f = 3;
    QPainterPath outline;
    outline.moveTo(x, y);
    outline.lineTo(x + w - f, y);
    outline.lineTo(x + w, y + f);
    outline.lineTo(x + w, y + h);
    outline.lineTo(x, y + h);
    outline.closeSubpath();
    const double e = c.edge() / c.s;
    c.fillPath(outline, border);
    QPainterPath inner;
    inner.moveTo(x + e, y + e);
    inner.lineTo(x + w - f - e * 0.4, y + e);
    inner.lineTo(x + w - e, y + f + e * 0.4);
    inner.lineTo(x + w - e, y + h - e);
    inner.lineTo(x + e, y + h - e);
    inner.closeSubpath();
    c.fillPath(inner, Ink::paper);
    c.polygon(QPolygonF({{x + w - f, y}, {x + w - f, y + f}, {x + w, y + f}}), border);
}

void star(Canvas &c, double cx, double cy, double r)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        points << QPointF(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    c.polygon(points, Ink::amber);
}

void check(Canvas &c, double x, double y, const QColor &color)
{
    QPainterPath tick;
    tick.moveTo(x, y + 1.3);
    tick.lineTo(x + 1.2, y + 2.5);
    tick.lineTo(x + 3.2, y);
    c.strokePath(tick, color, 1.3);
}

// --- the pictograms -------------------------------------------------------

void drawSave(Canvas &c)
{
    c.roundFill(1.5, 1.5, 13, 13, 1.2, Ink::blue);
    c.fill(4.5, 1.5, 7, 4.5, Ink::light);
    c.fill(9, 2.3, 1.5, 3, Ink::steel);
    c.fill(3.5, 8.5, 9, 6, Ink::paper);
    c.lines(5, 10.5, {6, 6}, 2, Ink::skyBlue);
}

void drawPrint(Canvas &c)
{
    c.box(4, 1, 8, 6, Ink::grey, Ink::paper);
    c.roundFill(1, 5.5, 14, 6.5, 1.2, Ink::steel);
    c.fill(11.5, 7, 1.5, 1.5, Ink::green);
    c.box(3.5, 9.5, 9, 5.5, Ink::grey, Ink::paper);
    c.lines(5, 11.5, {6, 4}, 1.8, Ink::grey);
}

void drawClipboard(Canvas &c)
{
    c.roundFill(2, 2.5, 12, 13, 1.2, Ink::brown);
    c.fill(3.5, 4.5, 9, 9.5, Ink::paper);
    c.lines(5, 7, {6, 5, 6}, 2, Ink::grey);
    c.roundFill(5, 1, 6, 3, 0.8, Ink::slate);
}

void drawFind(Canvas &c)
{
    c.disc(6.5, 6.5, 4.6, Ink::skyBlue);
    c.ring(6.5, 6.5, 4.6, 1.8, Ink::slate);
    QPainterPath handle;
    handle.moveTo(10.2, 10.2);
    handle.lineTo(14.2, 14.2);
    c.strokePath(handle, Ink::slate, 2.8);
}

void drawFilter(Canvas &c)
{
    c.polygon(QPolygonF({{1.5, 2}, {14.5, 2}, {9.5, 8.2}, {9.5, 13.4}, {6.5, 15}, {6.5, 8.2}}),
              Ink::blue);
    c.fill(1.5, 2, 13, 1.5, Ink::darkBlue);
}

void drawSelect(Canvas &c)
{
    // Marked addresses are red in the name list.
    for (int i = 0; i < 3; ++i) {
        const double y = 2 + i * 4.5;
        if (i != 1)
            check(c, 1, y, Ink::red);
        c.fill(6, y + 0.8, 9, 1.4, i == 1 ? Ink::grey : Ink::slate);
    }
}

void drawCd(Canvas &c)
{
    c.disc(8, 8, 7, Ink::light);
    const QRectF r(1 * c.s, 1 * c.s, 14 * c.s, 14 * c.s);
    c.p.setBrush(Ink::skyBlue);
    c.p.drawPie(r, 35 * 16, 55 * 16);
    c.p.setBrush(QColor(0xfb, 0xe3, 0xa0));
    c.p.drawPie(r, 215 * 16, 55 * 16);
    c.p.setBrush(Qt::NoBrush);
    c.ring(8, 8, 6.6, 0.8, Ink::grey);
    c.disc(8, 8, 2.4, Ink::paper);
    c.ring(8, 8, 2.4, 0.8, Ink::grey);
    c.disc(8, 8, 0.9, Ink::grey);
}

void drawWord(Canvas &c)
{
    page(c, 5, 1, 10, 14, Ink::steel);
    c.lines(7, 6, {6, 6, 6, 4}, 2, Ink::grey);
    c.fill(0.5, 7.2, 5, 1.8, Ink::blue);
    c.polygon(QPolygonF({{5, 4.6}, {9, 8.1}, {5, 11.6}}), Ink::blue);
}

void drawNewLetter(Canvas &c)
{
    page(c, 2, 1, 11, 14, Ink::steel);
    c.lines(4, 5, {5, 7, 7, 4}, 2, Ink::grey);
    star(c, 12, 12, 3.8);
}

void drawSerialLetter(Canvas &c)
{
    page(c, 1, 1, 9, 11, Ink::grey);
    page(c, 3.5, 2.5, 9, 11, Ink::grey);
    page(c, 6, 4, 9, 11.5, Ink::steel);
    c.lines(7.5, 8, {5, 5, 3}, 2, Ink::blue);
}

void drawProgram(Canvas &c)
{
    // Address book: blue cover with rings, an address label and index tabs.
    c.fill(13.4, 3, 1.9, 2.6, Ink::amber);
    c.fill(13.4, 6.4, 1.9, 2.6, Ink::green);
    c.fill(13.4, 9.8, 1.9, 2.6, Ink::red);
    c.roundFill(2.5, 0.8, 11.5, 14.4, 1.2, Ink::blue);
    c.fill(2.5, 0.8, 2.4, 14.4, Ink::darkBlue);
    for (int i = 0; i < 3; ++i)
        c.roundFill(1, 3 + i * 4, 3, 1.5, 0.7, Ink::light);
    c.roundFill(6.2, 3.6, 6.4, 7.6, 0.8, Ink::paper);
    person(c, 7.6, 4.6, 3.6, 5.6, Ink::blue);
}

const QHash<QString, Drawing> &tagDrawings()
{
    static const QHash<QString, Drawing> drawings{
        {QStringLiteral("pers"), [](Canvas &c) { person(c, 2.5, 1.5, 11, 13.5, Ink::blue); }},
        {QStringLiteral("kom"), [](Canvas &c) { deskPhone(c, Ink::slate); }},
        {QStringLiteral("fax"), faxMachine},
        {QStringLiteral("ha"),
         [](Canvas &c) {
             c.roundFill(4, 0.5, 8, 15, 1.6, Ink::slate);
             c.fill(5.2, 2.2, 5.6, 8.8, Ink::skyBlue);
             c.disc(8, 13, 0.9, Ink::light);
         }},
        {QStringLiteral("email"), [](Canvas &c) { envelope(c); }},
        {QStringLiteral("inter"), globe},
        {QStringLiteral("feld"),
         [](Canvas &c) {
             c.box(0.5, 3.5, 15, 9, Ink::steel, Ink::paper);
             c.fill(2.5, 7.5, 6, 1.3, Ink::slate);
             c.fill(10.2, 5.5, 1.2, 5, Ink::blue);
             c.fill(9.4, 5.5, 2.8, 1, Ink::blue);
             c.fill(9.4, 9.5, 2.8, 1, Ink::blue);
         }},
        {QStringLiteral("sw"),
         [](Canvas &c) {
             c.disc(4.6, 8, 3.8, Ink::amber);
             c.disc(3.8, 8, 1.3, Ink::paper);
             c.fill(7.5, 7, 8, 2.2, Ink::amber);
             c.fill(11.5, 9, 1.5, 2.6, Ink::amber);
             c.fill(13.8, 9, 1.5, 1.8, Ink::amber);
         }},
        {QStringLiteral("info"),
         [](Canvas &c) {
             c.box(2.5, 1, 11, 14, Ink::noteEdge, Ink::note);
             c.lines(4.5, 4, {7, 7, 7, 4}, 2.5, Ink::steel);
         }},
    };
    return drawings;
}

const QList<QPair<QString, Drawing>> &toolbarDrawings()
{
    static const QList<QPair<QString, Drawing>> drawings{
        {QStringLiteral("bnSave"), drawSave},
        {QStringLiteral("bnPrint"), drawPrint},
        {QStringLiteral("bnDial"), [](Canvas &c) { deskPhone(c, Ink::green); }},
        {QStringLiteral("bnMail"),
         [](Canvas &c) {
             envelope(c, 1.5);
             pencil(c, 8.2, 15.2);
         }},
        {QStringLiteral("bnInternet"), globe},
        {QStringLiteral("bnAdd"),
         [](Canvas &c) {
             addressCard(c);
             badge(c, Ink::green, true);
         }},
        {QStringLiteral("bnMin"),
         [](Canvas &c) {
             addressCard(c);
             badge(c, Ink::red, false);
         }},
        {QStringLiteral("bnEdit"),
         [](Canvas &c) {
             addressCard(c);
             pencil(c, 7.8, 15.2);
         }},
        {QStringLiteral("bnWord"), drawWord},
        {QStringLiteral("bnCDAdress"), drawCd},
        {QStringLiteral("bnSelect"), drawSelect},
        {QStringLiteral("bnFind"), drawFind},
        {QStringLiteral("bnClipCopy"), drawClipboard},
        {QStringLiteral("bnFilter"), drawFilter},
        {QStringLiteral("bnNewLetter"), drawNewLetter},
        {QStringLiteral("bnSerBrief"), drawSerialLetter},
        {QStringLiteral("bnFax"), faxMachine},
    };
    return drawings;
}

QPixmap render(const Drawing &draw, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Canvas canvas(painter, size);
    draw(canvas);
    return pixmap;
}

// Disabled buttons show a pale grey copy.
QPixmap disabled(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = 96 + qGray(line[x]) * 5 / 8;
            line[x] = qRgba(g, g, g, qAlpha(line[x]) * 9 / 20);
        }
    }
    return QPixmap::fromImage(image);
}

QIcon makeIcon(const Drawing &draw, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        const QPixmap pixmap = render(draw, size);
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(disabled(pixmap), QIcon::Disabled);
    }
    return icon;
}

constexpr std::initializer_list<int> kButtonSizes{16, 20, 24, 32, 40, 48};

} // namespace

namespace Icons {

QIcon tagIcon(const QString &tag)
{
    static QHash<QString, QIcon> cache;
    const auto drawing = tagDrawings().constFind(tag);
    if (drawing == tagDrawings().constEnd())
        return {};
    auto it = cache.find(tag);
    if (it == cache.end())
        it = cache.insert(tag, makeIcon(*drawing, kButtonSizes));
    return *it;
}

QIcon toolbarIcon(const QString &buttonName)
{
    static QHash<QString, QIcon> cache;
    if (const auto it = cache.constFind(buttonName); it != cache.constEnd())
        return *it;
    for (const auto &[name, drawing] : toolbarDrawings()) {
        if (name == buttonName)
            return *cache.insert(name, makeIcon(drawing, kButtonSizes));
    }
    return {};
}

QStringList toolbarButtonNames()
{
    QStringList names;
    for (const auto &entry : toolbarDrawings())
        names << entry.first;
    return names;
}

QIcon programIcon()
{
    static const QIcon icon = makeIcon(drawProgram, {16, 24, 32, 48, 64, 128, 256});
    return icon;
}

} // namespace Icons
