#include "platform/PrinterFonts.h"

#include <QFontDatabase>
#include <QPrinterInfo>

namespace platform {

std::optional<int> SystemPrinterFonts::fontCount() {
    if (QPrinterInfo::defaultPrinter().isNull())
        return std::nullopt;
    m_families = QFontDatabase::families();
    return int(m_families.size());
}

std::optional<QString> SystemPrinterFonts::fontName(int index) {
    if (index < 0 || index >= m_families.size())
        return std::nullopt;
    return m_families.at(index);
}

} // namespace platform
