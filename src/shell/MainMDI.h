#pragma once

#include "shell/MenuTree.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace brushpanel {
class BrushForm;
}
namespace canvas {
class CanvasForm;
}
namespace document {
class FileCommands;
class UndoForm;
class UndoHistory;
} // namespace document
namespace engine {
struct DrawState;
class RandomSource;
} // namespace engine
namespace palette {
class PaletteForm;
struct PaletteState;
} // namespace palette
namespace platform {
class Clipboard;
class FileDialog;
class Launcher;
class MessageBox;
class Printer;
class PrinterFonts;
} // namespace platform

namespace shell {

struct Program;

// Stand-ins a test hands the main window instead of the random generator, the
// file dialog and the world outside; each one left null is the real one.
struct Seams {
    engine::RandomSource* random = nullptr;
    platform::FileDialog* fileDialog = nullptr;
    platform::MessageBox* messages = nullptr;
    platform::Clipboard* clipboard = nullptr;
    platform::Printer* printer = nullptr;
    platform::Launcher* launcher = nullptr;
    platform::PrinterFonts* printerFonts = nullptr;
};

// The main window: a multiple-document window holding the child windows and the
// menus, and the point where the panels, the brushes and the document commands
// are wired to each other. Child windows are created on first use: each accessor
// creates its window (running its Load) and shows it when it does not exist, so
// every read of a closed window brings it back as new.
class MainMDI : public QMainWindow {
  public:
    explicit MainMDI(Seams seams = {});
    ~MainMDI() override;

    canvas::CanvasForm& canvasForm();
    document::UndoForm& undoForm();
    palette::PaletteForm& paletteForm();
    brushpanel::BrushForm& brushForm();
    // The child windows as they are now, without creating them.
    canvas::CanvasForm* existingCanvasForm() const;
    palette::PaletteForm* existingPaletteForm() const;
    brushpanel::BrushForm* existingBrushForm() const;

    engine::DrawState& drawState();
    palette::PaletteState& paletteState();
    document::UndoHistory& undoHistory();
    document::FileCommands& files();
    QMdiArea* mdiArea() const { return m_mdi; }

    // File > New for a canvas of `size` twips square.
    void fileNew(int size);

    MenuTree menus;

  protected:
    // Closing the main window closes the child windows, running their close handlers.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Start-up: runs once, before the window is first shown.
    void Load();
    void createMenus();
    // Adds a newly created child to the workspace and shows it where new children
    // come up: at the next step of the cascade.
    void adopt(QMdiSubWindow* child);
    // A view item's click: hide the window when the item was ticked, else show it
    // (creating it anew when it was closed). Qt has inverted the tick already.
    void toggleView(bool nowTicked, QMdiSubWindow* existing, QMdiSubWindow& (MainMDI::*show)());
    QMdiSubWindow& showCanvas();
    QMdiSubWindow& showPalette();
    QMdiSubWindow& showBrush();
    // Start-up's font list of the text brush from the default printer; false when
    // the printer could not tell, keeping the names appended before.
    bool fillFontListFromPrinter();
    void fillFallbackFontList();
    // Shows a child window and makes it the active one.
    void showChild(QMdiSubWindow& child);

    std::unique_ptr<Program> m_program;
    QMdiArea* m_mdi = nullptr;
    QPointer<canvas::CanvasForm> m_canvas;
    QPointer<document::UndoForm> m_undo;
    QPointer<palette::PaletteForm> m_paletteForm;
    QPointer<brushpanel::BrushForm> m_brushForm;
};

} // namespace shell
