#pragma once

#include "printing/PageContract.h"

// One envelope per address: the sender block from the top left, the
// receiver block placed from the bottom right.
class EnvelopeRenderer : public SingleAddressRenderer {
public:
    using SingleAddressRenderer::SingleAddressRenderer;

    // The extra line with every "<feld1>" … "<feld8>" (any case) replaced.
    static QString expandUserFields(const QString &line, const TAdresse &address);

protected:
    void drawAddress(Canvas &canvas, const TAdresse &address) override;
};
