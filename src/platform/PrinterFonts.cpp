#include "platform/PrinterFonts.h"

#include <QFontDatabase>
#include <QSet>

#include <cups/cups.h>

namespace platform {

namespace {

// Qt lists a family that several foundries make once for each, as
// "Family [Foundry]".
QString withoutFoundry(const QString& listed) {
    if (!listed.endsWith(u']'))
        return listed;
    const qsizetype bracket = listed.lastIndexOf(QLatin1String(" ["));
    return bracket > 0 ? listed.left(bracket) : listed;
}

} // namespace

QStringList familyNames(const QStringList& qtFamilies) {
    QStringList names;
    QSet<QString> seen;
    for (const QString& listed : qtFamilies) {
        const QString name = withoutFoundry(listed);
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        names.append(name);
    }
    return names;
}

std::optional<int> SystemPrinterFonts::fontCount() {
    // The destination Print prints on, asked of CUPS alone: the toolkit's printer
    // list would load its print plugin and ask for every queue at start-up.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return std::nullopt;
    cupsFreeDests(1, dest);
    m_families = familyNames(QFontDatabase::families());
    return int(m_families.size());
}

std::optional<QString> SystemPrinterFonts::fontName(int index) {
    if (index < 0 || index >= m_families.size())
        return std::nullopt;
    return m_families.at(index);
}

} // namespace platform
