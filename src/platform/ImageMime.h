#pragma once

#include <QImage>
#include <QMimeData>

namespace platform {

// The clipboard content the program puts there: one image, which Qt offers to
// other programs in every image format it can write (image/png, image/bmp...),
// encoded only when one of them asks. Recognised with qobject_cast so the
// program reads its own image back without decoding.
class ImageMime : public QMimeData {
    Q_OBJECT

  public:
    explicit ImageMime(const QImage& image);

    QImage image() const { return m_image; }

  private:
    QImage m_image;
};

} // namespace platform
