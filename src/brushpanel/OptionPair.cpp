/*
 * Puts two radio buttons in one exclusive group and turns the group's toggles into a single signal
 * that carries the chosen index.
 */
#include "brushpanel/OptionPair.h"

namespace brushpanel {

OptionPair::OptionPair(const QString& name, const QString& caption0, const QString& caption1,
                       QObject* parent)
    : QObject(parent) {
    setObjectName(name);
    const QString captions[] = {caption0, caption1};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(captions[i]);
        button->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        m_group.addButton(button, i);
        Opt[size_t(i)] = button;
    }
    Opt[0]->setChecked(true);
    // A change toggles both buttons, so only the checked one is passed on.
    connect(&m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit chosen(id);
    });
}

} // namespace brushpanel
