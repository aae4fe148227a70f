#pragma once

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <functional>
#include <optional>

namespace platform {

// Makes the SVG document of a copied picture, when a program asks for it.
using SvgSource = std::function<QByteArray()>;

// The clipboard content the program puts there: one image, offered to other
// programs in every image format Qt can write (image/png, image/bmp...),
// encoded only when one of them asks, and beside it, when given a source, the
// same picture as image/svg+xml, made on the first request only. The image is
// encoded here, not held as image data for the platform to encode: Qt's Wayland
// plugin answers a request for any image/ type of content holding image data
// with that image, so image/svg+xml would bring a BMP. Recognised with
// qobject_cast so the program reads its own image back without decoding.
class ImageMime : public QMimeData {
    Q_OBJECT

  public:
    explicit ImageMime(const QImage& image, SvgSource svg = {});

    QImage image() const { return m_image; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

  protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

  private:
    QImage m_image;
    SvgSource m_svgSource;
    mutable std::optional<QByteArray> m_svg;
};

} // namespace platform
