/*
 * Shows a message and blocks in exec() until it is closed; a destroyed parent counts as none.
 */
#include "document/RealMessageBox.h"

#include <QMessageBox>

RealMessageBox::RealMessageBox(QWidget* parent) : m_parent(parent) {}

void RealMessageBox::inform(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}
