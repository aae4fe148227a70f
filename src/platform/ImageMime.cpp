/*
 * Offers one image under many MIME types and converts it only when a type is requested. formats()
 * builds the list that hasFormat() searches, and retrieveData() chooses between the SVG source and
 * the bitmap encoder by the same names, so offers and answers agree.
 */
#include "platform/ImageMime.h"

#include <QBuffer>
#include <QImageWriter>
#include <utility>

namespace platform {

namespace {

const QString SvgType = QStringLiteral("image/svg+xml");

// Every image type Qt can write, image/png first, as the platforms offer an
// image of a QMimeData.
QStringList bitmapTypes() {
    QStringList types{QStringLiteral("image/png")};
    for (const QByteArray& type : QImageWriter::supportedMimeTypes()) {
        const QString name = QString::fromLatin1(type);
        // SVG is left out here so that formats() offers it only with a source; the contains()
        // check keeps image/png from appearing twice.
        if (name != SvgType && !types.contains(name))
            types.append(name);
    }
    return types;
}

QByteArray encoded(const QImage& image, const QString& mimeType) {
    const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(mimeType.toLatin1());
    if (formats.isEmpty())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, formats.constFirst()).write(image);
    return bytes;
}

} // namespace

ImageMime::ImageMime(const QImage& image, SvgSource svg)
    : m_image(image), m_svgSource(std::move(svg)) {}

QStringList ImageMime::formats() const {
    QStringList list = bitmapTypes();
    if (m_svgSource)
        list.append(SvgType);
    return list;
}

bool ImageMime::hasFormat(const QString& mimeType) const {
    return formats().contains(mimeType);
}

QVariant ImageMime::retrieveData(const QString& mimeType, QMetaType) const {
    if (m_svgSource && mimeType == SvgType) {
        // The optional itself marks the document as made, so even an empty result is kept.
        if (!m_svg)
            m_svg = m_svgSource();
        return *m_svg;
    }
    return bitmapTypes().contains(mimeType) ? QVariant(encoded(m_image, mimeType)) : QVariant();
}

} // namespace platform
