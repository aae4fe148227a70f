#include "platform/ImageMime.h"

#include <utility>

namespace platform {

namespace {

const QString SvgType = QStringLiteral("image/svg+xml");

} // namespace

ImageMime::ImageMime(const QImage& image, SvgSource svg)
    : m_image(image), m_svgSource(std::move(svg)) {
    setImageData(image);
}

QStringList ImageMime::formats() const {
    QStringList list = QMimeData::formats();
    if (m_svgSource)
        list.append(SvgType);
    return list;
}

bool ImageMime::hasFormat(const QString& mimeType) const {
    return (m_svgSource && mimeType == SvgType) || QMimeData::hasFormat(mimeType);
}

QVariant ImageMime::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!m_svgSource || mimeType != SvgType)
        return QMimeData::retrieveData(mimeType, type);
    if (!m_svg)
        m_svg = m_svgSource();
    return *m_svg;
}

} // namespace platform
