// The brush panel's fields by the names the brushes know them by.
#include "brushpanel/BrushForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace brushpanel {

using engine::Field;

QLineEdit* BrushForm::lineField(Field field) const {
    switch (field) {
    case Field::F0L1:
        return F0L1;
    case Field::F0L2:
        return F0L2;
    case Field::F0A1:
        return F0A1;
    case Field::F0A2:
        return F0A2;
    case Field::F2R1:
        return F2R1;
    case Field::F2R2:
        return F2R2;
    case Field::F3N:
        return F3N;
    case Field::F3L1:
        return F3L1;
    case Field::F3L2:
        return F3L2;
    case Field::F3A1:
        return F3A1;
    case Field::F3A2:
        return F3A2;
    case Field::F4N:
        return F4N;
    case Field::F4L1:
        return F4L1;
    case Field::F4L2:
        return F4L2;
    case Field::F4A1:
        return F4A1;
    case Field::F4A2:
        return F4A2;
    case Field::Text17:
        return Text17;
    case Field::Text18:
        return Text18;
    case Field::Text19:
        return Text19;
    case Field::CmbF4S:
    case Field::Combo4:
    case Field::Check3:
        break;
    }
    return nullptr;
}

QString BrushForm::fieldText(Field field) const {
    if (QLineEdit* edit = lineField(field))
        return edit->text();
    if (field == Field::CmbF4S)
        return CmbF4S->currentText();
    if (field == Field::Combo4)
        return Combo4->currentText();
    return QString();
}

void BrushForm::setFieldText(Field field, const QString& text) {
    if (QLineEdit* edit = lineField(field))
        edit->setText(text);
    else if (field == Field::CmbF4S)
        CmbF4S->setEditText(text);
    else if (field == Field::Combo4)
        Combo4->setEditText(text);
}

bool BrushForm::isTicked(Field field) const {
    return field == Field::Check3 && Check3->isChecked();
}

} // namespace brushpanel
