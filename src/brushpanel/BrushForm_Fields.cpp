// The brush panel's fields by the names the brushes know them by.
#include "brushpanel/BrushForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace brushpanel {

using engine::Field;

QString BrushForm::fieldText(Field field) const {
    if (auto* edit = control<QLineEdit>(field))
        return edit->text();
    if (auto* box = control<QComboBox>(field))
        return box->currentText();
    // A check box has no text to give, so Check3 reads as empty; isTicked reads it instead.
    return QString();
}

void BrushForm::setFieldText(Field field, const QString& text) {
    if (auto* edit = control<QLineEdit>(field))
        edit->setText(text);
    else if (auto* box = control<QComboBox>(field))
        box->setEditText(text);
}

bool BrushForm::isTicked(Field field) const {
    // A field that is no check box counts as unticked.
    auto* box = control<QCheckBox>(field);
    return box && box->isChecked();
}

void BrushForm::addFontNames(const QStringList& names) {
    // Filling an empty list makes Qt select its first entry and overwrite the edit text, so set
    // the font name afterwards.
    control<QComboBox>(Field::Combo4)->addItems(names);
}

void BrushForm::setFontNameText(const QString& name) {
    // Changes the text only; the name need not be in the list.
    control<QComboBox>(Field::Combo4)->setEditText(name);
}

} // namespace brushpanel
