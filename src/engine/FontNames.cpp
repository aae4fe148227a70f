#include "engine/FontNames.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace engine {

namespace {

// Installed families to draw each fallback name with, best first. Qt takes the
// first one present.
QStringList substitutesFor(int fallbackIndex) {
    static const QStringList proportionalGothic{"IPAPGothic",   "Noto Sans CJK JP",
                                                "IPAGothic",    "VL PGothic",
                                                "TakaoPGothic", "Droid Sans Fallback"};
    static const QStringList proportionalMincho{"IPAPMincho", "Noto Serif CJK JP",
                                                "IPAMincho",  "TakaoPMincho",
                                                "IPAPGothic", "Noto Sans CJK JP"};
    static const QStringList fixedGothic{
        "IPAGothic",   "Noto Sans Mono CJK JP", "IPAPGothic",         "VL Gothic",
        "TakaoGothic", "Noto Sans CJK JP",      "Droid Sans Fallback"};
    static const QStringList fixedMincho{"IPAMincho",   "IPAPMincho", "Noto Serif CJK JP",
                                         "TakaoMincho", "IPAGothic",  "Noto Sans Mono CJK JP"};
    switch (fallbackIndex) {
    case 0:
        return proportionalGothic;
    case 1:
        return proportionalMincho;
    case 2:
        return fixedGothic;
    default:
        return fixedMincho;
    }
}

} // namespace

void installFallbackFontSubstitutions() {
    for (int i = 0; i < int(FallbackFontNames.size()); ++i)
        QFont::insertSubstitutions(FallbackFontNames[i].toString(), substitutesFor(i));
}

bool isUsableFamily(const QString& family) {
    for (QStringView name : FallbackFontNames) {
        if (name == family)
            return true;
    }
    // Asking the font database costs a tenth of a millisecond, more than a whole
    // press; the program installs no fonts of its own, so each answer is kept.
    // The table is bounded against a user who types ever new names.
    static QHash<QString, bool> known;
    // The first question to a database not yet loaded misses localized names
    // such as "IPAゴシック"; loading it first keeps the kept answers right.
    [[maybe_unused]] static const bool loaded = !QFontDatabase::families().isEmpty();
    if (const auto it = known.constFind(family); it != known.constEnd())
        return *it;
    if (known.size() >= 256)
        known.clear();
    const bool installed = QFontDatabase::hasFamily(family);
    known.insert(family, installed);
    return installed;
}

} // namespace engine
