#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace engine {

// The font box's fallback list, in its order. These names are not installed on
// this system; installFallbackFontSubstitutions() makes each of them draw with an
// installed Japanese font of the same kind.
inline constexpr std::array<QStringView, 4> FallbackFontNames{
    u"ＭＳ Ｐゴシック", // proportional gothic
    u"ＭＳ Ｐ明朝",     // proportional mincho
    u"ＭＳ ゴシック",   // fixed-pitch gothic
    u"ＭＳ 明朝",       // fixed-pitch mincho
};

// Maps each fallback name to a preference list of installed Japanese families
// (IPA fonts first, then Noto CJK and others). Call once at start-up, after the
// QGuiApplication exists; it does not query the font database, so it is cheap.
void installFallbackFontSubstitutions();

// True for a family that is installed, or for one of FallbackFontNames.
// Needs a QGuiApplication.
bool isUsableFamily(const QString& family);

} // namespace engine
