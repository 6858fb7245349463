#pragma once
// PlaylistWindow: shows the play queue and edits it. The items by name, the one playing in
// bold (the model's font); a double click asks to play an item, Delete to remove the
// selected ones, a drag within the list reorders (the model's moveRows), files and folders
// dropped from outside are handed on to be appended. It only shows the model: what the
// requests do is its owner's business.

#include <QListView>
#include <QStringList>
#include <QWidget>

class QAbstractItemModel;

// The list itself: internal drags move rows, drags of local files from elsewhere are taken.
class PlaylistView : public QListView {
    Q_OBJECT

public:
    explicit PlaylistView(QWidget *parent = nullptr);

signals:
    void filesDropped(const QStringList &paths);
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

class PlaylistWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int DefaultWidth = 280;
    static constexpr int DefaultHeight = 420;

    explicit PlaylistWindow(QAbstractItemModel *model, QWidget *parent = nullptr);

    PlaylistView *List() const { return m_list; }
    // The rows selected, in increasing order.
    QList<int> SelectedRows() const;

signals:
    void playRequested(int row);
    void removeRequested(const QList<int> &rows);
    void filesDropped(const QStringList &paths);

private:
    PlaylistView *m_list;
};
