/*
 * Keeps one picture and repaints when it is set or taken; painting draws a frame first, then the
 * picture stretched inside it.
 */
#include "document/ImageBox.h"

#include <QPainter>

namespace document {

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

QImage ImageBox::takePicture() {
    QImage picture = std::move(m_picture);
    m_picture = QImage();
    update();
    return picture;
}

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel past its rectangle's size: in a box 50 wide, width 49
    // puts the right edge on column 49, the last visible one.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_picture.isNull())
        p.drawImage(rect().adjusted(1, 1, -1, -1), m_picture);
}

} // namespace document
