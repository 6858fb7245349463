/*
 * Shows a list model in a frameless tool window with its own title and close button, and turns
 * user actions into requests. PlaylistView reports a bare Delete and drops of files from elsewhere
 * as signals, while drags inside it stay with QListView's internal move, which reorders through
 * the model's moveRows. PlaylistWindow relays these signals, adds a double-click play request and
 * a sorted removal request, and never changes the model itself.
 */
#include "windows/playlist_window.h"

#include "platform/url_drop_target.h"
#include "skin/crystal/crystal_skin.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A drag of local files from somewhere else than view itself: taken as a copy.
bool TakeFromOutside(QDropEvent *event, const QWidget *view)
{
    // A drag that the view started itself falls through to QListView's internal move, and so does
    // a foreign drag that carries no local files.
    if (event->source() == view || UrlDropTarget::LocalFilesOf(event->mimeData()).isEmpty())
        return false;
    // Copy, not move, so the source of the drag keeps its files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

}  // namespace

PlaylistView::PlaylistView(QWidget *parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

void PlaylistView::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Delete is taken: with Shift or any other modifier, the key goes to the list as
    // usual.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deletePressed();
        return;
    }
    QListView::keyPressEvent(event);
}

void PlaylistView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!TakeFromOutside(event, this))
        QListView::dragEnterEvent(event);
}

void PlaylistView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!TakeFromOutside(event, this))
        QListView::dragMoveEvent(event);
}

void PlaylistView::dropEvent(QDropEvent *event)
{
    if (TakeFromOutside(event, this))
        emit filesDropped(UrlDropTarget::LocalFilesOf(event->mimeData()));
    else
        QListView::dropEvent(event);
}

PlaylistWindow::PlaylistWindow(QAbstractItemModel *model, QWidget *parent)
    : QWidget(parent), m_list(new PlaylistView(this))
{
    // The window is frameless, so the title label and close button built below stand in for the
    // system's title bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(tr("播放列表"));
    setObjectName(QStringLiteral("PlaylistWindow"));
    resize(DefaultWidth, DefaultHeight);
    // The dark of the main window's frame.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x1c, 0x20, 0x26));
    dark.setColor(QPalette::WindowText, QColor(0xd8, 0xde, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x10, 0x13, 0x17));
    dark.setColor(QPalette::Text, QColor(0xd8, 0xde, 0xe6));
    setPalette(dark);
    setAutoFillBackground(true);

    auto *title = new QLabel(windowTitle(), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto *close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close);

    m_list->setObjectName(QStringLiteral("PlaylistView"));
    m_list->setModel(model);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);

    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit playRequested(index.row()); });
    connect(m_list, &PlaylistView::filesDropped, this, &PlaylistWindow::filesDropped);
    connect(m_list, &PlaylistView::deletePressed, this, [this] {
        // When nothing is selected, no request is sent.
        if (const QList<int> rows = SelectedRows(); !rows.isEmpty())
            emit removeRequested(rows);
    });

    ApplyCrystalSkin(this, 7, 1);
}

QList<int> PlaylistWindow::SelectedRows() const
{
    QList<int> rows;
    // A view with no model set has no selection model, so there are no rows.
    if (!m_list->selectionModel())
        return rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model need not list rows in increasing order: for example, rows 5, 2 and 9
    // come out as 2, 5 and 9 after the sort.
    std::sort(rows.begin(), rows.end());
    return rows;
}
