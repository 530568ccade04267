#pragma once

#include "printing/PageContract.h"

// Label sheets, filled column by column from the job's start position; the
// last row of a sheet stays empty.
class LabelRenderer : public PagedRenderer {
public:
    using PagedRenderer::PagedRenderer;

protected:
    int layoutPage(Canvas &canvas, int page, int first, bool draw) override;

private:
    void drawLabel(Canvas &canvas, const LabelGeometry &geometry, const TAdresse &address,
                   int column, int row);
};
