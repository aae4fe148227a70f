#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

class QComboBox;
class QLineEdit;

namespace engine {
struct DrawState;
}

namespace brushpanel {

// The steps the star brush offers for the corners text `cornersText`: N is the
// text as a 16-bit brush parameter, and the steps are i = 2 .. (N - 1) / 2 (the
// quotient truncated) that do not divide N, in decimal. nullopt when the text is
// no number or leaves the 16-bit range.
std::optional<QStringList> starSteps(const QString& cornersText);

// Refills the step box CmbF4S from the corners field F4N every time F4N loses the
// focus, changed or not: the list in one go, the first step (or nothing) as the
// box's text, and N's text in the shared Sides. A text that gives no N leaves the
// list and the box as they were.
class StarStepList : public QObject {
  public:
    StarStepList(QLineEdit* F4N, QComboBox* CmbF4S, engine::DrawState& state);

    void refill();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* m_corners;
    QComboBox* m_steps;
    engine::DrawState& m_state;
};

} // namespace brushpanel
