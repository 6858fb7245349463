/*
 * Links a NetStream to the Quick window that shows the item. Once the item is in a window,
 * beforeSynchronizing makes and feeds a renderer on the render thread, and afterAnimating sends
 * the picture's margins and the window colour to the stream on this thread. The renderer draws at
 * beforeRenderPassRecording. It is deleted by sceneGraphInvalidated, or by a render job when the
 * item leaves its window or gives up its resources. askForScene sends the movie's window a
 * SceneWantedEvent once the stream has a core.
 */
#include "player/mpv_video_item.h"

#include "player/movie_view.h"
#include "player/mpv_video_renderer.h"
#include "player/net_stream.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QRunnable>

namespace {

// Frees a renderer on the render thread, where its GL context is current.
class ReleaseRendererJob : public QRunnable {
public:
    explicit ReleaseRendererJob(MpvVideoRenderer *renderer) : m_renderer(renderer) {}
    void run() override { delete m_renderer; }

private:
    QPointer<MpvVideoRenderer> m_renderer;  // null if the scene graph went first
};

}  // namespace

MpvVideoItem::MpvVideoItem(QQuickItem *parent) : QQuickItem(parent) {}

MpvVideoItem::~MpvVideoItem()
{
    // Done while m_window is still set, so the job can reach the render thread.
    releaseRenderer();
    if (m_stream)
        m_stream->setVideoAttached(false);
}

void MpvVideoItem::attachVideo(NetStream *stream)
{
    if (stream == m_stream)
        return;
    if (m_stream) {
        // Drops the old stream's coreCreated link, so its core no longer asks for the scene.
        m_stream->disconnect(this);
        m_stream->setVideoAttached(false);
    }
    m_stream = stream;
    // Margins and a colour that placePicture never computes, so its next run sends both to the new
    // stream.
    m_placedMargins = QMarginsF(-1, -1, -1, -1);
    m_placedBackground = QColor();
    if (m_stream) {
        // A core made later, by play, asks for the scene then.
        connect(m_stream, &NetStream::coreCreated, this, &MpvVideoItem::askForScene);
        m_stream->setVideoAttached(true);
        m_stream->setSmoothing(m_smoothing);
        placePicture();
    }
    // Also runs on detach, so the next sync hands the renderer no core.
    askForScene();
    emit streamChanged();
}

void MpvVideoItem::setSmoothing(bool smoothing)
{
    if (smoothing == m_smoothing)
        return;
    m_smoothing = smoothing;
    if (m_stream)
        m_stream->setSmoothing(smoothing);
    emit smoothingChanged();
}

void MpvVideoItem::askForScene()
{
    if (!m_window)
        return;
    // A stream that has an mpv core is about to draw: the movie's window must render.
    if (m_stream && m_stream->core()) {
        QEvent wanted(MovieView::SceneWantedEvent());
        QCoreApplication::sendEvent(m_window, &wanted);
    }
    // The update brings a sync, in which synchronize passes the stream's current core.
    m_window->update();
}

void MpvVideoItem::RequestFrame(const QPointer<MpvVideoItem> &item)
{
    // Queued on the application object, so the lambda runs on the GUI thread, and the QPointer
    // check skips an item deleted meanwhile.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [item] {
            if (item && item->window())
                item->window()->update();
        },
        Qt::QueuedConnection);
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    // data.window is the new window, or null when the item leaves its scene.
    if (change == ItemSceneChange)
        watchWindow(data.window);
    else if (change == ItemVisibleHasChanged && m_window)
        m_window->update();
    QQuickItem::itemChange(change, data);
}

void MpvVideoItem::watchWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window) {
        releaseRenderer();
        m_window->disconnect(this);
    }
    m_window = window;
    if (!window)
        return;
    // Direct, so synchronize runs inside the render thread's sync step rather than being queued to
    // this object's thread.
    connect(window, &QQuickWindow::beforeSynchronizing, this, &MpvVideoItem::synchronize,
            Qt::DirectConnection);
    // Every frame, on this thread before the render thread syncs: cheap unless the place
    // of the picture changed.
    connect(window, &QQuickWindow::afterAnimating, this, &MpvVideoItem::placePicture);
    askForScene();
}

void MpvVideoItem::synchronize()
{
    if (!m_renderer) {
        m_renderer = new MpvVideoRenderer(this);
        // The renderer is the context, so the connection ends when it is deleted.
        connect(m_window, &QQuickWindow::beforeRenderPassRecording, m_renderer,
                [renderer = m_renderer.data(), window = m_window.data()] { renderer->render(window); },
                Qt::DirectConnection);
        // The QPointers then go null, so a release job queued earlier deletes nothing.
        connect(m_window, &QQuickWindow::sceneGraphInvalidated, m_renderer,
                [renderer = m_renderer.data()] { delete renderer; }, Qt::DirectConnection);
    }
    // In device pixels: an 800x600 window at ratio 2 gives 1600x1200.
    const QSize target = m_window->size() * m_window->effectiveDevicePixelRatio();
    const bool shown = isVisible() && width() > 0 && height() > 0;
    m_renderer->synchronize(m_stream ? m_stream->core() : MpvCorePtr(), target, shown);
}

void MpvVideoItem::placePicture()
{
    if (!m_stream || !m_window || m_window->width() <= 0 || m_window->height() <= 0)
        return;
    // The item's share of the window, as margins around it; mpv fills them with the
    // window's colour.
    const double w = m_window->width(), h = m_window->height();
    // The intersection drops any part of the item outside the window.
    const QRectF area = mapRectToScene(boundingRect()).intersected(QRectF(0, 0, w, h));
    // A 1000x500 window with the item at (100,50) and 800x400 gives 0.1 on each side; an item
    // fully outside gives no margins, so the picture fills the window.
    const QMarginsF margins = area.isEmpty()
        ? QMarginsF()
        : QMarginsF(area.left() / w, area.top() / h, (w - area.right()) / w, (h - area.bottom()) / h);
    // Only changes are sent, as this runs every frame.
    if (margins != m_placedMargins) {
        m_placedMargins = margins;
        m_stream->setVideoMargins(margins);
    }
    if (m_window->color() != m_placedBackground) {
        m_placedBackground = m_window->color();
        m_stream->setVideoBackground(m_placedBackground);
    }
}

void MpvVideoItem::releaseResources()
{
    releaseRenderer();
}

void MpvVideoItem::releaseRenderer()
{
    // Without a window the render thread cannot be reached, and the pointer is only dropped.
    if (m_renderer && m_window)
        m_window->scheduleRenderJob(new ReleaseRendererJob(m_renderer), QQuickWindow::BeforeSynchronizingStage);
    // Cleared at once, so the next synchronize makes a new renderer.
    m_renderer = nullptr;
}
