#include "platform/Printer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {

namespace {

constexpr qreal ImagePixelsPerInch = 96.0;
constexpr int PageDotsPerInch = 1200;

struct FreeDestination {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct FreeDestinationInfo {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using Destination = std::unique_ptr<cups_dest_t, FreeDestination>;
using DestinationInfo = std::unique_ptr<cups_dinfo_t, FreeDestinationInfo>;

bool succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

// What the server said of the destination when it was looked up: whether it
// takes jobs and is not stopped. An attribute the server left out does not
// count against it; the job's creation tells then.
bool readyForJobs(const cups_dest_t& dest) {
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
    return (!accepting || std::strcmp(accepting, "true") == 0) &&
           (!state || std::atoi(state) != IPP_PSTATE_STOPPED);
}

// The paper the page goes on: the one chosen for this printer in the lpoptions
// files, else the printer's default; CUPS gives its size and printable area in
// hundredths of a millimetre.
std::optional<cups_size_t> defaultPaper(cups_dest_t* dest, cups_dinfo_t* info) {
    const char* media = cupsGetOption("media", dest->num_options, dest->options);
    if (!media) {
        ipp_attribute_t* printerDefault =
            cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media");
        media = printerDefault ? ippGetString(printerDefault, 0, nullptr) : nullptr;
    }
    cups_size_t paper{};
    if (!media ||
        !cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, media, CUPS_MEDIA_FLAGS_DEFAULT,
                                &paper) ||
        paper.width <= 0 || paper.length <= 0)
        return std::nullopt;
    return paper;
}

QPageLayout pageLayout(const cups_size_t& paper) {
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    return QPageLayout(QPageSize(QSizeF(mm(paper.width), mm(paper.length)), QPageSize::Millimeter),
                       QPageLayout::Portrait,
                       QMarginsF(mm(paper.left), mm(paper.top), mm(paper.right), mm(paper.bottom)),
                       QPageLayout::Millimeter);
}

// The page as a PDF at the printer's resolution: the canvas at its own size,
// its corner at the corner of the printable area, clipped to it; empty when it
// could not be made.
QByteArray pagePdf(const CanvasPage& canvas, const QPageLayout& page, const QString& title) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Veltrane"));
    writer.setResolution(PageDotsPerInch);
    if (!writer.setPageLayout(page))
        return QByteArray();
    QPainter painter;
    if (!painter.begin(&writer))
        return QByteArray();
    // Keep a picture's pixels exact: no lossy compression, no smoothing.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const qreal scale = PageDotsPerInch / ImagePixelsPerInch;
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(0, 0), canvas.pixels));
    canvas.paint(painter);
    if (!painter.end())
        return QByteArray();
    return pdf;
}

// Creates the job on `paper`, sends the document and closes it; a job the
// printer took only in part is cancelled.
bool submit(cups_dest_t* dest, cups_dinfo_t* info, const cups_size_t& paper,
            const QByteArray& title, const QByteArray& pdf) {
    cups_option_t* options = nullptr;
    const int optionCount = cupsAddOption("media", paper.media, 0, &options);
    int job = 0;
    const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &job,
                                                   title.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (!succeeded(created) || job <= 0)
        return false;
    const bool started =
        cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, job, title.constData(),
                              CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    const bool written =
        started && cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                        std::size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
    // A started document is finished whatever the writing did: that ends the request.
    const bool finished =
        started && succeeded(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info));
    if (written && finished)
        return true;
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, job);
    return false;
}

} // namespace

bool SystemPrinter::printPage(const CanvasPage& canvas, const QString& title) {
    const Destination dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest || !readyForJobs(*dest))
        return false;
    const DestinationInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return false;
    const std::optional<cups_size_t> paper = defaultPaper(dest.get(), info.get());
    if (!paper)
        return false;
    const QByteArray pdf = pagePdf(canvas, pageLayout(*paper), title);
    return !pdf.isEmpty() && submit(dest.get(), info.get(), *paper, title.toUtf8(), pdf);
}

} // namespace platform
