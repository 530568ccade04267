#pragma once

#include "printing/PageRenderer.h"

#include "data/Address.h"

#include <QString>
#include <QStringList>

// The passes every renderer shares: the counting pass that fills the page
// table, the drawing pass of one page, the preview's white page and its
// page texts.

// Renderers that fill each page with as many addresses as fit.
class PagedRenderer : public PageRenderer {
public:
    using PageRenderer::PageRenderer;
    void render(Canvas &canvas, int page) final;

protected:
    // Lays out the page from the 1-based sequence position first, drawing
    // only when draw is set; returns the position the next page starts at.
    virtual int layoutPage(Canvas &canvas, int page, int first, bool draw) = 0;
    // What the positions count: the addresses of the sequence, unless the
    // renderer prints entries of its own.
    virtual int itemCount() const;
};

// Renderers that print one address per page; they need no page table.
class SingleAddressRenderer : public PageRenderer {
public:
    using PageRenderer::PageRenderer;
    void render(Canvas &canvas, int page) final;

protected:
    virtual void drawAddress(Canvas &canvas, const TAdresse &address) = 0;
};

namespace PageContract {

// The state of the context, or a stand-in when the caller passed none.
PageState &state(const RenderContext &context);
int sequenceSize(const RenderContext &context);
// The address at the 1-based position of the sequence.
const TAdresse &address(const RenderContext &context, int position);

// "Titel Vorname Name", leaving out what is empty.
QString nameLine(const TAdresse &address);

// The line as printed into room units of width: unbroken when it fits,
// otherwise once after the last blank whose prefix (with the blank) is
// still narrower than room. A line without such a blank stays whole.
QStringList breakLine(Canvas &canvas, const QString &line, int room);

} // namespace PageContract
