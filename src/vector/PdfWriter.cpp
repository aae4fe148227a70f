#include "vector/PdfWriter.h"

#include "vector/PainterReplay.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace vector {

namespace {

constexpr int PixelsPerInch = 96;
constexpr double PointsPerPixel = 72.0 / PixelsPerInch;

// The page sizes QPdfWriter writes are whole points, while a canvas pixel is 3/4
// of one: the page box is set to the canvas's exact size, cut from the bottom of
// the whole-point page whose top left the drawing starts at. The box is written
// over the one the writer wrote, in no more characters, so that the offsets the
// document's cross-reference table holds stay right.
bool fitPageBox(QByteArray& pdf, QSize canvas, QSizeF wholePoints) {
    const QByteArray key = "/MediaBox [";
    const qsizetype start = pdf.indexOf(key);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(']', start);
    if (end < 0)
        return false;
    const double width = canvas.width() * PointsPerPixel, height = canvas.height() * PointsPerPixel;
    QByteArray box = QByteArray::number(0) + ' ' +
                     QByteArray::number(wholePoints.height() - height, 'g', 10) + ' ' +
                     QByteArray::number(width, 'g', 10) + ' ' +
                     QByteArray::number(wholePoints.height(), 'g', 10);
    const qsizetype room = end - (start + key.size());
    if (box.size() > room)
        return false;
    box += QByteArray(room - box.size(), ' ');
    pdf.replace(start + key.size(), room, box);
    return true;
}

} // namespace

bool writePdf(const engine::Figures& figures, QSize canvasPixels, QIODevice& device) {
    if (canvasPixels.isEmpty())
        return false;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPageSize page(QSizeF(canvasPixels) * PointsPerPixel, QPageSize::Point, QString(),
                   QPageSize::ExactMatch);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PixelsPerInch);
        writer.setCreator(QStringLiteral("Veltrane"));
        if (!writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF())))
            return false;
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        paintFigures(figures, painter, canvasPixels, CanvasClip::ByDevice);
        if (!painter.end())
            return false;
    }
    if (!fitPageBox(pdf, canvasPixels, page.sizePoints()))
        return false;
    return device.write(pdf) == pdf.size();
}

} // namespace vector
