/*
 * Shows one of three stacked pages, for an image, a text or nothing. showClipboard picks the page,
 * once at construction and again on each dataChanged signal, and tries the image before the text.
 */
#include "clipview/ClipboardView.h"

#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

ClipboardView::ClipboardView(QWidget* parent)
    : QWidget(parent), m_pages(new QStackedWidget), m_imagePage(new QScrollArea),
      m_image(new QLabel), m_text(new QPlainTextEdit),
      m_empty(new QLabel("クリップボードは空です")) {
    setWindowTitle("クリップボード");

    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_imagePage->setWidget(m_image);
    m_imagePage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setReadOnly(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_imagePage);
    m_pages->addWidget(m_text);
    m_pages->addWidget(m_empty);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    resize(480, 360);

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ClipboardView::showClipboard);
    // dataChanged reports only later changes, so what the clipboard holds already is read here.
    showClipboard();
}

void ClipboardView::showClipboard() {
    const QImage image = platform::SystemClipboard().image();
    if (!image.isNull()) {
        m_image->setPixmap(QPixmap::fromImage(image));
        // The scroll area leaves its widget's size alone, so the label must take the pixmap's size
        // itself for the scroll bars to fit.
        m_image->adjustSize();
        m_pages->setCurrentWidget(m_imagePage);
        return;
    }
    m_image->clear();

    const QMimeData* content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // A text of length zero counts as no text and leads to the empty page.
    if (content && content->hasText() && !content->text().isEmpty()) {
        m_text->setPlainText(content->text());
        m_pages->setCurrentWidget(m_text);
        return;
    }
    m_text->clear();
    m_pages->setCurrentWidget(m_empty);
}
