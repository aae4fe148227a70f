#include "platform/FileDialog.h"

#include <QFileDialog>

namespace platform {

QString toolkitFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        // The toolkit reads the patterns from the parentheses of the description.
        entries << (description.endsWith(u'(' + patterns + u')')
                        ? description
                        : description + QStringLiteral(" (") + patterns + u')');
    }
    return entries.join(QStringLiteral(";;"));
}

SystemFileDialog::SystemFileDialog(QWidget* parent) : m_parent(parent) {}

SystemFileDialog::~SystemFileDialog() = default;

QFileDialog& SystemFileDialog::dialog() {
    if (!m_dialog) {
        m_dialog = std::make_unique<QFileDialog>(m_parent);
        m_dialog->setObjectName("CommonDialog1");
        m_dialog->setOption(QFileDialog::DontConfirmOverwrite);
        m_dialog->setDefaultSuffix(QString());
        m_dialog->setNameFilter(m_filter);
    }
    return *m_dialog;
}

void SystemFileDialog::setFilter(const QString& filter) {
    m_filter = toolkitFilter(filter);
    if (m_dialog)
        m_dialog->setNameFilter(m_filter);
}

bool SystemFileDialog::showOpen() {
    return show(false);
}

bool SystemFileDialog::showSave() {
    return show(true);
}

bool SystemFileDialog::show(bool save) {
    QFileDialog& d = dialog();
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::AnyFile);
    d.setWindowTitle(QString()); // the toolkit's own title for the mode
    if (!m_fileName.isEmpty())
        d.selectFile(m_fileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    m_fileName = d.selectedFiles().constFirst();
    return true;
}

} // namespace platform
