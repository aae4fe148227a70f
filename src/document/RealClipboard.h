#pragma once

#include "document/Outside.h"

// The system clipboard through QGuiApplication::clipboard(). The program's own
// image is offered to other programs in every image format Qt writes; from
// other programs any image format Qt reads is taken, within the program's
// size limits (BmpDecoder.h).
class RealClipboard : public Clipboard {
  public:
    void clear() override;
    void putImage(const QImage& image) override;
    // Decodes the offered image to be sure it is usable, so a caller that goes
    // on to image() decodes it twice.
    bool hasBitmap() const override;
    QImage image() const override;
};
