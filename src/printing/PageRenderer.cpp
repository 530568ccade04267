#include "printing/PageRenderer.h"

#include "printing/EmptyPageRenderer.h"
#include "printing/EnvelopeRenderer.h"
#include "printing/IndexCardRenderer.h"
#include "printing/LabelRenderer.h"

std::unique_ptr<PageRenderer> createRenderer(const RenderContext &context)
{
    const int kind = context.job ? context.job->kind : -1;
    switch (kind) {
    case PrintKind::Labels:
        return std::make_unique<LabelRenderer>(context);
    case PrintKind::Envelope:
        return std::make_unique<EnvelopeRenderer>(context);
    case PrintKind::IndexCardA4:
    case PrintKind::IndexCardA5:
        return std::make_unique<IndexCardRenderer>(context);
    default:
        return std::make_unique<EmptyPageRenderer>(context);
    }
}
