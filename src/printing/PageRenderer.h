#pragma once

#include "printing/AddressSequence.h"
#include "printing/PrintJob.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class AddressBook;
class Canvas;

// The page state every renderer of one job shares with the preview.
struct PageState {
    int current = 1;
    int total = 0;
    bool counting = false;
    // firstAddress[p - 1]: 1-based position in the sequence of page p's first
    // address. Grows with the job, so long jobs print every page.
    std::vector<int> firstAddress;
    // The last label drawn, for the next start position.
    int lastLabelColumn = 0;
    int lastLabelRow = 0;
    // Lists with index letters: the letter current at the end of page p is
    // indexLetters[p - 1], a blank for none; filled by the counting pass.
    QString indexLetters;
};

// What a renderer reads besides the canvas.
struct RenderContext {
    const TPrintJob *job = nullptr;
    const AddressBook *book = nullptr;
    const AddressSequence *sequence = nullptr;
    PageState *state = nullptr;
    int width = 0;    // printable width W in mm
    int height = 0;   // printable height H in mm
    QStringList userFieldNames;   // index cards: the names of Feld1 … Feld8
    QString stamp;    // "Ausdruck vom …" of the preview, for list headings
    // The physical sheet and the offset of its printable area, whole mm.
    int sheetWidth = 0;
    int sheetHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    // The preview's page panel ("Seite  1 von 3", "Seite 2 von 5").
    std::function<void(const QString &)> showPageText;
};

class PageRenderer {
public:
    // The page number of the counting pass.
    static constexpr int CountingPage = 10000;

    explicit PageRenderer(RenderContext context) : m_context(std::move(context)) {}
    virtual ~PageRenderer() = default;

    // Page CountingPage with state->counting set: lay out every page, fill
    // the page table and total, then draw page 1. Otherwise draw page P.
    virtual void render(Canvas &canvas, int page) = 0;

    const RenderContext &context() const { return m_context; }

protected:
    RenderContext m_context;
};

// The renderer the kinds table names for the job's kind; a code of no kind
// draws one empty page.
std::unique_ptr<PageRenderer> createRenderer(const RenderContext &context);
