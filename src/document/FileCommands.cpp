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

bool FileCommands::openNamed(const QString& path) {
    m_dialog.setFileName(path);
    return load(path);
}

bool FileCommands::load(const QString& path) {
    engine::DrawingSurface& surface = m_canvas.canvasSurface();
    // The picture being replaced lends its pixels to the new one when nothing
    // else holds them. Should the file then fail to read (it shrank under the
    // read), the canvas shows what it showed, without a background picture.
    const QImage picture = bmp::readBmpFile(path, [&surface](QSize size, QImage::Format format) {
        const QImage& old = surface.picture();
        return old.size() == size && old.format() == format && old.isDetached()
                   ? surface.takePicture()
                   : QImage();
    });
    if (picture.isNull())
        return false;
    surface.setPicture(picture);
    m_canvas.canvasChanged();
    return true;
}

void FileCommands::save() {
    if (FileName.isEmpty()) {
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
    SaveFile file(path);
    if (file.open() && bmp::writeBmp(image, file) && file.commit())
        return true;
    // writeBmp refuses a null image or one too large for the format without a
    // system reason; the general sentence covers those.
    m_messages.inform(
        QStringLiteral("Veltrane"),
        QStringLiteral("「%1」に保存できませんでした。\n%2")
            .arg(QDir::toNativeSeparators(path), saveFailureReason(file.systemError())));
    return false;
}

} // namespace document
