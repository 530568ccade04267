#pragma once

#include "printing/PageContract.h"

// One index card per address: every field with its name, the picture and
// the Info box. The paper the preview set up picks the small or large card.
class IndexCardRenderer : public SingleAddressRenderer {
public:
    using SingleAddressRenderer::SingleAddressRenderer;

protected:
    void drawAddress(Canvas &canvas, const TAdresse &address) override;

private:
    QString userFieldLabel(int index, int limit) const;
};
