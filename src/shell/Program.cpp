/*
 * Builds the main window's working parts: for each outside service a seam wins over the program's
 * own object, and the hosts and commands are wired to whichever was chosen.
 */
#include "shell/Program.h"

#include "shell/MainMDI.h"

namespace shell {

namespace {

// The result refers to `given` or `own` itself, so whichever is picked must outlive its users.
template <class T, class Own> T& either(T* given, Own& own) {
    return given ? *given : static_cast<T&>(own);
}

} // namespace

// The own objects are constructed even where a seam replaces them.
Program::Program(MainMDI& main, const Seams& seams)
    : ownFileDialog(&main), ownMessages(&main), random(either(seams.random, ownRandom)),
      fileDialog(either(seams.fileDialog, ownFileDialog)),
      messages(either(seams.messages, ownMessages)),
      printerFonts(either(seams.printerFonts, ownPrinterFonts)), canvas(main),
      undoHost(main, canvas), brushHost(canvas), strokeHost(main),
      strokes(state, random, strokeHost), undoHistory(undoHost),
      files(canvas, fileDialog, messages), exports(canvas, fileDialog, messages),
      edits(canvas, undoHistory,
            {either(seams.clipboard, ownClipboard), either(seams.printer, ownPrinter), messages,
             either(seams.launcher, ownLauncher)}) {}

} // namespace shell
