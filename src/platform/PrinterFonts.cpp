#include "platform/PrinterFonts.h"

#include <QFontDatabase>
#include <QPrinterInfo>
#include <QSet>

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
    if (QPrinterInfo::defaultPrinter().isNull())
        return std::nullopt;
    m_families = familyNames(QFontDatabase::families());
    return int(m_families.size());
}

std::optional<QString> SystemPrinterFonts::fontName(int index) {
    if (index < 0 || index >= m_families.size())
        return std::nullopt;
    return m_families.at(index);
}

} // namespace platform
