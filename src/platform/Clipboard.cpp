#include "platform/Clipboard.h"

#include "bmp/BmpDecoder.h"
#include "platform/ImageMime.h"
#include "platform/OfferedImage.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void SystemClipboard::clear() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void SystemClipboard::putImage(const QImage& image) {
    QGuiApplication::clipboard()->setMimeData(new ImageMime(image), QClipboard::Clipboard);
}

bool SystemClipboard::hasBitmap() const {
    return !image().isNull();
}

QImage SystemClipboard::image() const {
    const QMimeData* content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!content)
        return QImage();
    if (const auto* own = qobject_cast<const ImageMime*>(content)) {
        const QImage image = own->image();
        return bmp::imageSizeAllowed(image.width(), image.height()) ? image : QImage();
    }
    return decodeOfferedImage(*content);
}

} // namespace platform
