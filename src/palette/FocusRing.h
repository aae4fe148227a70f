#pragma once

class QPainter;
class QRect;
class QWidget;

namespace palette {

// Whether `widget` marks its focus: it has the focus and the user has moved the
// focus with the keyboard in its window, as the toolkit's own controls show it.
bool showsFocus(const QWidget& widget);

// Marks the palette control that has the keyboard focus: a black line along the
// inside of `edge` and a white one inside that, so the mark shows on every
// colour a swatch or a slider can have.
void paintFocusRing(QPainter& painter, const QRect& edge);

} // namespace palette
