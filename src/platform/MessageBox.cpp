/*
 * Blocks in exec() until the box closes; a parent deleted earlier reads as null through QPointer.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>

namespace platform {

SystemMessageBox::SystemMessageBox(QWidget* parent) : m_parent(parent) {}

void SystemMessageBox::inform(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

} // namespace platform
