#include "platform/Clipboard.h"

#include "bmp/PictureLimit.h"
#include "platform/ImageMime.h"
#include "platform/OfferedImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <utility>

namespace platform {

namespace {

// An emptying of the Wayland clipboard asked for by the command now running.
bool emptyingPending = false;

} // namespace

void SystemClipboard::clear() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        clipboard->clear(QClipboard::Clipboard);
        return;
    }
    // A Wayland compositor may ignore a selection of nothing (Weston does), so the
    // clipboard is emptied by an offer in no format. Each offer needs an input
    // serial newer than the last one's, so it waits until the command has run:
    // a Copy that empties the clipboard and then puts its image offers the image.
    emptyingPending = true;
    QTimer::singleShot(0, clipboard, [clipboard] {
        if (std::exchange(emptyingPending, false))
            clipboard->setMimeData(new QMimeData, QClipboard::Clipboard);
    });
}

void SystemClipboard::putImage(const QImage& image, SvgSource svg) {
    emptyingPending = false;
    QGuiApplication::clipboard()->setMimeData(new ImageMime(image, std::move(svg)),
                                              QClipboard::Clipboard);
}

bool SystemClipboard::hasBitmap() const {
    const QMimeData* content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!content)
        return false;
    if (const auto* own = qobject_cast<const ImageMime*>(content))
        return !own->image().isNull();
    return offersImage(*content);
}

QImage SystemClipboard::image() const {
    const QMimeData* content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!content)
        return QImage();
    if (const auto* own = qobject_cast<const ImageMime*>(content)) {
        const QImage image = own->image();
        // The canvas's own pixels, already held: only the sides are checked.
        return bmp::sidesAllowed(image.width(), image.height()) ? image : QImage();
    }
    return decodeOfferedImage(*content);
}

} // namespace platform
