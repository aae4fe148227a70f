#pragma once

#include "platform/PrinterFonts.h"

// A default printer for start-up tests: no printer (no count), a printer with the
// given names, or one that fails when asked for the name at `failAt`.
struct ScriptedPrinterFonts : platform::PrinterFonts {
    std::optional<int> count;
    QStringList names;
    int failAt = -1;

    static ScriptedPrinterFonts none() { return {}; }
    static ScriptedPrinterFonts with(const QStringList& names) {
        ScriptedPrinterFonts p;
        p.count = int(names.size());
        p.names = names;
        return p;
    }
    std::optional<int> fontCount() override { return count; }
    std::optional<QString> fontName(int index) override {
        if (index == failAt || index < 0 || index >= names.size())
            return std::nullopt;
        return names.at(index);
    }
};
