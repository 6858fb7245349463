#pragma once
// A drop target for dragged links and local files: a link dragged from a web browser or a
// file (or folder) dragged from a file manager is accepted, plain text is refused. It
// covers the registered window and every widget inside it, so a child that takes drops of
// its own cannot swallow one.

#include <QObject>
#include <QPointer>
#include <QString>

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
    // The local path a drag carries as its first entry, when that file or folder exists;
    // empty otherwise.
    static QString LocalFileOf(const QMimeData *data);

signals:
    // A link, as the dragging program wrote it.
    void dropped(const QString &text);
    // A local file or folder, as its path.
    void fileDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Watch(QObject *object);

    QPointer<QWidget> m_window;
};
