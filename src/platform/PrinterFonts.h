#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The default printer's fonts, asked for one at a time as start-up reads them.
class PrinterFonts {
  public:
    virtual ~PrinterFonts() = default;
    // How many fonts the default printer has; nullopt when there is no default
    // printer or it cannot tell.
    virtual std::optional<int> fontCount() = 0;
    // The name of font `index` (0 .. fontCount() - 1); nullopt when the printer
    // cannot tell.
    virtual std::optional<QString> fontName(int index) = 0;
};

// Each family of Qt's list once, by its own name, in the list's order: Qt lists
// a family that several foundries make once for each, as "Family [Foundry]",
// and the name alone finds it. Names that differ only in case are one family.
QStringList familyNames(const QStringList& qtFamilies);

// The system's default printer, the CUPS destination SystemPrinter prints on. A
// printer here prints with the installed font families, so those are its fonts
// (familyNames); without a default printer there are none.
class SystemPrinterFonts final : public PrinterFonts {
  public:
    std::optional<int> fontCount() override;
    std::optional<QString> fontName(int index) override;

  private:
    QStringList m_families;
};

} // namespace platform
