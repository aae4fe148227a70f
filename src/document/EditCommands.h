#pragma once

#include "document/CanvasAccess.h"
#include "engine/Color.h"

#include <QImage>

namespace platform {
class Clipboard;
class Launcher;
class MessageBox;
class Printer;
} // namespace platform

namespace document {

class UndoHistory;

// Print, the clipboard commands, Clear, the background colour and the clipboard
// viewer. Cut, Clear and a Paste that pasted record an undo snapshot; Copy, Print
// and the background colour record none and leave the history as it was.
class EditCommands {
  public:
    struct World {
        platform::Clipboard& clipboard;
        platform::Printer& printer;
        platform::MessageBox& messages;
        platform::Launcher& launcher;
    };

    EditCommands(CanvasAccess& canvas, UndoHistory& undo, World world)
        : m_canvas(canvas), m_undo(undo), m_world(world) {}

    // The canvas as it shows, onto the clipboard as a bitmap, and its figures as
    // an SVG document beside it.
    void copy();
    // Copy, then an empty canvas in its background colour.
    void cut();
    // The clipboard's bitmap as the canvas's picture; nothing without one.
    void paste();
    // An empty canvas in its background colour.
    void clear();
    // The colour boxes' "背景色にする": the canvas's background colour := `color`,
    // kept as given (a system colour reference stays one). The canvas is refilled
    // with it under its background picture; the strokes drawn since that picture
    // was set are lost.
    void makeBackgroundColor(engine::Color color);
    // One page on the default printer with the canvas at its own size at the top
    // left, its figures drawn as vectors at the printer's resolution (the
    // background picture as pixels), in a job titled with the name of the
    // picture's file (the program's name while `fileName` is empty);
    // "プリンタが見つかりません" when that fails.
    void print(const QString& fileName);
    // Starts the clipboard viewer without waiting; a clipboard without a bitmap is
    // emptied first. When the viewer cannot start, nothing else happens.
    void startViewer();

  private:
    void replacePicture(const QImage& picture);

    CanvasAccess& m_canvas;
    UndoHistory& m_undo;
    World m_world;
};

} // namespace document
