#include "brushpanel/StarStepList.h"

#include "engine/BrushParam.h"
#include "engine/DrawState.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace brushpanel {

std::optional<QStringList> starSteps(const QString& cornersText) {
    const std::optional<std::int16_t> corners = engine::toBrushParam(cornersText);
    if (!corners)
        return std::nullopt;
    const int n = *corners;
    const int last = (n - 1) / 2; // truncates toward zero, as for negative N
    QStringList steps;
    if (last >= 2)
        steps.reserve(last - 1);
    for (int i = 2; i <= last; ++i)
        if (n % i != 0)
            steps.append(QString::number(i));
    return steps;
}

StarStepList::StarStepList(QLineEdit* F4N, QComboBox* CmbF4S, engine::DrawState& state)
    : QObject(F4N), m_corners(F4N), m_steps(CmbF4S), m_state(state) {
    F4N->installEventFilter(this);
}

void StarStepList::refill() {
    const QString text = m_corners->text();
    const std::optional<QStringList> steps = starSteps(text);
    if (!steps)
        return;
    m_state.Sides = text;
    m_steps->clear();
    m_steps->addItems(*steps);
    m_steps->setEditText(steps->isEmpty() ? QString() : steps->first());
}

bool StarStepList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_corners && event->type() == QEvent::FocusOut) {
        // A pop-up menu over the field or a switch to another program leaves the
        // focus where it is; only a move to another control is a loss.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            refill();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brushpanel
