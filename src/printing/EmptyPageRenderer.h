#pragma once

#include "printing/PageContract.h"

// One empty page, for the kinds whose renderer is still to come.
class EmptyPageRenderer : public PagedRenderer {
public:
    using PagedRenderer::PagedRenderer;

protected:
    int layoutPage(Canvas &, int, int, bool) override
    {
        return PageContract::sequenceSize(m_context) + 1;
    }
};
