// Start-up of the main window: the shared state, the panels side by side along
// the top of the workspace, the text brush's font list and an empty undo history.
#include "shell/MainMDI.h"

#include "brushpanel/BrushForm.h"
#include "canvas/CanvasForm.h"
#include "document/UndoForm.h"
#include "engine/FontNames.h"
#include "engine/Units.h"
#include "palette/PaletteForm.h"
#include "shell/Program.h"

namespace shell {

using engine::units::pixelsToTwips;
using engine::units::twipsToPixels;

namespace {

const QString DefaultTextFont = engine::FallbackFontNames[0].toString();

// A window's outer width in twips, as the layout adds them up.
float widthInTwips(const QWidget& window) {
    return float(pixelsToTwips(window.width()));
}

} // namespace

void MainMDI::Load() {
    m_program->ownRandom = engine::ClockSeededRandom(); // seeded from the clock now
    palette::fillPaletteTable(m_program->palette);
    m_program->files.FileName.clear();
    m_program->state.BrushType = engine::BrushKind::Line;
    m_program->state.OneShot = false;
    m_program->fileDialog.setFilter(QStringLiteral("ビットマップ (*.bmp)|*.bmp|"));
    engine::installFallbackFontSubstitutions();

    paletteForm().move(0, 0);
    showChild(paletteForm());

    if (!fillFontListFromPrinter())
        fillFallbackFontList();

    canvas::CanvasForm& canvas = canvasForm();
    canvas.surface().setDrawWidth(1);
    canvas.surface().setFillStyle(engine::DrawingSurface::Solid);
    const float canvasLeft = widthInTwips(paletteForm()) + widthInTwips(brushForm());
    canvasForm().move(twipsToPixels(canvasLeft), 0);
    showChild(canvasForm());

    undoForm().emptyPictures();
    undoForm().hide();

    // The keyboard starts on the brush panel, at its first control.
    showChild(brushForm());
}

bool MainMDI::fillFontListFromPrinter() {
    const std::optional<int> count = m_program->printerFonts.fontCount();
    if (!count)
        return false;
    QStringList names;
    names.reserve(qMax(0, *count));
    for (int i = 0; i < *count; ++i) {
        const std::optional<QString> name = m_program->printerFonts.fontName(i);
        if (!name) {
            brushForm().addFontNames(names);
            return false;
        }
        names.append(*name);
    }
    // One call for the whole list: a machine may have thousands of families.
    brushForm().addFontNames(names);
    brushForm().setFontNameText(DefaultTextFont);
    brushForm().move(twipsToPixels(widthInTwips(paletteForm())), 0);
    showChild(brushForm());
    return true;
}

// Behind whatever the printer gave before it failed. The brush panel stays where
// it came up.
void MainMDI::fillFallbackFontList() {
    QStringList names;
    for (QStringView name : engine::FallbackFontNames)
        names.append(name.toString());
    brushForm().addFontNames(names);
    brushForm().setFontNameText(DefaultTextFont);
}

} // namespace shell
