#pragma once

#include <QComboBox>

namespace brushpanel {

// An editable drop-down whose text is the user's to type, and whose `activated`
// comes only from choosing a list entry (in the list, or with the arrow keys):
// typed text is never added to the list, never completed, and neither Return nor
// leaving the box chooses anything. The box is as wide as `characters` characters
// need, whatever its list holds, and a long list opens without delay.
// Assistive tools find the box's entries only while its list is open, so a closed
// box costs them the same whatever its list holds (ListChoiceBoxAccessible.h).
class ListChoiceBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ListChoiceBox(int characters, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace brushpanel
