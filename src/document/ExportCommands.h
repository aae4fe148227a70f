#pragma once

#include "document/CanvasAccess.h"

#include <QString>

namespace platform {
class FileDialog;
class MessageBox;
} // namespace platform

namespace document {

// The types File > 書き出し writes, in the order its dialog lists them.
inline constexpr QStringView ExportFilter =
    u"SVG 画像 (*.svg)|*.svg|PDF 文書 (*.pdf)|*.pdf|PNG 画像 (*.png)|*.png|";

// File > 書き出し: the canvas into a file of another type, beside the BMP files
// Save writes. SVG and PDF carry the figures drawn since the background was last
// set as geometry, PNG the persistent image as Save writes it. Neither the
// current file nor the name the Open and Save dialogs propose changes.
class ExportCommands {
  public:
    ExportCommands(CanvasAccess& canvas, platform::FileDialog& dialog,
                   platform::MessageBox& messages)
        : m_canvas(canvas), m_dialog(dialog), m_messages(messages) {}

    // Asks for a name in a dialog titled "書き出し", proposing `currentFile`'s
    // base name with the first type's extension (nothing while `currentFile` is
    // empty). The type is the confirmed name's extension when it is one of the
    // listed ones, else the chosen type, whose extension is then added. The file
    // is written as Save writes, whole or not at all; a failure tells the user why.
    void exportFile(const QString& currentFile);

  private:
    CanvasAccess& m_canvas;
    platform::FileDialog& m_dialog;
    platform::MessageBox& m_messages;
};

} // namespace document
