#pragma once

#include "engine/Color.h"

#include <QString>

namespace palette {

// Lets assistive tools see the palette's controls as what they are: a swatch is
// a button whose actions set the main or the sub colour, a colour box an image
// whose action opens its menu, a component slider a slider whose value is the
// component (255 at the top). Every action takes the path of the mouse or the
// keys. Installing more than once does nothing more.
void installPaletteAccessibles();

// What assistive tools read of a colour: its red, green and blue components, a
// system colour reference as it shows now.
QString colorDescription(engine::Color color);

} // namespace palette
