/*
 * Moves pictures between BMP files and the canvas. Opening decodes the whole file before it
 * touches the canvas; saving takes the canvas image and hands it to saveThrough, and a failed save
 * ends in a message box. Loading leaves FileName alone, so Save after Open still goes to the
 * earlier name, or asks for one.
 */
#include "document/FileCommands.h"

#include "bmp/BmpFile.h"
#include "document/SaveFailure.h"
#include "document/SaveFile.h"
#include "engine/DrawingSurface.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QDir>

namespace document {

void FileCommands::open() {
    if (m_dialog.showOpen())
        load(m_dialog.fileName());
}

bool FileCommands::openNamed(const QString& path, QString* reason) {
    m_dialog.setFileName(path);
    return load(path, reason);
}

bool FileCommands::load(const QString& path, QString* reason) {
    // The new picture is decoded into pixels of its own: a file that fails
    // halfway through the read leaves the canvas's background picture whole.
    const QImage picture = bmp::readBmpFile(path, reason);
    if (picture.isNull())
        return false;
    m_canvas.canvasSurface().setPicture(picture);
    m_canvas.canvasChanged();
    return true;
}

void FileCommands::save() {
    if (FileName.isEmpty()) {
        // saveAs() does its own writing, so going on from here would write the file twice, or
        // write to an empty path after a cancel.
        saveAs();
        return;
    }
    write(FileName);
}

void FileCommands::saveAs() {
    if (!m_dialog.showSave())
        return;
    FileName = m_dialog.fileName();
    write(FileName);
}

bool FileCommands::write(const QString& path) {
    const QImage image = m_canvas.canvasSurface().image();
    QString reason;
    if (saveThrough(
            path, [&image](QIODevice& file) { return bmp::writeBmp(image, file); }, &reason))
        return true;
    // One arg() call fills both places in a single pass: a path that itself contains "%2" is shown
    // as it is, not replaced by the reason.
    m_messages.inform(QStringLiteral("Veltrane"),
                      QStringLiteral("「%1」に保存できませんでした。\n%2")
                          .arg(QDir::toNativeSeparators(path), reason));
    return false;
}

} // namespace document
