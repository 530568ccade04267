/*
 * Looks the job's kind up in the kinds table to pick its renderer; no job looks up code -1.
 */
#include "printing/PageRenderer.h"

#include "printing/EmptyPageRenderer.h"
#include "printing/PrintKinds.h"

std::unique_ptr<PageRenderer> createRenderer(const RenderContext &context)
{
    const PrintKinds::Kind *kind = PrintKinds::find(context.job ? context.job->kind : -1);
    if (!kind)
        return std::make_unique<EmptyPageRenderer>(context);
    return kind->renderer(context);
}
