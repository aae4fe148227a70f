#pragma once

namespace engine {

// The brush panel's fields that brushes read, by their names on the panel. A
// second bound is the other end of the random range when its value is random.
enum class Field {
    F0L1,   // line and fan: length
    F0L2,   // line and fan: length, second bound
    F0A1,   // line and fan: tilt in degrees
    F0A2,   // line and fan: tilt, second bound
    F2R1,   // circle: radius
    F2R2,   // circle: radius, second bound
    F3N,    // polygon: N, the number of corners
    F3L1,   // polygon: edge length
    F3L2,   // polygon: edge length, second bound
    F3A1,   // polygon: tilt in degrees
    F3A2,   // polygon: tilt, second bound
    F4N,    // star: N, the number of corners
    F4L1,   // star: edge length
    F4L2,   // star: edge length, second bound
    F4A1,   // star: tilt in degrees
    F4A2,   // star: tilt, second bound
    CmbF4S, // star: the step k from corner to corner
    Text17, // text: the text to write
    Text18, // text: the size
    Combo4, // text: the font name
    Text19, // text: the tilt in degrees
    Check3, // text: vertical writing
};

// How many fields there are; counts up to the last of them.
inline constexpr int FieldCount = int(Field::Check3) + 1;

} // namespace engine
