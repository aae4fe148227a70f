#pragma once

#include "document/EditCommands.h"
#include "document/ExportCommands.h"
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
#include "shell/ShellBrushFormHost.h"
#include "shell/ShellCanvasAccess.h"
#include "shell/ShellStrokeHost.h"
#include "shell/ShellUndoHost.h"

namespace shell {

class MainMDI;
struct Seams;

// What the main window runs on besides its child windows: the program-wide
// state, the world outside (a test's stand-in where its seams give one, else the
// real one), a host for each part that asks the rest of the program for
// something, and the document commands. Each member needs only those above it.
struct Program {
    Program(MainMDI& main, const Seams& seams);

    engine::DrawState state;
    palette::PaletteState palette;

    engine::ClockSeededRandom ownRandom;
    platform::SystemFileDialog ownFileDialog;
    platform::SystemMessageBox ownMessages;
    platform::SystemClipboard ownClipboard;
    platform::SystemPrinter ownPrinter;
    platform::SystemLauncher ownLauncher;
    platform::SystemPrinterFonts ownPrinterFonts;
    engine::RandomSource& random;
    platform::FileDialog& fileDialog;
    platform::MessageBox& messages;
    platform::PrinterFonts& printerFonts;

    ShellCanvasAccess canvas;
    ShellUndoHost undoHost;
    ShellBrushFormHost brushHost;
    ShellStrokeHost strokeHost;

    engine::StrokeCycle strokes;
    document::UndoHistory undoHistory;
    document::FileCommands files;
    document::ExportCommands exports;
    document::EditCommands edits;
};

} // namespace shell
