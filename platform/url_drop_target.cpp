/*
 * Filters drag events for a registered window and for every widget inside it, including widgets
 * added later through ChildAdded. Enter and move events are accepted as a copy only when LinkOf or
 * LocalFilesOf finds something. A drop emits dropped for a link, otherwise filesDropped, and a
 * link always wins over files. Every drag event is consumed here, so a child widget under the
 * cursor never handles it.
 */
#include "platform/url_drop_target.h"

#include <QChildEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

UrlDropTarget::UrlDropTarget(QObject *parent) : QObject(parent)
{
}

void UrlDropTarget::Register(QWidget *window)
{
    // A null window, or the same window again, changes nothing; a new window is covered as well,
    // and the earlier one keeps its filters.
    if (!window || m_window == window)
        return;
    m_window = window;
    window->setAcceptDrops(true);
    Watch(window);
}

void UrlDropTarget::Watch(QObject *object)
{
    // Children that are not widgets, such as layouts or timers, are not watched, and neither are
    // their children.
    if (!object->isWidgetType())
        return;
    // Removing the filter first means a widget reached twice, through Register and then
    // ChildAdded, still has a single filter.
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject *child : object->children())
        Watch(child);
}

QString UrlDropTarget::LinkOf(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    // The first entry of the uri-list, byte for byte: the address exactly as the browser
    // offered it.
    const QList<QByteArray> lines = data->data(QStringLiteral("text/uri-list")).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        // Lines starting with '#' are comments in a uri-list.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line);
        // Only the first address line is judged: a local file or an address without a scheme there
        // means the drag carries no link.
        if (!url.isValid() || url.isLocalFile() || url.scheme().isEmpty())
            return {};
        return QString::fromUtf8(line);
    }
    // With no usable uri-list line, Qt's parsed URL list is used instead, re-encoded.
    const QUrl url = data->urls().value(0);
    if (!url.isValid() || url.isLocalFile() || url.scheme().isEmpty())
        return {};
    return url.toString(QUrl::FullyEncoded);
}

QStringList UrlDropTarget::LocalFilesOf(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    // A drag whose first entry is a link yields no files, even when later entries are files.
    if (!urls.value(0).isLocalFile())
        return {};
    QStringList paths;
    for (const QUrl &url : urls) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        // Entries that are links, or paths that no longer exist, are skipped.
        if (!path.isEmpty() && QFileInfo::exists(path))
            paths << path;
    }
    return paths;
}

bool UrlDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Widgets made later (the video area, the logo) are covered as they appear.
        if (QObject *child = static_cast<QChildEvent *>(event)->child())
            Watch(child);
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (LinkOf(drag->mimeData()).isEmpty() && LocalFilesOf(drag->mimeData()).isEmpty()) {
            drag->ignore();
        } else {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        // Returning true ends the event here, whether it was accepted or ignored.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString link = LinkOf(drop->mimeData());
        // Files are read only when there is no link.
        const QStringList paths = link.isEmpty() ? LocalFilesOf(drop->mimeData()) : QStringList();
        if (link.isEmpty() && paths.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (!link.isEmpty())
            emit dropped(link);
        else
            emit filesDropped(paths);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
