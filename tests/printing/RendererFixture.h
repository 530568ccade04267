#pragma once

#include "data/AddressBook.h"
#include "printing/PageRenderer.h"
#include "printing/RecordingCanvas.h"

#include <QStringList>

#include <deque>

// A book, a sequence over all of it and a job, rendered on a recording
// canvas on a printable area of A4 size. Tests fill in the addresses that
// add() returns; the book is made of them for each renderer.
struct RendererFixture {
    std::deque<TAdresse> addresses;
    AddressBook book;
    AddressSequence sequence;
    TPrintJob job;
    PageState state;
    QStringList pageTexts;
    int width = 200;
    int height = 287;
    QStringList userFieldNames;
    QString stamp = QStringLiteral("Ausdruck vom 24.12.2026, 18:30");
    int sheetWidth = 210;
    int sheetHeight = 297;
    int offsetX = 5;
    int offsetY = 5;

    TAdresse &add(const QString &name)
    {
        TAdresse &a = addresses.emplace_back();
        a.set(fName, name);
        sequence.push_back({name, int(addresses.size()) - 1});
        return a;
    }

    std::unique_ptr<PageRenderer> renderer()
    {
        book.clear();
        for (const TAdresse &a : addresses)
            book.append(a);
        RenderContext context;
        context.job = &job;
        context.book = &book;
        context.sequence = &sequence;
        context.state = &state;
        context.width = width;
        context.height = height;
        context.userFieldNames = userFieldNames;
        context.stamp = stamp;
        context.sheetWidth = sheetWidth;
        context.sheetHeight = sheetHeight;
        context.offsetX = offsetX;
        context.offsetY = offsetY;
        context.showPageText = [this](const QString &t) { pageTexts << t; };
        return createRenderer(context);
    }

    // The counting pass, which leaves page 1 drawn on canvas.
    void count(Canvas &canvas)
    {
        state.counting = true;
        renderer()->render(canvas, PageRenderer::CountingPage);
    }

    void draw(Canvas &canvas, int page) { renderer()->render(canvas, page); }
};
