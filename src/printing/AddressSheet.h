#pragma once

#include "data/Address.h"

#include <QDate>

#include <functional>

class Canvas;

// The data sheet of one address, printed at once: the address block, the
// numbers, the user fields and Info, on as many sheets as it takes.
namespace AddressSheet {

// W × H: the printable size in mm. newSheet ends the sheet and starts the
// next one on the same canvas.
void draw(Canvas &canvas, const TAdresse &address, int width, int height, const QDate &today,
          const std::function<void()> &newSheet);

// "ddd, dd.mm.yyyy" with the German short day name.
QString dateText(const QDate &date);

} // namespace AddressSheet
