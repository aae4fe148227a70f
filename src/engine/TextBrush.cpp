#include "engine/TextBrush.h"

#include "engine/BrushParam.h"
#include "engine/FontLayer.h"
#include "engine/FontNames.h"

#include <limits>
#include <optional>

namespace engine {

namespace {

const QString UnusableFontMessage = QStringLiteral("使用不可フォント");
constexpr int DefaultCharSet = 1;

// Tilt in tenths of a degree, as the 16-bit product the font takes; nullopt when
// it does not fit.
std::optional<std::int16_t> tenthsOf(std::int16_t tilt) {
    const int tenths = int(tilt) * 10;
    if (tenths < std::numeric_limits<std::int16_t>::min() ||
        tenths > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(tenths);
}

// The press after its font name: size, colour, position, the tilted font and
// the printing, in this order. False at the first of them that fails.
bool writeText(BrushContext& context, float x, float y) {
    DrawState& s = context.state;
    DrawingSurface& surface = context.surface;
    StrokeHost& host = context.host;

    const std::optional<double> points = toNumber(host.fieldText(Field::Text18));
    if (!points || !surface.setFontSize(float(*points)))
        return false;
    surface.setForeColor(host.mainColor());
    // The surface always draws persistently.
    surface.setTextPosition(QPointF(x, y));
    const std::int32_t height = roundHalfEven(surface.textHeight(host.fieldText(Field::Text17)));
    const DrawingSurface::FontInfo font = surface.font();
    const std::optional<std::int16_t> tenths = tenthsOf(*s.TextTilt);
    if (!tenths)
        return false;
    // A press without a release since the last one must not lose its font.
    DeleteObject(s.TextFont);
    s.TextFont = CreateFontA(height, 0, *tenths, *tenths, font.weight, font.italic, font.underline,
                             font.strikeOut, DefaultCharSet, 0, 0, 0, 0, font.name);
    SelectObject(surface, s.TextFont);

    const QString text = host.fieldText(Field::Text17);
    if (!host.isTicked(Field::Check3)) {
        surface.print(text);
        return true;
    }
    for (const QChar c : text) {
        surface.print(QString(c));
        surface.setTextX(x);
    }
    return true;
}

} // namespace

void TextBrush::press(BrushContext& context, float x, float y) const {
    context.state.TextTilt = toBrushParam(context.host.fieldText(Field::Text19));
    if (!context.state.TextTilt)
        return; // a tilt that is no 16-bit number writes nothing
    if (context.surface.setFontName(context.host.fieldText(Field::Combo4)) &&
        writeText(context, x, y))
        return;
    context.host.setFieldText(Field::Combo4, UnusableFontMessage);
    // "ＭＳ Ｐゴシック", the first of the font box's fallback names.
    if (context.surface.setFontName(FallbackFontNames[0].toString()))
        writeText(context, x, y);
}

} // namespace engine
