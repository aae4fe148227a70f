#pragma once

#include "engine/DrawState.h"
#include "engine/Field.h"
#include "engine/FontNames.h"

#include <QStringView>
#include <array>
#include <cstddef>

namespace brushpanel {

// The control a field is on the panel.
enum class ControlKind {
    LineField, // a single-line text field
    ChoiceBox, // an editable drop-down box; its list is filled by others
    CheckBox,  // a check box, its text the caption
};

// One brush field on the panel. The control carries `name` as its object name and
// starts with `initialText`. A field with a `caption` has a label of its own, which
// assistive tools announce as its name; the fields of a fixed/random array take
// theirs from the array's quantity instead.
struct FieldControl {
    engine::Field field;
    engine::BrushKind frame; // the settings frame the control sits in
    QStringView name;
    QStringView initialText;
    ControlKind kind;
    QStringView caption;
    int characters; // a drop-down box's width, in characters
};

// Every brush field, in the order of engine::Field.
inline constexpr std::array<FieldControl, engine::FieldCount> FieldControls = [] {
    using enum engine::Field;
    using enum engine::BrushKind;
    using enum ControlKind;
    return std::array<FieldControl, engine::FieldCount>{{
        {F0L1, Line, u"F0L1", u"500", LineField, {}, 0},
        {F0L2, Line, u"F0L2", u"100", LineField, {}, 0},
        {F0A1, Line, u"F0A1", u"90", LineField, {}, 0},
        {F0A2, Line, u"F0A2", u"0", LineField, {}, 0},
        {F2R1, Circle, u"F2R1", u"500", LineField, {}, 0},
        {F2R2, Circle, u"F2R2", u"0", LineField, {}, 0},
        // The two corner captions differ in their closing parenthesis, as laid out.
        {F3N, Polygon, u"F3N", u"5", LineField, u"N角形(3以上）", 0},
        {F3L1, Polygon, u"F3L1", u"500", LineField, {}, 0},
        {F3L2, Polygon, u"F3L2", u"0", LineField, {}, 0},
        {F3A1, Polygon, u"F3A1", u"0", LineField, {}, 0},
        {F3A2, Polygon, u"F3A2", u"90", LineField, {}, 0},
        {F4N, Star, u"F4N", u"5", LineField, u"N角形(3以上)", 0},
        {F4L1, Star, u"F4L1", u"500", LineField, {}, 0},
        {F4L2, Star, u"F4L2", u"0", LineField, {}, 0},
        {F4A1, Star, u"F4A1", u"0", LineField, {}, 0},
        {F4A2, Star, u"F4A2", u"90", LineField, {}, 0},
        {CmbF4S, Star, u"CmbF4S", u"2", ChoiceBox, u"ステップ", 2},
        {Text17, Text, u"Text17", u"文字を入れてください", LineField, u"書き込む文字", 0},
        {Text18, Text, u"Text18", u"20", LineField, u"サイズ", 0},
        {Combo4, Text, u"Combo4", engine::FallbackFontNames[0], ChoiceBox, u"フォント", 8},
        {Text19, Text, u"Text19", u"0", LineField, u"傾き", 0},
        {Check3, Text, u"Check3", u"縦書き", CheckBox, {}, 0},
    }};
}();

constexpr bool inFieldOrder() {
    for (std::size_t i = 0; i < FieldControls.size(); ++i)
        if (FieldControls[i].field != engine::Field(i))
            return false;
    return true;
}
static_assert(inFieldOrder(), "one row per field, in the order of engine::Field");

constexpr const FieldControl& fieldControl(engine::Field field) {
    return FieldControls[std::size_t(field)];
}

} // namespace brushpanel
