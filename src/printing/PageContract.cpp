/*
 * Drives a print job page by page and gives the renderers their way to the sequence, the book and
 * the page state. The first render() of a job finds counting set, works out the number of pages
 * and draws page 1; later calls draw the page asked for. What the counting found is kept in the
 * context's state, so the pages can be drawn in any order.
 */
#include "printing/PageContract.h"

#include "data/AddressBook.h"
#include "printing/Canvas.h"

namespace PageContract {

// Contexts without a state share one spare object, so callers need no test for null.
PageState &state(const RenderContext &context)
{
    static PageState spare;
    return context.state ? *context.state : spare;
}

int sequenceSize(const RenderContext &context)
{
    return context.sequence ? int(context.sequence->size()) : 0;
}

// Positions count from 1. Nothing is checked here: sequence and book must be set, and position
// must lie within 1 and sequenceSize().
const TAdresse &address(const RenderContext &context, int position)
{
    const SequenceEntry &entry = (*context.sequence)[size_t(position - 1)];
    return context.book->records()[size_t(entry.record)];
}

// Built from the back, so that an empty Titel or Vorname leaves no blank in front.
QString nameLine(const TAdresse &address)
{
    QString line = address[fName];
    if (!address[fVorname].isEmpty())
        line = address[fVorname] + u' ' + line;
    if (!address[fTitel].isEmpty())
        line = address[fTitel] + u' ' + line;
    return line;
}

// Searches from the right, so the first part is as long as the room allows and keeps its blank:
// "Haus am See" may become "Haus am " and "See". Without a fitting blank the line stays whole, and
// the second part is not measured. The font has to be set before.
QStringList breakLine(Canvas &canvas, const QString &line, int room)
{
    if (canvas.textWidth(line) <= room)
        return {line};
    for (qsizetype k = line.size(); k >= 1; --k) {
        if (line[k - 1] == u' ' && canvas.textWidth(line.left(k)) < room)
            return {line.left(k), line.mid(k)};
    }
    return {line};
}

} // namespace PageContract

namespace {

void showText(const RenderContext &context, const QString &text)
{
    if (context.showPageText)
        context.showPageText(text);
}

QString countingText(int pages)
{
    return QStringLiteral("Seite  1 von ") + QString::number(pages);
}

// A new job has drawn no label yet. The state outlives the job, and an
// empty job must not hand on another job's last label (perhaps of another
// sheet) as its own.
void beginJob(PageState &st)
{
    st.firstAddress.clear();
    st.indexLetters.clear();
    st.lastLabelColumn = 0;
    st.lastLabelRow = 0;
}

// Has to run before the layout, which the white ground would cover.
void beginPage(const RenderContext &context, Canvas &canvas)
{
    if (canvas.isPreview())
        canvas.fillWhite(0, 0, 10 * context.width, -10 * context.height);
}

void endPage(const RenderContext &context, Canvas &canvas, int page)
{
    if (canvas.isPreview())
        showText(context, QStringLiteral("Seite ") + QString::number(page)
                              + QStringLiteral(" von ")
                              + QString::number(PageContract::state(context).total));
}

} // namespace

int PagedRenderer::itemCount() const
{
    return PageContract::sequenceSize(m_context);
}

void PagedRenderer::render(Canvas &canvas, int page)
{
    PageState &st = PageContract::state(m_context);
    const int size = itemCount();
    if (st.counting) {
        beginJob(st);
        int position = 1;
        int pages = 0;
        for (;;) {
            // Entry n - 1 is the start of page n, read back when that page is drawn.
            st.firstAddress.push_back(position);
            ++pages;
            showText(m_context, countingText(pages));
            const int next = layoutPage(canvas, pages, position, false);
            // An empty sequence ends here too, with next at 1 and size at 0, and keeps its one
            // page.
            if (next > size)
                break;
            // A sheet without room would never end the job; page 1 may
            // be empty only through its start position.
            if (next == position && pages > 1) {
                // Both go back together, since total has to match the number of recorded starts.
                st.firstAddress.pop_back();
                --pages;
                break;
            }
            position = next;
        }
        st.total = pages;
        st.current = 1;
        st.counting = false;
        page = 1;
    }
    beginPage(m_context, canvas);
    if (page >= 1 && page <= st.total && size_t(page) <= st.firstAddress.size())
        layoutPage(canvas, page, st.firstAddress[size_t(page - 1)], true);
    endPage(m_context, canvas, page);
}

// With one address a page the page number is the position, so counting needs no trial layout.
void SingleAddressRenderer::render(Canvas &canvas, int page)
{
    PageState &st = PageContract::state(m_context);
    const int size = PageContract::sequenceSize(m_context);
    if (st.counting) {
        beginJob(st);
        st.total = size;
        st.current = 1;
        st.counting = false;
        showText(m_context, countingText(size));
        page = 1;
    }
    beginPage(m_context, canvas);
    if (page >= 1 && page <= size)
        drawAddress(canvas, PageContract::address(m_context, page));
    endPage(m_context, canvas, page);
}
