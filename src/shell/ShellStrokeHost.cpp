#include "shell/ShellStrokeHost.h"

#include "shell/MainMDI.h"

#include <QCursor>
#include <QMenu>

namespace shell {

using engine::Field;

QString ShellStrokeHost::fieldText(Field field) {
    switch (field) {
    case Field::F0L1:
        return QStringLiteral("500");
    case Field::F0L2:
        return QStringLiteral("100");
    case Field::F0A1:
        return QStringLiteral("90");
    default:
        return QStringLiteral("0");
    }
}

void ShellStrokeHost::setFieldText(Field, const QString&) {}

bool ShellStrokeHost::isTicked(Field) {
    return false;
}

engine::Color ShellStrokeHost::mainColor() {
    return engine::Color::system(engine::Color::MenuText);
}

engine::Color ShellStrokeHost::subColor() {
    return engine::Color::system(engine::Color::WindowBackground);
}

void ShellStrokeHost::showCanvasMenu() {
    m_main.menus.MeRight1->exec(QCursor::pos());
}

void ShellStrokeHost::undoSnapshot() {
    m_main.module1().UndoSnapshot();
}

} // namespace shell
