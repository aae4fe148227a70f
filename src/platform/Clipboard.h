#pragma once

#include "platform/ImageMime.h"

#include <QImage>

namespace platform {

// The system clipboard, seen as holding a bitmap or not.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    // Replaces the clipboard's content with `image`, offered also as the SVG
    // document `svg` makes (when given), for programs that take the figures.
    virtual void putImage(const QImage& image, SvgSource svg) = 0;
    // True when the clipboard holds a picture, whether or not image() can
    // decode it.
    virtual bool hasBitmap() const = 0;
    // The clipboard's bitmap, or a null image when it holds none, holds one
    // that cannot be decoded, or holds one over the picture limit.
    virtual QImage image() const = 0;
};

// The system clipboard through QGuiApplication::clipboard(). The program's own
// image is offered to other programs in every image format Qt writes; from
// other programs any image format Qt reads is taken, within the picture limit
// for the memory available now (PictureLimit.h).
class SystemClipboard : public Clipboard {
  public:
    // On Wayland the clipboard is emptied when the running command has ended,
    // unless the command put an image there meanwhile.
    void clear() override;
    void putImage(const QImage& image, SvgSource svg) override;
    // Another program's picture counts by the formats it offers: nothing is
    // decoded, nothing fetched.
    bool hasBitmap() const override;
    QImage image() const override;
};

} // namespace platform
