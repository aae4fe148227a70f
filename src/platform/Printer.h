#pragma once

#include <QImage>

namespace platform {

// The system's default printer.
class Printer {
  public:
    virtual ~Printer() = default;
    // Prints one page with `image` at its own physical size (its pixels at 96
    // per inch), its top-left corner at the top-left of the printable area.
    // No dialog. Returns false when there is no default printer or the page
    // could not be painted or handed to it.
    virtual bool printImage(const QImage& image) = 0;
};

// Prints through Qt PrintSupport on the system's default destination (on CUPS:
// the one cupsGetDests marks default, which honours LPDEST, PRINTER, the
// lpoptions files and CUPS_SERVER), with its default settings.
//
// Qt hands the finished page to CUPS without reporting whether CUPS took it,
// so a queue that refuses the job after a successful painting is not seen.
class SystemPrinter : public Printer {
  public:
    bool printImage(const QImage& image) override;
};

} // namespace platform
