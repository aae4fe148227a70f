#pragma once

class QComboBox;

namespace brushpanel {

// Makes `box` an editable drop-down whose text is the user's to type, and whose
// `activated` comes only from choosing a list entry (in the list, or with the
// arrow keys): typed text is never added to the list, never completed, and neither
// Return nor leaving the box chooses anything. The box is as wide as `characters` characters need,
// whatever its list holds, and a long list opens without delay.
void makeListChoiceBox(QComboBox* box, int characters);

} // namespace brushpanel
