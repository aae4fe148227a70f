#include "platform/Printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {
constexpr qreal imagePixelsPerInch = 96.0;
}

bool SystemPrinter::printImage(const QImage& image) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return false;

    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    // Qt's own default margins (10 pt) would move the picture inwards: put the
    // origin at the corner of the area the printer can print on.
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Keep the canvas's pixels exact: no lossy compression, no smoothing.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const qreal scale = printer.resolution() / imagePixelsPerInch;
    painter.drawImage(QRectF(0, 0, image.width() * scale, image.height() * scale), image);
    // Ending the painting ends the document and hands the page to the printer.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace platform
