/*
 * Puts images on the system clipboard and reads them back. Reading takes this program's own image
 * directly and sends other content through decodeOfferedImage, with the size limits applied either
 * way.
 */
#include "document/RealClipboard.h"

#include "document/BmpDecoder.h"
#include "document/OutsideImageDecode.h"
#include "document/OutsideImageMime.h"

#include <QClipboard>
#include <QGuiApplication>

void RealClipboard::clear() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void RealClipboard::putImage(const QImage& image) {
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(new OutsideImageMime(image), QClipboard::Clipboard);
}

bool RealClipboard::hasBitmap() const {
    return !image().isNull();
}

QImage RealClipboard::image() const {
    const QMimeData* content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!content)
        return QImage();
    // The cast succeeds only while the clipboard still holds the object putImage() gave it.
    if (const auto* own = qobject_cast<const OutsideImageMime*>(content)) {
        const QImage image = own->image();
        return document::imageSizeAllowed(image.width(), image.height()) ? image : QImage();
    }
    return decodeOfferedImage(*content);
}
