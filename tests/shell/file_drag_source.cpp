// A drag source for the end-to-end cases, as a file manager is one: a small
// window titled "drag source", filled with a green no panel shows (31, 173, 109),
// so a case finds it on the screen; a left press in it drags the files named on
// the command line (as file URLs, copy or move offered), and when the drag ends
// it prints what the target took ("copy", "move", "link" or "ignore") and quits.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
  public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {
        setWindowTitle(QStringLiteral("drag source"));
        setFixedSize(120, 80);
        setAutoFillBackground(true);
        QPalette fill = palette();
        fill.setColor(QPalette::Window, QColor(31, 173, 109));
        setPalette(fill);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction taken = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        const char* name = taken == Qt::CopyAction   ? "copy"
                           : taken == Qt::MoveAction ? "move"
                           : taken == Qt::LinkAction ? "link"
                                                     : "ignore";
        std::printf("%s\n", name);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

  private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString& file : QCoreApplication::arguments().mid(1))
        urls.append(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    DragSource source(urls);
    source.show();
    return app.exec();
}
