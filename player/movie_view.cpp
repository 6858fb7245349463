#include "player/movie_view.h"

#include <QPainter>
#include <QQuickItem>
#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <algorithm>

namespace {

// A movie is a flat scene with no clipping beyond rectangles, so it needs neither buffer;
// without them every frame is spared a clear of both, which a software rasteriser pays in
// full.
void LeaveOutDepthAndStencil(QQuickWindow *window)
{
    QSurfaceFormat format = window->format();
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    window->setFormat(format);
    QQuickGraphicsConfiguration config = window->graphicsConfiguration();
    config.setDepthBufferFor2D(false);
    window->setGraphicsConfiguration(config);
}

// Whether any item of the tree draws something of its own.
bool DrawsContents(const QQuickItem *item)
{
    if (item->flags() & QQuickItem::ItemHasContents)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), DrawsContents);
}

}  // namespace

QEvent::Type MovieView::SceneWantedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

MovieView::MovieView(QQuickItem *root, const QColor &color, QWidget *parent)
    : QWidget(parent), m_root(root), m_window(new QQuickWindow), m_color(color)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_window->setFlag(Qt::WindowTransparentForInput);
    LeaveOutDepthAndStencil(m_window);
    m_window->setColor(color);
    m_window->installEventFilter(this);
    if (m_root)
        m_root->setParentItem(m_window->contentItem());
    if (m_root && DrawsContents(m_root))
        showScene();
}

MovieView::~MovieView()
{
    // The window first: its scene graph lets go of what it drew the items with, on its own
    // render thread, while the items still exist.
    if (m_container)
        delete m_container;
    else
        delete m_window;
    delete m_root;
}

void MovieView::setColor(const QColor &color)
{
    m_color = color;
    m_window->setColor(color);
    update();
}

bool MovieView::isSceneShown() const
{
    return m_container != nullptr;
}

void MovieView::showScene()
{
    if (m_container)
        return;
    m_container = QWidget::createWindowContainer(m_window, this);
    // Native, so the movie window lives inside its control's window and stacks with it.
    m_container->setAttribute(Qt::WA_NativeWindow);
    // The container only places the window; input reaches this view and its parents.
    m_container->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_container->setGeometry(rect());
    m_container->show();
}

bool MovieView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == SceneWantedEvent()) {
        showScene();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MovieView::resizeEvent(QResizeEvent *event)
{
    if (m_container)
        m_container->setGeometry(rect());
    if (m_root)
        m_root->setSize(size());
    QWidget::resizeEvent(event);
}

void MovieView::paintEvent(QPaintEvent *)
{
    // On screen the native window covers this; a grab into a pixmap (QWidget::grab) sees
    // only widgets, so it is given the window's own picture.
    QPainter painter(this);
    const QPaintDevice *target = redirected(nullptr);
    if (target && target->devType() == QInternal::Pixmap && m_window->isExposed()) {
        painter.drawImage(rect(), m_window->grabWindow());
        return;
    }
    painter.fillRect(rect(), m_color);
}
