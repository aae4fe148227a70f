/*
 * Carries out the edit, print and viewer commands on the surface that CanvasAccess hands out. Cut,
 * Paste and Clear go through replacePicture, which sets the picture and has the canvas show it,
 * and take their undo snapshot afterwards, so it follows the change instead of preceding it.
 */
#include "document/EditCommands.h"

#include "document/UndoHistory.h"
#include "engine/DrawingSurface.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardViewerPath.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "vector/PainterReplay.h"
#include "vector/SvgWriter.h"

#include <QFileInfo>

namespace document {

void EditCommands::copy() {
    m_world.clipboard.clear();
    engine::DrawingSurface& surface = m_canvas.canvasSurface();
    // The figures as they are now; the document is made when a program asks.
    m_world.clipboard.putImage(surface.image(),
                               [figures = surface.figures(), size = surface.pixelSize()] {
                                   return vector::svgOf(figures, size);
                               });
}

void EditCommands::cut() {
    // The copy must come first, as the next step empties the canvas it reads.
    copy();
    replacePicture(QImage());
    m_undo.UndoSnapshot();
}

void EditCommands::paste() {
    // Only the picture itself says whether there is one to paste: a bitmap the
    // program cannot take is none. Asking once decodes another program's image once.
    const QImage picture = m_world.clipboard.image();
    if (picture.isNull())
        return;
    replacePicture(picture);
    m_undo.UndoSnapshot();
}

void EditCommands::clear() {
    replacePicture(QImage());
    m_undo.UndoSnapshot();
}

void EditCommands::makeBackgroundColor(engine::Color color) {
    m_canvas.canvasSurface().setBackColor(color);
    m_canvas.canvasChanged();
}

void EditCommands::print(const QString& fileName) {
    // Only the last part of the path names the job, so pictures/star.bmp prints as star.bmp.
    const QString title =
        fileName.isEmpty() ? QStringLiteral("Veltrane") : QFileInfo(fileName).fileName();
    engine::DrawingSurface& surface = m_canvas.canvasSurface();
    const QSize size = surface.pixelSize();
    // Unlike in copy, the figures are captured by reference, so the page must not be used after
    // the surface is gone or its figures have changed.
    const platform::CanvasPage page{size, [&figures = surface.figures(), size](QPainter& painter) {
                                        vector::paintFigures(figures, painter, size);
                                    }};
    if (!m_world.printer.printPage(page, title))
        m_world.messages.inform(QStringLiteral("Veltrane"),
                                QStringLiteral("プリンタが見つかりません"));
}

void EditCommands::startViewer() {
    if (!m_world.clipboard.hasBitmap())
        m_world.clipboard.clear();
    const QString viewer = platform::clipboardViewerPath();
    // An empty path means there is no viewer to start; the clipboard may have been emptied by
    // then.
    if (!viewer.isEmpty())
        m_world.launcher.startDetached(viewer);
}

void EditCommands::replacePicture(const QImage& picture) {
    m_canvas.canvasSurface().setPicture(picture);
    m_canvas.canvasChanged();
}

} // namespace document
