#pragma once

// How the printing benchmarks draw a whole printout: the counting pass, then
// every further page, on the recording canvas or into a PDF file with one
// canvas per page as the print dialog prints.
#include "printing/PageRenderer.h"
#include "printing/PainterCanvas.h"
#include "printing/RecordingCanvas.h"

#include <QPainter>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <functional>

// The render context of the benchmark's job for a page of that size in mm.
using ContextFor = std::function<RenderContext(PageState &state, int widthMM, int heightMM)>;

// Every page on the recording canvas; the number of pages.
inline int drawRecorded(const ContextFor &contextFor)
{
    PageState state;
    const auto renderer = createRenderer(contextFor(state, 200, 287));
    RecordingCanvas canvas;
    state.counting = true;
    renderer->render(canvas, PageRenderer::CountingPage);
    for (int p = 2; p <= state.total; ++p) {
        canvas.clear();
        renderer->render(canvas, p);
    }
    benchmark::DoNotOptimize(canvas.calls().size());
    return state.total;
}

// Every page into the PDF file at path; the number of pages.
inline int drawIntoPdf(const QString &path, const ContextFor &contextFor)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path);
    QPainter painter(&printer);
    const QRectF area(0, 0, printer.width(), printer.height());
    PageState state;
    const auto renderer = createRenderer(contextFor(state, printer.widthMM(), printer.heightMM()));
    {
        PainterCanvas canvas(painter, area, printer.widthMM(), printer.heightMM());
        state.counting = true;
        renderer->render(canvas, PageRenderer::CountingPage);
    }
    for (int p = 2; p <= state.total; ++p) {
        printer.newPage();
        PainterCanvas canvas(painter, area, printer.widthMM(), printer.heightMM());
        renderer->render(canvas, p);
    }
    painter.end();
    return state.total;
}

inline void reportPages(benchmark::State &bench, int pages)
{
    bench.counters["pages"] = pages;
    bench.counters["pages/s"] =
        benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
