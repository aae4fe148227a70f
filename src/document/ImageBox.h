#pragma once

#include <QImage>
#include <QWidget>

namespace document {

// An image box: holds a picture (possibly empty) and shows it stretched to fit.
// Nothing is ever drawn on it.
class ImageBox : public QWidget {
  public:
    explicit ImageBox(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    // Hands the picture over and leaves the box empty, so its buffer can be reused.
    QImage takePicture();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_picture;
};

} // namespace document
