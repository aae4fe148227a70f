#include "engine/FontNames.h"

#include <QFont>
#include <QFontDatabase>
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
    return QFontDatabase::hasFamily(family);
}

} // namespace engine
