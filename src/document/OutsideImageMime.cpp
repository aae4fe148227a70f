/*
 * Holds the image as a member and as the mime data's image.
 */
#include "document/OutsideImageMime.h"

OutsideImageMime::OutsideImageMime(const QImage& image) : m_image(image) {
    setImageData(image);
}
