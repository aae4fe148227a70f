#include "platform/ImageMime.h"

namespace platform {

ImageMime::ImageMime(const QImage& image) : m_image(image) {
    setImageData(image);
}

} // namespace platform
