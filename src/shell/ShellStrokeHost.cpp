#include "shell/ShellStrokeHost.h"

#include "brushpanel/BrushForm.h"
#include "document/UndoHistory.h"
#include "palette/PaletteForm.h"
#include "shell/MainMDI.h"

#include <QMenu>

namespace shell {

using engine::Field;

// Every read goes through the window's accessor, so a closed panel comes back as
// new for it; the palette's return ends the stroke under way.

QString ShellStrokeHost::fieldText(Field field) {
    return m_main.brushForm().fieldText(field);
}

void ShellStrokeHost::setFieldText(Field field, const QString& text) {
    m_main.brushForm().setFieldText(field, text);
}

bool ShellStrokeHost::isTicked(Field field) {
    return m_main.brushForm().isTicked(field);
}

engine::Color ShellStrokeHost::mainColor() {
    return m_main.paletteForm().mainColor();
}

engine::Color ShellStrokeHost::subColor() {
    return m_main.paletteForm().subColor();
}

void ShellStrokeHost::showCanvasMenu(QPoint screenPos) {
    m_main.menus.MeRight1->exec(screenPos);
}

void ShellStrokeHost::undoSnapshot() {
    m_main.undoHistory().UndoSnapshot();
}

} // namespace shell
