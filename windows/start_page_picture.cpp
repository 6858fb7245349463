/*
 * Reads a local picture's bytes once and, if MoviePicture accepts them, draws its frames in a
 * raster window. Each frameChanged region becomes an update, and paintEvent fills whatever the
 * picture leaves uncovered with the dark ground. The expose events and the obscured watch put the
 * picture to sleep whenever it cannot be seen.
 */
#include "windows/start_page_picture.h"

#include "player/movie_picture.h"
#include "player/picture_painting.h"
#include "platform/window_obscured_watch.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>

namespace {

// What the web engine puts around a picture opened as a page.
constexpr QRgb PicturePageGround = 0xFF0E0E0E;

QByteArray LocalBytes(const QString &address)
{
    const QUrl url(address);
    // "qrc:/a/b.gif" becomes the resource path ":/a/b.gif", and a file address becomes its local
    // path. Anything else gives an empty path, and so no bytes.
    const QString path = url.scheme() == u"qrc" ? u':' + url.path() : url.isLocalFile() ? url.toLocalFile() : QString();
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

StartPagePicture::StartPagePicture(const QString &address)
{
    // Clicks go through to the browser window, as on its background.
    setFlag(Qt::WindowTransparentForInput);
    const QByteArray bytes = LocalBytes(address);
    if (!MoviePicture::IsPicture(bytes))
        return;
    m_picture = new MoviePicture(bytes, this);
    connect(m_picture, &MoviePicture::frameChanged, this, &StartPagePicture::UpdateChanged);
    m_picture->setAsleep(true);  // until it is on the screen
}

bool StartPagePicture::IsAwake() const
{
    return m_picture && !m_picture->isAsleep();
}

QRect StartPagePicture::Placement() const
{
    const QSize size = m_picture->size();
    const QRect area(QPoint(0, 0), this->size());
    // For example, a 300×200 picture in a 640×480 window fits and stays unscaled, while an 800×600
    // one does not fit and is shown whole, scaled down.
    const bool fits = size.width() <= area.width() && size.height() <= area.height();
    return StagePlacement(size, area, fits ? ScaleNoScale : ScaleShowAll, 0);
}

void StartPagePicture::UpdateChanged(const QRegion &changed)
{
    // The changed region is in picture coordinates: with the picture placed at (100, 100), a
    // change at (10, 10) repaints at (110, 110).
    const QRect placed = Placement();
    // Shrunk, a changed pixel blends into its neighbours: the whole picture is drawn again.
    if (placed.size() == m_picture->size())
        update(changed.translated(placed.topLeft()));
    else
        update(placed);
}

void StartPagePicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage image = m_picture ? m_picture->currentImage() : QImage();
    const QRect placed = image.isNull() ? QRect() : Placement();
    // Everything exposed outside the picture gets the ground colour; with no image, placed is
    // empty and the whole region is filled.
    for (const QRect &part : event->region() - placed) {
        painter.setClipRect(part);
        painter.fillRect(part, QColor::fromRgb(PicturePageGround));
    }
    if (image.isNull())
        return;
    if (placed.size() == image.size()) {
        DrawUnscaled(painter, image, placed.topLeft(), event->region());
        return;
    }
    // Without this, the last part's clip would cut the scaled drawing.
    painter.setClipping(false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placed, image);
}

void StartPagePicture::exposeEvent(QExposeEvent *event)
{
    // Watched from its first showing, once its window is made and placed.
    if (m_picture && !m_obscuredWatch && handle()) {
        // winId is read only after the native window exists; the watch is made once and then
        // reports each change.
        m_obscuredWatch = new WindowObscuredWatch(winId(), this);
        connect(m_obscuredWatch, &WindowObscuredWatch::ObscuredChanged, this, &StartPagePicture::RestOutOfSight);
    }
    RestOutOfSight();
    QRasterWindow::exposeEvent(event);
}

void StartPagePicture::RestOutOfSight()
{
    if (m_picture)
        m_picture->setAsleep(!isExposed() || (m_obscuredWatch && m_obscuredWatch->IsObscured()));
}
