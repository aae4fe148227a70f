#pragma once

// The peers' canvases: a white image in the engine's pixel format with QPainter or
// Cairo open on it, aliased. The engine puts a pixel's centre at whole device
// coordinates, QPainter and Cairo half a pixel further right and down; both
// canvases are moved by that half pixel, so a device point names the same pixel
// on every side.

#include <QImage>
#include <QPainter>

#include <cairo.h>

namespace bench {

struct PainterCanvas {
    QImage image;
    QPainter painter;

    explicit PainterCanvas(QSize size) : image(size, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(0.5, 0.5);
    }
    QImage picture() const { return image.copy(); }
};

struct CairoCanvas {
    QImage image;
    cairo_surface_t* surface;
    cairo_t* cr;

    explicit CairoCanvas(QSize size) : image(size, QImage::Format_RGB32) {
        image.fill(Qt::white);
        surface =
            cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_RGB24, image.width(),
                                                image.height(), int(image.bytesPerLine()));
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_translate(cr, 0.5, 0.5);
    }
    ~CairoCanvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    // The canvas as it stands, every drawing call before finished.
    QImage picture() {
        cairo_surface_flush(surface);
        return image.copy();
    }
    void setSource(const QColor& colour) {
        cairo_set_source_rgb(cr, colour.redF(), colour.greenF(), colour.blueF());
    }
};

} // namespace bench
