#pragma once

#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>

namespace platform {

// What a printed page shows: a canvas of `pixels`, which `paint` draws on a
// painter whose transform maps one canvas pixel, at the device's own resolution.
struct CanvasPage {
    QSize pixels;
    std::function<void(QPainter&)> paint;
};

// The system's default printer.
class Printer {
  public:
    virtual ~Printer() = default;
    // Prints one page with the canvas at its own physical size (its pixels at 96
    // per inch), its top-left corner at the top-left of the printable area, as
    // a job called `title`. No dialog. Returns false when there is no default
    // printer, when it is stopped or refuses jobs, or when the page could not
    // be made or handed to it.
    virtual bool printPage(const CanvasPage& page, const QString& title) = 0;
};

// Prints through CUPS on its default destination (the one that honours LPDEST,
// PRINTER, the lpoptions files and CUPS_SERVER), on its default paper with its
// default settings: the page goes as a PDF, made by Qt, in a job the printer
// must have taken when printImage returns true. The job is checked, not
// followed: a page that fails later in the printer's own queue is not seen.
class SystemPrinter : public Printer {
  public:
    bool printPage(const CanvasPage& page, const QString& title) override;
};

} // namespace platform
