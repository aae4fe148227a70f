#pragma once

#include "platform/JapaneseFileColumns.h"

#include <QString>
#include <memory>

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
};

// "desc|pattern|desc|pattern|" as the toolkit's "desc (pattern);;desc (pattern)".
QString toolkitFilter(const QString& filter);

// The system's file dialog: no title or folder of the program's own, no default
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

    // The dialog widget, made on first use (it is slow to build), for tests that drive it.
    QFileDialog& dialog();

  private:
    bool show(bool save);

    QWidget* m_parent;
    JapaneseFileTypes m_types; // outlives the dialog, which only borrows it
    std::unique_ptr<QFileDialog> m_dialog;
    QString m_filter;
    QString m_fileName;
};

} // namespace platform
