#pragma once
// A drop target for dragged links and local files: a link dragged from a web browser or a
// file (or folder) dragged from a file manager is accepted, plain text is refused. It
// covers the registered window and every widget inside it, so a child that takes drops of
// its own cannot swallow one.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMimeData;
class QWidget;

class UrlDropTarget : public QObject {
    Q_OBJECT

public:
    explicit UrlDropTarget(QObject *parent = nullptr);

    void Register(QWidget *window);

    // The link a drag carries, as the dragging program wrote it; empty when it carries
    // none, or only local files.
    static QString LinkOf(const QMimeData *data);
    // The local paths a drag carries, in its order: every file or folder of it that exists;
    // empty when its first entry is not a local path.
    static QStringList LocalFilesOf(const QMimeData *data);

signals:
    // A link, as the dragging program wrote it.
    void dropped(const QString &text);
    // Local files and folders, as their paths, in the dropped order.
    void filesDropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Watch(QObject *object);

    QPointer<QWidget> m_window;
};
