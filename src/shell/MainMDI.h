#pragma once

#include "brushpanel/BrushFormHost.h"
#include "document/EditCommands.h"
#include "document/FileCommands.h"
#include "document/UndoHistory.h"
#include "engine/DrawState.h"
#include "engine/Randomizer.h"
#include "engine/StrokeCycle.h"
#include "palette/PaletteState.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/PrinterFonts.h"
#include "shell/MenuTree.h"
#include "shell/ShellStrokeHost.h"

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace brushpanel {
class BrushForm;
}
namespace canvas {
class CanvasForm;
}
namespace palette {
class PaletteForm;
}
namespace document {
class UndoForm;
}

namespace shell {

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

// The main window: a multiple-document window holding the child windows, the
// menus and the program-wide state. Child windows are created on first use: each
// accessor creates its window (running its Load) and shows it when it does not
// exist, so every read of a closed window brings it back as new.
class MainMDI : public QMainWindow, public document::UndoHost, public brushpanel::BrushFormHost {
  public:
    explicit MainMDI(Seams seams = {});
    ~MainMDI() override;

    canvas::CanvasForm& canvasForm();
    document::UndoForm& undoForm() override;
    palette::PaletteForm& paletteForm();
    brushpanel::BrushForm& brushForm();
    // The child windows as they are now, without creating them.
    canvas::CanvasForm* existingCanvasForm() const;
    palette::PaletteForm* existingPaletteForm() const;
    brushpanel::BrushForm* existingBrushForm() const;

    engine::DrawState& drawState() { return m_state; }
    palette::PaletteState& paletteState() { return m_palette; }
    document::UndoHistory& undoHistory() { return m_undoHistory; }
    document::FileCommands& files() { return m_files; }
    QMdiArea* mdiArea() const { return m_mdi; }

    // File > New for a canvas of `size` twips square.
    void fileNew(int size);

    MenuTree menus;

  private:
    // Start-up: runs once, before the window is first shown.
    void Load();
    void createMenus();
    // Adds a newly created child to the workspace and shows it where new children come up.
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
    // The colour box's context menu commands: the canvas background := that colour.
    void connectBackgroundCommands();

  protected:
    // Closing the main window closes the child windows, running their close handlers.
    void closeEvent(QCloseEvent* event) override;

  private:
    engine::DrawingSurface& canvasSurface() override;
    void canvasChanged() override;
    QAction& undoAction() override { return *menus.MeEUndo; }

    engine::DrawState m_state;
    palette::PaletteState m_palette;
    engine::ClockSeededRandom m_ownRandom;
    engine::RandomSource& m_random;
    platform::SystemFileDialog m_ownFileDialog{this};
    platform::SystemMessageBox m_ownMessages{this};
    platform::SystemClipboard m_ownClipboard;
    platform::SystemPrinter m_ownPrinter;
    platform::SystemLauncher m_ownLauncher;
    platform::SystemPrinterFonts m_ownPrinterFonts;
    platform::PrinterFonts& m_printerFonts;
    platform::FileDialog& m_fileDialog;
    ShellStrokeHost m_strokeHost;
    engine::StrokeCycle m_strokes;
    document::UndoHistory m_undoHistory;
    document::FileCommands m_files;
    document::EditCommands m_edits;

    QMdiArea* m_mdi = nullptr;
    QPointer<canvas::CanvasForm> m_canvas;
    QPointer<document::UndoForm> m_undo;
    QPointer<palette::PaletteForm> m_paletteForm;
    QPointer<brushpanel::BrushForm> m_brushForm;
    bool m_closing = false;                // the main window is closing its children
    engine::DrawingSurface m_closedCanvas; // what late close handlers touch instead
};

} // namespace shell
