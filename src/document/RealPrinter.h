#pragma once

#include "document/Outside.h"

// Prints through Qt PrintSupport on the system's default destination (on CUPS:
// the one cupsGetDests marks default, which honours LPDEST, PRINTER, the
// lpoptions files and CUPS_SERVER), with its default settings.
//
// Qt hands the finished page to CUPS without reporting whether CUPS took it,
// so a queue that refuses the job after a successful painting is not seen.
class RealPrinter : public Printer {
  public:
    bool printImage(const QImage& image) override;
};
