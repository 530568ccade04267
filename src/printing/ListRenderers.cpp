/*
 * Lays out the list and calendar pages line by line, in tenths of a millimetre with y negative
 * down the page. Each layoutPage starts at the 1-based position first, places entries until the
 * page is full and returns the first position it did not place, where the next page begins. It
 * runs with draw false to find the page starts and index letters, and again with draw true to
 * draw. Whatever moves y, a slot or position has to stay outside the draw branches, or the drawn
 * pages would no longer match the counted ones.
 */
#include "printing/ListRenderers.h"

#include "printing/Canvas.h"

#include <algorithm>

namespace {

const QString kArial = QStringLiteral("Arial");

// Margins and sizes as the layout section gives them, held to what a page
// can take: a hand-edited section must still give a page, and no product
// of them may overflow.
struct Bounds {
    int left, top, right, bottom, fontSize;
};

Bounds bounded(const ListLayout &l)
{
    // 2000 mm is 20000 in page units, which keeps the later products small. Margins may still
    // leave a negative height, and the page loops then place nothing.
    const auto mm = [](int v) { return std::clamp(v, 0, 2000); };
    return {mm(l.left), mm(l.top), mm(l.right), mm(l.bottom), std::clamp(l.fontSize, 0, 500)};
}

// Serves as font height too: 4 mm on "DIN A4", 3.3 mm on any other paper name. It must not be
// zero, as the page loops end only because it adds up and the slot counts divide by it.
int lineHeight(const TPrintJob &job)
{
    return job.paper == QLatin1String("DIN A4") ? 40 : 33;
}

QString heading(const RenderContext &context)
{
    return context.job->title + QStringLiteral(", ") + context.stamp;
}

// d counts down from the top edge and is negated for the canvas, as in rule and footer. The font
// stays at height 40, so the caller sets its own before further text.
void drawHeading(Canvas &canvas, const QString &family, int x, int d, const QString &text)
{
    canvas.setFont(family, 40);
    canvas.text(x, -d, text);
}

void rule(Canvas &canvas, int x1, int x2, int d)
{
    canvas.line(x1, -d, x2, -d);
}

// Writes in the font in force, so callers see to that beforehand.
void footer(Canvas &canvas, int x, int d, int page)
{
    canvas.text(x, -d, QStringLiteral("Seite ") + QString::number(page));
}

// The index letters of one page: the letter current when the page starts
// (the one the counting pass recorded at the end of the page before) and
// those met on it.
class IndexLetters {
public:
    IndexLetters(const PageState &state, int page)
    {
        // Page 3 reads entry 1, the letter in force at the end of page 2. On page 1, or without an
        // entry, m_has stays false and the first letter met counts as a change.
        if (page > 1 && page - 2 < state.indexLetters.size()) {
            m_current = state.indexLetters[page - 2];
            m_has = m_current != u' ';
        }
    }

    // Alters nothing, because a caller may still end the page after a true answer and leave the
    // letter to the next one.
    bool changes(QChar letter) const { return !m_has || letter != m_current; }

    void take(QChar letter)
    {
        if (changes(letter)) {
            m_current = letter;
            m_has = true;
            m_page.append(letter);
        } else if (m_page.isEmpty()) {
            // A page that goes on with the letter of the page before gets no new heading, but its
            // register still has to show that letter.
            m_page.append(letter);
        }
    }

    const QString &page() const { return m_page; }

    // The counting pass records the letter that the next page starts with.
    void endPage(PageState &state, int page, bool draw) const
    {
        // Pages may be drawn in another order than they were counted, and cutting the list here
        // would lose the letters of later pages.
        if (draw)
            return;
        // Page n owns entry n - 1, so after page 3 the list holds three letters. Cutting first
        // lets a page counted again replace its own entry.
        state.indexLetters.truncate(std::max(0, page - 1));
        // The blank stands for no letter so far; the constructor turns it back into m_has false.
        state.indexLetters.append(m_has ? m_current : QChar(u' '));
    }

private:
    QChar m_current;
    bool m_has = false;
    QString m_page;
};

// An empty text gives the null QChar, which callers take as no letter: no heading and no place in
// the register.
QChar indexLetter(const QString &listed)
{
    return listed.isEmpty() ? QChar() : listed[0].toUpper();
}

// The register on the right edge: a silver strip, and the page's letters
// white on black at their place in A–Z.
void drawRegister(Canvas &canvas, const RenderContext &context, const Bounds &b, int v,
                  const QString &family, int letterHeight, const QString &letters)
{
    const int usable = 10 * (context.height - b.top - b.bottom);
    // With a height of 297, margins of 10 and v at 40, usable is 2770 and step 2730 / 26 = 105, so
    // C (j = 2) stands 210 below top. The floor of 0 is for margins that leave no room.
    const int step = std::max(0, (usable - v) / 26);
    const int x = 10 * context.width - 50;
    const int top = 10 * b.top + v;
    canvas.fillSilver(x, -top, x + 44, -(top + std::max(0, usable - v)));
    canvas.setFont(family, letterHeight, true);
    canvas.setInverse(true);
    qsizetype next = 0;
    for (int j = 0; j < 26 && next < letters.size(); ++j) {
        const QChar c = letters[next];
        // No j can match a letter outside A–Z, and next would wait on it to the end, so the loop
        // stops at once.
        if (c < u'A' || c > u'Z')
            break;
        if (c.unicode() == u'A' + j) {
            canvas.text(x, -(top + j * step), QString(c));
            ++next;
        }
    }
    canvas.setInverse(false);
}

// The letter heading of the phone and user lists.
void drawLetter(Canvas &canvas, const QString &family, int height, int x, int d, QChar letter,
                int restore)
{
    // Font and inverse are canvas settings that would carry over into the entry below, so both are
    // put back, the font at height restore.
    canvas.setFont(family, height, true);
    canvas.setInverse(true);
    canvas.text(x, -d, u' ' + QString(letter) + u' ');
    canvas.setInverse(false);
    canvas.setFont(family, restore);
}

bool hasPhoneNumber(const TAdresse &a)
{
    return !a[fTelefon1].isEmpty() || !a[fTelefon2].isEmpty() || !a[fFax].isEmpty()
           || !a[fFax2].isEmpty();
}

} // namespace

// y is the place of the next line and u the height used up; a placed address adds the same to
// both, so u alone tells when the page is full. Past the last address the loop merely runs u up to
// the limit, and an empty sequence still gives a page with heading and footer.
int PhoneListRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    const TPrintJob &job = *m_context.job;
    const ListLayout &l = job.layout;
    const Bounds b = bounded(l);
    PageState &st = PageContract::state(m_context);
    const int size = PageContract::sequenceSize(m_context);
    const int v = lineHeight(job);
    const int x0 = 10 * b.left;
    const int xr = 10 * (m_context.width - b.left - b.right);
    const int usable = 10 * (m_context.height - b.top - b.bottom);
    const int bottom = 10 * (m_context.height - b.bottom);
    const bool letters = l.indexOnPage || l.indexNewPage;

    if (draw) {
        drawHeading(canvas, kArial, x0, 10 * b.top, heading(m_context));
        rule(canvas, x0, xr, 10 * b.top + 40);
        canvas.setFont(kArial, v);
    }
    const int x1 = (xr / 3) * 2;
    // The width depends on the font, so this comes after setFont. The counting pass writes no
    // numbers and does without it.
    const int numberX = draw ? x1 + canvas.textWidth(QStringLiteral("Telefon12")) : 0;
    IndexLetters index(st, page);
    int y = 10 * b.top + 40 + v;
    int u = 0;
    int position = first;
    // The room is tested before an address and not within it, so the number lines of one address
    // stay together on a page.
    while (u < usable - 4 * v) {
        if (position <= size) {
            // The search stops at size, so that address() is not asked for a position past the
            // sequence.
            while (position < size && !hasPhoneNumber(PageContract::address(m_context, position)))
                ++position;
            const TAdresse &a = PageContract::address(m_context, position);
            const QString name = ListLines::phoneName(a);
            const QChar letter = indexLetter(name);
            if (!letter.isNull()) {
                // u > 0 lets the first address of a page through in any case, or the page would
                // stay empty. A break comes before take(), so the letter stays unrecorded and the
                // next page opens with this address and its heading.
                if (letters && index.changes(letter)) {
                    // An address on a page of its own goes there even when
                    // its letter heading overruns the room.
                    if (u > 0 && (l.indexNewPage || y + 4 * v >= bottom))
                        break;
                    y += v;
                    if (draw)
                        drawLetter(canvas, kArial, 2 * v, x0, y, letter, v);
                    y += 2 * v;
                    u += 3 * v;
                }
                // Needed without letter headings too, since indexRight can be set on its own and
                // the register lives on these letters.
                index.take(letter);
            }
            if (draw)
                canvas.text(x0, -y, ListLines::dotLeader(canvas, name, x1 - x0));
            bool above = false;   // a number stands on the line already
            // An empty value takes no room; lower asks for a fresh line first. With Tel1., Handy
            // and Fax filled, Tel1. stands beside the name and the others on two lines below. At v
            // = 40 that adds 80 to y and u, and the end of the loop another 60.
            const auto number = [&](const char *label, const QString &value, bool lower) {
                if (value.isEmpty())
                    return;
                if (lower) {
                    y += v;
                    u += v;
                }
                if (draw) {
                    canvas.text(x1, -y, QLatin1String(label));
                    canvas.text(numberX, -y, value);
                }
                above = true;
            };
            const bool t1 = !a[fTelefon1].isEmpty();
            const bool t2 = !a[fTelefon2].isEmpty();
            number("Tel1.", a[fTelefon1], false);
            number("Tel2.", a[fTelefon2], t1);
            number("Handy", a[fHandy], t1 || t2);
            number("Fax", a[fFax], above);
            number("Fax2", a[fFax2], true);
            y += v;
            ++position;
        }
        u += v + v / 2;
        y += v / 2;
    }
    if (draw) {
        rule(canvas, x0, xr, bottom);
        canvas.setFont(kArial, v);
        footer(canvas, x0, bottom + 20, page);
        if (l.indexRight)
            drawRegister(canvas, m_context, b, v, kArial, v + 10, index.page());
    }
    index.endPage(st, page, draw);
    return position;
}

// The titles set the number of columns; fields and widths are matched to them by place. y and u
// work as in the phone list, but an address takes a single line, with two more for a letter
// heading. The letter comes from the first column, whatever field stands there.
int UserListRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    const TPrintJob &job = *m_context.job;
    const ListLayout &l = job.layout;
    const Bounds b = bounded(l);
    PageState &st = PageContract::state(m_context);
    const int size = PageContract::sequenceSize(m_context);

    const QStringList defaults = {QStringLiteral("Name"), QStringLiteral("Vorname"),
                                  QStringLiteral("Telefon1")};
    const QStringList &fields = l.fields.isEmpty() ? defaults : l.fields;
    const QStringList &titles = l.fieldNames.isEmpty() ? defaults : l.fieldNames;
    const QList<int> widths = l.fieldWidths.isEmpty() ? QList<int>{50, 50, 20} : l.fieldWidths;
    // No page shows more columns; a longer list is a hand-edited section.
    constexpr qsizetype kMaxColumns = 200;
    const int columns = int(std::min(titles.size(), kMaxColumns));

    // A font size of 8 gives lines and text 32 high; at 0 the paper decides.
    const int v = b.fontSize != 0 ? 4 * b.fontSize : lineHeight(job);
    const QString family = l.fontName.isEmpty() ? kArial : l.fontName;
    const int x0 = 10 * b.left;
    const int xr = 10 * (m_context.width - b.left - b.right);
    const int usable = 10 * (m_context.height - b.top - b.bottom);
    const int bottom = 10 * (m_context.height - b.bottom);
    const bool letters = l.indexOnPage || l.indexNewPage;
    const bool vertical = l.verticalLines;
    const int shift = vertical ? 3 : 0;

    // Column starts and rooms; a column without a width has none, and the
    // sum stops at what no page reaches.
    std::vector<int> xs, rooms;
    std::vector<ListLines::NamedField> columnFields;
    qint64 sum = 0;
    for (int k = 0; k < columns; ++k) {
        // With left at 10 and the default widths, the columns start at 100, 600 and 1100 and have
        // rooms of 500, 500 and 200. Vertical lines take 6 from each room, 3 of them for the shift
        // to the right.
        const int w = k < widths.size() ? std::clamp(widths[k], 0, 10000) : 0;
        xs.push_back(int(std::min<qint64>(x0 + 10 * sum, 1000000)));
        rooms.push_back(10 * w - (vertical ? 6 : 0));
        // The sum never shrinks, so the column starts never run backwards; the break at the page
        // edge relies on that.
        sum = std::min<qint64>(sum + w, 100000);
        // A title without a field keeps its column, with index -1 and an empty name.
        columnFields.push_back({k < fields.size() ? fieldIndex(fields[k]) : -1,
                                k < fields.size() ? fields[k] : QString()});
    }

    const int titleLine = 10 * b.top + v + 40;
    if (draw) {
        drawHeading(canvas, family, x0, 10 * b.top, heading(m_context));
        rule(canvas, x0, xr, 10 * b.top + 40);
        canvas.setFont(family, v);
        for (int k = 0; k < columns; ++k)
            canvas.text(xs[size_t(k)] + shift, -titleLine, titles[k]);
        rule(canvas, x0, xr, titleLine + v);
    }
    IndexLetters index(st, page);
    int y = titleLine + 2 * v;
    int u = 0;
    int position = first;
    // The title row makes the entries begin 2 * v lower than in the phone list, and the reserve is
    // larger by the same amount.
    while (u < usable - 6 * v) {
        if (position <= size) {
            const TAdresse &a = PageContract::address(m_context, position);
            const QChar letter =
                indexLetter(columns > 0 ? ListLines::valueOf(columnFields[0], a) : QString());
            // The row is written at y, or two lines lower when a letter heading comes first; y
            // then follows from line in both passes.
            int line = y;
            if (!letter.isNull()) {
                if (letters && index.changes(letter)) {
                    if (u > 0 && (l.indexNewPage || y + 4 * v >= bottom))
                        break;
                    if (draw)
                        drawLetter(canvas, family, v, x0, y + v, letter, v);
                    line = y + 2 * v;
                    u += 2 * v;
                }
                index.take(letter);
            }
            if (draw) {
                for (int k = 0; k < columns; ++k) {
                    if (xs[size_t(k)] >= 10 * m_context.width)
                        break;   // this column and those after it are off the page
                    const QString value = ListLines::valueOf(columnFields[size_t(k)], a);
                    canvas.text(xs[size_t(k)] + shift, -line,
                                ListLines::cellFit(canvas, value, rooms[size_t(k)]));
                }
            }
            y = line + v;
            ++position;
        }
        u += v + v / 2;
        // Tested after position and u have moved on, so the line is drawn only when another
        // address remains and u still allows one.
        if (draw && l.horizontalLines && position <= size && u < usable - 6 * v)
            rule(canvas, x0, xr, y + 2);
        y += v / 2;
    }
    if (draw) {
        if (vertical) {
            for (int x : xs)
                canvas.line(x, -(10 * b.top + 40), x, -bottom);
            canvas.line(xr, -(10 * b.top + 40), xr, -bottom);
        }
        rule(canvas, x0, xr, bottom);
        canvas.setFont(family, v);
        footer(canvas, x0, bottom + 20, page);
        if (l.indexRight)
            drawRegister(canvas, m_context, b, v, family, v, index.page());
    }
    index.endPage(st, page, draw);
    return position;
}

// Room is counted in slots of one line: a block takes its lines plus two, for the bold name and
// the blank after it. With a height of 297 and v at 40 there are 68 slots. Blocks of five lines
// start at 1, 8, 15 and so on; the one due at 64 would end at 70 and moves to the next page.
int AddressListRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    const TPrintJob &job = *m_context.job;
    const int size = PageContract::sequenceSize(m_context);
    const int v = lineHeight(job);
    const int right = 10 * m_context.width - 200;
    const int slotCount = (10 * m_context.height - 250) / v;
    if (draw) {
        drawHeading(canvas, kArial, 200, 80, heading(m_context));
        rule(canvas, 200, right, 120);
    }
    int y = 120 + v;
    int slot = 1;
    int position = first;
    while (position <= size && slot <= slotCount) {
        const TAdresse &a = PageContract::address(m_context, position);
        QStringList lines = ListLines::addressBlock(a, job.listZusatz);
        if (slot + lines.size() + 1 > slotCount) {
            if (slot > 1)
                break;
            // Too long for any page: on a page of its own, cut to fit.
            if (slotCount < 2) {
                // position moves on though nothing is placed, so that the counting pass can end.
                ++position;
                continue;
            }
            // The name, slotCount - 2 lines and the blank make up exactly slotCount.
            lines = lines.mid(0, slotCount - 2);
        }
        if (draw) {
            canvas.setFont(kArial, v, true);
            canvas.text(200, -y, a[fName] + u' ' + a[fVorname]);
        }
        y += v;
        if (draw) {
            rule(canvas, 200, right, y);
            canvas.setFont(kArial, v);
        }
        for (const QString &line : lines) {
            if (draw)
                canvas.text(200, -y, line);
            y += v;
        }
        y += v;
        slot += int(lines.size()) + 2;
        ++position;
    }
    if (draw) {
        // On a page without entries the heading's font would still be set.
        canvas.setFont(kArial, v);
        rule(canvas, 200, right, 10 * m_context.height - 100);
        footer(canvas, 200, 10 * m_context.height - 80, page);
    }
    return position;
}

// The parameter is moved into the base first, so the entries have to be built from m_context. Both
// passes count positions in this list and not in the sequence, which is why itemCount is
// overridden.
BirthdayListRenderer::BirthdayListRenderer(RenderContext context)
    : PagedRenderer(std::move(context))
    , m_entries(ListLines::birthdayEntries(m_context))
{
}

// month and haveMonth start afresh with each call, so a month that runs over a page end gets its
// heading again at the top of the next page.
int BirthdayListRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    constexpr int x0 = 150;
    constexpr int v = 33;
    static const int columns[] = {150, 400, 850, 1250};
    const int count = entryCount();
    const int slotCount = (10 * m_context.height - 400) / v;
    if (draw) {
        drawHeading(canvas, kArial, x0, 100, heading(m_context));
        rule(canvas, x0, 10 * m_context.width - 150, 140);
        canvas.setFont(kArial, v);
    }
    int y = 173;
    QString month;
    bool haveMonth = false;
    int position = first;
    for (int slot = 1; slot <= slotCount && position <= count; ++slot) {
        const ListLines::BirthdayEntry &e = m_entries[size_t(position - 1)];
        // A Geboren of "24.12.1960" gives "12", which monthName turns into "Dezember". A month
        // without a name gets no heading and takes no room.
        const QString m = e.born.mid(3, 2);
        if (!haveMonth || m != month) {
            month = m;
            haveMonth = true;
            const QString name = ListLines::monthName(m);
            if (!name.isEmpty()) {
                y += v;
                // A heading at the top of the page moves only y; a later one also uses up two
                // slots.
                if (slot != 1)
                    slot += 2;
                if (draw) {
                    canvas.setFont(kArial, v, true);
                    canvas.text(x0, -y, name);
                    canvas.setFont(kArial, v);
                }
                y += v;
            }
        }
        if (draw)
            for (qsizetype p = 0; p < e.parts.size() && p < 4; ++p)
                canvas.text(columns[p], -y, e.parts[p]);
        y += v;
        ++position;
    }
    if (draw) {
        rule(canvas, x0, 10 * m_context.width - 150, 10 * m_context.height - 150);
        footer(canvas, x0, 10 * m_context.height - 130, page);
    }
    return position;
}

// Fills the panels from left to right, each with its own y and slot, while position runs on across
// them. With a sheetWidth of 297, no offset and panels 800 wide, left is (2970 - 2400 - 4) / 2 =
// 283, the 4 being two gaps of 2. The panels then start at 283, 1085 and 1887.
int PocketCalendarRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    const TPrintJob &job = *m_context.job;
    const bool longer = job.kind == PrintKind::PocketLong;
    const int pw = longer ? 850 : 800;
    const int ph = longer ? 1400 : 1250;
    const int size = PageContract::sequenceSize(m_context);
    const int left = (10 * m_context.sheetWidth - 3 * pw - 4) / 2 - 10 * m_context.offsetX;
    const int top = (10 * m_context.sheetHeight - ph) / 2 - (10 * m_context.offsetY) / 2;
    constexpr int v = 28;
    // That makes 44 lines in a panel 1250 high and 50 in one of 1400.
    const int slotCount = ph / v;
    const auto printFields = ListLines::namedFields(job.printFields);
    if (draw) {
        drawHeading(canvas, kArial, left, 100,
                    job.title + QStringLiteral(", ") + QString::number(pw / 10)
                        + QStringLiteral(" mm x ") + QString::number((ph - 200) / 10)
                        + QStringLiteral(" mm ") + m_context.stamp);
        rule(canvas, left, 10 * m_context.width - left, 140);
    }
    int position = first;
    for (int j = 0; j < 3; ++j) {
        const int x = left + j * (pw + 2);
        if (draw)
            canvas.rectangle(x, -top, x + pw, -(top + ph));
        int y = top + 5;
        int slot = 1;
        while (slot <= slotCount && position <= size) {
            // One line more than a panel holds is asked for, so that an overlong entry still fails
            // the test below and is cut.
            QStringList lines = ListLines::calendarEntry(PageContract::address(m_context, position),
                                                         job.listZusatz, printFields,
                                                         slotCount + 1);
            // Only the text has to fit; the gap after it may fall past the last slot. The break
            // leaves the panel and not the page, so the same address is tried again at the top of
            // the next one.
            if (slot + lines.size() - 1 > slotCount) {
                if (slot > 1)
                    break;
                lines = lines.mid(0, slotCount);   // a panel of its own, cut to fit
            }
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (draw) {
                    canvas.setFont(kArial, v, i == 0);
                    canvas.text(x + 100, -y, lines[i]);
                }
                y += v;
            }
            // The gap is half a line in y but a whole slot in the count, so y does not get ahead
            // of the slots.
            y += 14;
            slot += int(lines.size()) + 1;
            ++position;
        }
    }
    if (draw) {
        // An entry of one line leaves the font bold, and a page without entries leaves the
        // heading's font.
        canvas.setFont(kArial, v);
        rule(canvas, left, 10 * m_context.width - left, 10 * m_context.height - 150);
        footer(canvas, left, 10 * m_context.height - 130, page);
    }
    return position;
}

// Fills columns as the pocket calendar fills panels, but with a full blank line after each entry.
// With a width of 148, e is 1280 and two columns start at 200 and 840.
int OrganiserRenderer::layoutPage(Canvas &canvas, int page, int first, bool draw)
{
    const TPrintJob &job = *m_context.job;
    const int columns = job.kind == PrintKind::Organiser2 ? 2 : 1;
    const int size = PageContract::sequenceSize(m_context);
    const int e = 10 * m_context.width - 200;
    constexpr int v = 32;
    const int slotCount = (10 * m_context.height - 250) / v;
    const auto printFields = ListLines::namedFields(job.printFields);
    if (draw) {
        drawHeading(canvas, kArial, 200, 80, heading(m_context));
        rule(canvas, 200, e, 120);
    }
    int position = first;
    for (int j = 0; j < columns; ++j) {
        const int x = (e * j) / columns + 200;
        int y = 152;
        int slot = 1;
        while (slot <= slotCount && position <= size) {
            QStringList lines = ListLines::calendarEntry(PageContract::address(m_context, position),
                                                         job.listZusatz, printFields,
                                                         std::max(0, slotCount) + 1);
            // Here the blank line has to fit as well: with 57 slots, an entry of six lines can
            // start at slot 51 at the latest.
            if (slot + lines.size() > slotCount) {
                if (slot > 1)
                    break;
                // A column of its own, cut to fit; none on a page too small.
                if (slotCount < 2) {
                    ++position;
                    continue;
                }
                lines = lines.mid(0, slotCount - 1);
            }
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (draw) {
                    canvas.setFont(kArial, v, i == 0);
                    canvas.text(x, -y, lines[i]);
                }
                y += v;
            }
            y += v;
            slot += int(lines.size()) + 1;
            ++position;
        }
    }
    if (draw) {
        canvas.setFont(kArial, v);
        rule(canvas, 200, e, 10 * m_context.height - 100);
        footer(canvas, 200, 10 * m_context.height - 80, page);
    }
    return position;
}
