#include "document/FileCommands.h"

#include "bmp/BmpFile.h"
#include "engine/DrawingSurface.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace document {

namespace {

// Larger than any BMP the reader accepts; bigger files are refused unread.
constexpr qint64 MaxFileBytes = qint64(1) << 30;

QImage loadPicture(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return QImage();
    return bmp::readBmp(file.readAll());
}

} // namespace

void FileCommands::open() {
    if (m_dialog.showOpen())
        load(m_dialog.fileName());
}

bool FileCommands::openNamed(const QString& path) {
    m_dialog.setFileName(path);
    return load(path);
}

bool FileCommands::load(const QString& path) {
    const QImage picture = loadPicture(path);
    if (picture.isNull())
        return false;
    m_canvas.canvasSurface().setPicture(picture);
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
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly))
        reason = file.errorString();
    else if (!bmp::writeBmp(image, file))
        reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                      : QStringLiteral("画像を書き込めません");
    else if (!file.commit())
        reason = file.errorString();
    if (reason.isEmpty())
        return true;
    file.cancelWriting();
    m_messages.inform(QStringLiteral("Veltrane"),
                      QStringLiteral("「%1」に保存できませんでした。\n%2")
                          .arg(QDir::toNativeSeparators(path), reason));
    return false;
}

} // namespace document
