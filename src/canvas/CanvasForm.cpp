/*
 * Builds the canvas window and keeps three sizes in step: the outer frame in twips, the surface in
 * the pixels of the client area, and the surface's drawing scale. Construction and File > New both
 * end in fitCanvas, which measures the client area only after the frame is fixed.
 */
#include "canvas/CanvasForm.h"

#include "engine/Units.h"

#include <QLayout>
#include <QMdiArea>

namespace canvas {

CanvasForm::CanvasForm(engine::StrokeCycle& strokes, QMdiArea& area) : ToolWindow("CanvasForm") {
    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, engine::Color::system(engine::Color::ActiveBorder).resolve());
    client->setPalette(pal);
    Picture1 = new PictureBox(strokes, client);
    setWidget(client);
    area.addSubWindow(this);

    // Load
    setWindowTitle(QStringLiteral("キャンバス"));
    engine::DrawingSurface& s = surface();
    s.setBackColor(engine::Color::system(engine::Color::ActiveCaptionText));
    s.setFillStyle(engine::DrawingSurface::DiagonalCross);
    fitCanvas(10000);
}

void CanvasForm::fitCanvas(int size) {
    const int outer = engine::units::twipsToPixels(size);
    setFixedSize(outer, outer);
    // Applies the new outer size to the client widget now; without this, inner could still be the
    // old size.
    if (layout())
        layout()->activate();
    const QSize inner = widget()->size();
    engine::DrawingSurface& s = surface();
    s.setPixelSize(inner);
    s.setScale(0, 0, size, size);
    Picture1->move(0, 0);
    Picture1->refresh();
}

void CanvasForm::fileNew(int size) {
    surface().setPicture(QImage());
    fitCanvas(size);
}

} // namespace canvas
