#include "platform/FileDialog.h"

#include "platform/JapaneseFileColumns.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <algorithm>

namespace platform {

namespace {

// Keeps the completion lists of a dialog off screen once it has closed: a Return
// typed while a list is up closes the dialog and leaves the list behind, and a
// folder read in the background can bring a list up after the dialog has gone.
class CompletionsCloseWithDialog : public QObject {
  public:
    explicit CompletionsCloseWithDialog(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
        for (QCompleter* completer : dialog.findChildren<QCompleter*>())
            completer->popup()->installEventFilter(this);
        connect(&dialog, &QDialog::finished, this, [&dialog] {
            for (QCompleter* completer : dialog.findChildren<QCompleter*>())
                completer->popup()->hide();
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !m_dialog.isVisible())
            QMetaObject::invokeMethod(static_cast<QWidget*>(watched), &QWidget::hide,
                                      Qt::QueuedConnection);
        return false;
    }

  private:
    QDialog& m_dialog;
};

// Proposes the remembered name, or none while there is none: what a cancelled
// dialog left typed or picked in its list is never proposed. The toolkit's
// dialog ignores an empty name, so its list and name field are cleared here.
void proposeName(QFileDialog& dialog, const QString& name) {
    if (!name.isEmpty()) {
        dialog.selectFile(name);
        return;
    }
    if (auto* list = dialog.findChild<QAbstractItemView*>("listView"))
        list->selectionModel()->clear();
    if (auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit"))
        edit->clear();
}

} // namespace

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

std::unique_ptr<QFileDialog> SystemFileDialog::makeDialog(const char* name, const QString& filter) {
    auto made = std::make_unique<QFileDialog>(m_parent);
    made->setObjectName(name);
    // The toolkit's own dialog speaks the program's language; a desktop's
    // native one would follow the environment's locale.
    made->setOption(QFileDialog::DontUseNativeDialog);
    made->setOption(QFileDialog::DontConfirmOverwrite);
    made->setIconProvider(&m_types);
    made->setProxyModel(new JapaneseFileColumns(made.get()));
    new CompletionsCloseWithDialog(*made);
    made->setDefaultSuffix(QString());
    made->setNameFilter(filter);
    return made;
}

QFileDialog& SystemFileDialog::dialog() {
    if (!m_dialog)
        m_dialog = makeDialog("CommonDialog1", m_filter);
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
    proposeName(d, m_fileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    m_fileName = d.selectedFiles().constFirst();
    return true;
}

std::optional<FileDialog::SaveChoice>
SystemFileDialog::showSaveAs(const QString& title, const QString& filter, const QString& name) {
    const QStringList entries = toolkitFilter(filter).split(QStringLiteral(";;"));
    if (!m_saveAsDialog)
        m_saveAsDialog = makeDialog("SaveAsDialog", QString());
    QFileDialog& d = *m_saveAsDialog;
    d.setWindowTitle(title);
    d.setNameFilters(entries);
    d.selectNameFilter(entries.constFirst());
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    proposeName(d, name);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveChoice{d.selectedFiles().constFirst(),
                      int(std::max<qsizetype>(0, entries.indexOf(d.selectedNameFilter())))};
}

} // namespace platform
