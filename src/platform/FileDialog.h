#pragma once

#include "platform/JapaneseFileColumns.h"

#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace platform {

// The one file dialog of the program, for opening and for saving, with one
// remembered file name shared by both: a confirmed dialog of either kind
// proposes its file to the next one; a cancelled dialog leaves it.
class FileDialog {
  public:
    virtual ~FileDialog() = default;
    // Pairs of description and pattern joined by "|", e.g. "Bitmap (*.bmp)|*.bmp|".
    virtual void setFilter(const QString& filter) = 0;
    // Each returns false when the user cancelled.
    virtual bool showOpen() = 0;
    virtual bool showSave() = 0;
    virtual QString fileName() const = 0;
    // The name a dialog confirmed with `path` would leave: the next one proposes it.
    virtual void setFileName(const QString& path) = 0;

    // What a save dialog of another kind confirmed: the path and which pair of
    // its filter was chosen, counted from 0.
    struct SaveChoice {
        QString path;
        int filterIndex = 0;
    };
    // A save dialog titled `title`, listing `filter` (as setFilter takes it) with
    // its first pair chosen and proposing `name` (nothing when empty). It leaves
    // the remembered name and the filter of Open and Save as they were; nothing
    // when the user cancelled.
    virtual std::optional<SaveChoice> showSaveAs(const QString& title, const QString& filter,
                                                 const QString& name) = 0;
};

// "desc|pattern|desc|pattern|" as the toolkit's "desc (pattern);;desc (pattern)".
QString toolkitFilter(const QString& filter);

// The system's file dialog: no title (but a save dialog of another kind's) or
// folder of the program's own, no default
// extension, no question before replacing a file, no check that an opened file exists.
// Its list tells types from names only (JapaneseFileTypes).
class SystemFileDialog final : public FileDialog {
  public:
    explicit SystemFileDialog(QWidget* parent);
    ~SystemFileDialog() override;

    void setFilter(const QString& filter) override;
    bool showOpen() override;
    bool showSave() override;
    QString fileName() const override { return m_fileName; }
    void setFileName(const QString& path) override { m_fileName = path; }
    std::optional<SaveChoice> showSaveAs(const QString& title, const QString& filter,
                                         const QString& name) override;

    // The dialog widget, made on first use (it is slow to build), for tests that drive it.
    QFileDialog& dialog();

  private:
    std::unique_ptr<QFileDialog> makeDialog(const char* name, const QString& filter);
    bool show(bool save);

    QWidget* m_parent;
    JapaneseFileTypes m_types; // outlives the dialogs, which only borrow it
    std::unique_ptr<QFileDialog> m_dialog;
    // The save dialogs of other kinds, a widget of their own: a title once set
    // would stay on the toolkit's dialog, which names its kinds itself.
    std::unique_ptr<QFileDialog> m_saveAsDialog;
    QString m_filter;
    QString m_fileName;
};

} // namespace platform
