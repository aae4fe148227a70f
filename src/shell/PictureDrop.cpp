#include "shell/PictureDrop.h"

#include "bmp/BmpDecoder.h"
#include "bmp/BmpFile.h"
#include "bmp/MappedFile.h"
#include "bmp/PictureLimit.h"
#include "document/FileCommands.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <span>
#include <utility>

namespace shell {

namespace {

// Whether the reader takes the file, from its headers: nothing is decoded.
bool isBmpFile(const QString& path) {
    const bmp::MappedFile file(path, bmp::MaxBmpFileBytes);
    bool valid = false;
    return file.isOpen() && file.guardedRead([&](std::span<const std::uint8_t> bytes) {
        valid = bmp::BmpDecoder(bytes, bmp::availableMemory()).isValid();
    }) && valid;
}

// A copy where the source allows one, else a link; never a move, which would
// let the source delete the file.
Qt::DropAction openingAction(Qt::DropActions offered) {
    if (offered & Qt::CopyAction)
        return Qt::CopyAction;
    if (offered & Qt::LinkAction)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// The path of the one local file `data` carries when the reader takes it; empty
// otherwise.
QString droppedBmpFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString path = urls.constFirst().toLocalFile();
    return isBmpFile(path) ? path : QString();
}

} // namespace

PictureDrop::PictureDrop(QWidget& window, document::FileCommands& files)
    : QObject(&window), m_files(files) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool PictureDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter: {
        // The file is looked at once a drag, as it comes in.
        auto* enter = static_cast<QDragEnterEvent*>(event);
        m_action = openingAction(enter->possibleActions());
        m_path = m_action == Qt::IgnoreAction ? QString() : droppedBmpFile(*enter->mimeData());
        answer(*enter);
        return true;
    }
    case QEvent::DragMove:
        answer(*static_cast<QDropEvent*>(event));
        return true;
    case QEvent::Drop: {
        answer(*static_cast<QDropEvent*>(event));
        const QString path = std::exchange(m_path, QString());
        if (!path.isEmpty())
            m_files.openNamed(path);
        return true;
    }
    case QEvent::DragLeave:
        m_path.clear();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void PictureDrop::answer(QDropEvent& event) const {
    if (m_path.isEmpty()) {
        event.ignore();
        return;
    }
    event.setDropAction(m_action);
    event.accept();
}

} // namespace shell
