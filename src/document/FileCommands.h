#pragma once

#include "document/CanvasAccess.h"

#include <QString>

namespace platform {
class FileDialog;
class MessageBox;
} // namespace platform

namespace document {

// Open, Save and Save As between the canvas and BMP files. FileName is the
// current file: only Save As sets it, only Save reads it.
class FileCommands {
  public:
    FileCommands(CanvasAccess& canvas, platform::FileDialog& dialog, platform::MessageBox& messages)
        : m_canvas(canvas), m_dialog(dialog), m_messages(messages) {}

    QString FileName;

    // The chosen picture replaces the whole canvas. A cancelled dialog, or a file
    // that is missing, unreadable or no BMP, changes nothing and says nothing.
    void open();
    // Open as if `path` had been confirmed in the dialog, which proposes it next.
    // False when the file cannot be read as a picture; the canvas is then unchanged
    // and *reason, when asked for, says why (readBmpFile's reason).
    bool openNamed(const QString& path, QString* reason = nullptr);
    // Writes the canvas to FileName, through Save As while there is none.
    void save();
    // Asks for a name, makes it FileName and writes the canvas there.
    void saveAs();

  private:
    // What Open does once a name is confirmed: the picture replaces the canvas
    // (readBmpFile says which files are read).
    bool load(const QString& path, QString* reason = nullptr);
    // Writes the canvas image to `path` as SaveFile does: whole or not at all
    // where the file can be replaced, never over what the user may not write or
    // what is no regular file. On failure tells the user why, in a sentence of
    // SaveFailure.h, beside the path as given.
    bool write(const QString& path);

    CanvasAccess& m_canvas;
    platform::FileDialog& m_dialog;
    platform::MessageBox& m_messages;
};

} // namespace document
