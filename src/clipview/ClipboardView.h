#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;

// A window that shows what the system clipboard holds: its image, else its
// text, else a line saying it is empty; it follows every change. It only
// reads the clipboard and never takes it over.
class ClipboardView : public QWidget {
    Q_OBJECT

  public:
    explicit ClipboardView(QWidget* parent = nullptr);

  private:
    void showClipboard();

    QStackedWidget* m_pages;
    QScrollArea* m_imagePage;
    QLabel* m_image;
    QPlainTextEdit* m_text;
    QLabel* m_empty;
};
