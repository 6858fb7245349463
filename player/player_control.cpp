/*
 * Loads a movie from an address into a widget and shows it. The address is resolved to a URL, then
 * fetched over the network or read from disk whole. The bytes become either a picture that this
 * widget paints itself, or a QML document whose root item is shown in a child MovieView. Each
 * setMovie raises m_generation, and a fetch or compile that finishes under an older generation is
 * dropped. Variables and external calls reach the movie through MovieHost only while a document
 * root item exists.
 */
#include "player/player_control.h"

#include "platform/ax_host.h"
#include "platform/window_obscured_watch.h"
#include "player/external_call.h"
#include "player/flash_control.h"
#include "player/movie_engine.h"
#include "player/movie_host.h"
#include "player/movie_picture.h"
#include "player/movie_view.h"
#include "player/picture_painting.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPaintEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrlQuery>

namespace {

// The scheme is compared lowercased; only these three are fetched over the network, and everything
// else is read locally.
bool IsRemote(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp";
}

// The movie address as a URL: absolute paths, "file:", "qrc:" and ":/" resources, remote
// addresses, and paths relative to Base (or to the working directory without one).
QUrl ResolveAddress(const QString &address, const QString &base)
{
    // A resource path gets the qrc scheme: ":/movies/a.qml" becomes "qrc:/movies/a.qml".
    if (address.startsWith(u":/"))
        return QUrl(QStringLiteral("qrc") + address);
    if (QDir::isAbsolutePath(address))
        return QUrl::fromLocalFile(address);
    const QUrl url(address);
    // A one-letter scheme, as in "C:movie", is not taken as a URL and falls through to the
    // relative cases.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    if (!base.isEmpty()) {
        QUrl baseUrl = QDir::isAbsolutePath(base) ? QUrl::fromLocalFile(base) : QUrl(base);
        if (!baseUrl.path().endsWith(u'/'))
            baseUrl.setPath(baseUrl.path() + u'/');
        return baseUrl.resolved(QUrl(address));
    }
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(address));
}

// The whole file at once, so the file may go away as soon as the Movie write returns.
bool ReadLocal(const QUrl &url, QByteArray &bytes)
{
    // A qrc URL's path "/x" becomes the resource path ":/x"; a URL that is neither qrc nor local
    // gives an empty path and fails.
    const QString path = url.scheme() == u"qrc" ? u':' + url.path() : url.toLocalFile();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // A read that stopped partway counts as a failure, even though some bytes were read.
    return file.error() == QFileDevice::NoError;
}

}  // namespace

void RegisterPlayerControlClass()
{
    // The lambda runs once per process; later calls register nothing.
    static const bool registered = [] {
        AxRegisterControlClass(QString::fromLatin1(FlashControl::ClassId),
                               [](QWidget *host) -> QWidget * { return new PlayerControl(host); });
        return true;
    }();
    Q_UNUSED(registered);
}

PlayerControl::PlayerControl(QWidget *parent) : QWidget(parent), m_host(new MovieHost(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A window of its own, as a hosted control has: a control placed over it later (the
    // logo over the player) then stacks above its movie window, which nothing drawn in
    // the parent's window could.
    setAttribute(Qt::WA_NativeWindow);
}

PlayerControl::~PlayerControl()
{
    // Aborts any fetch and frees the view, the component and the context while the widget still
    // exists.
    unloadMovie();
}

bool PlayerControl::hasMovie() const
{
    // A fetch still running or a component still compiling does not count as a movie yet.
    return m_picture || rootItem();
}

QQuickItem *PlayerControl::rootItem() const
{
    return m_view ? m_view->rootItem() : nullptr;
}

void PlayerControl::setMovie(const QString &address)
{
    m_movieAddress = address;
    // Raised before unloading, so a fetch or compile of the previous address that finishes later
    // sees a stale generation and loads nothing.
    ++m_generation;
    unloadMovie();
    if (address.trimmed().isEmpty())
        return;
    const QUrl url = ResolveAddress(address.trimmed(), m_base);
    if (IsRemote(url)) {
        // Asynchronous: the movie loads later, from the reply's finished handler.
        fetchRemote(url);
        return;
    }
    QByteArray bytes;
    // An unreadable local file leaves the control empty, with no error reported.
    if (ReadLocal(url, bytes))
        loadBytes(bytes, url);
}

void PlayerControl::unloadMovie()
{
    if (m_reply) {
        // Disconnected first, so the finished signal sent by abort() never reaches the handler and
        // loads nothing.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_fetching = false;
    m_fetchReceived = m_fetchTotal = 0;
    m_host->reset();
    delete m_picture;
    m_picture = nullptr;
    // The view owns the root item, which needs its component and context until it is gone.
    delete m_view;
    m_view = nullptr;
    // Later: this may run from the component's own status signal.
    if (m_component)
        m_component->deleteLater();
    m_component = nullptr;
    delete m_context;
    m_context = nullptr;
    // Repaints the now empty stage with its background.
    update();
}

void PlayerControl::fetchRemote(const QUrl &url)
{
    // With networking set to "none", in any letter case, a remote movie is never fetched and the
    // control stays empty.
    if (m_allowNetworking.compare(u"none", Qt::CaseInsensitive) == 0)
        return;
    // Made once, on the first remote movie, and reused for later ones.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // Redirects are followed, except those from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    m_fetching = true;
    // Captured so the finished handler can tell whether another setMovie has come since this fetch
    // began.
    const quint64 generation = m_generation;
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        m_fetchReceived = received;
        m_fetchTotal = total;
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation] {
        // The reply is deleted even when its result is stale.
        reply->deleteLater();
        if (generation != m_generation)
            return;
        m_fetching = false;
        if (reply->error() == QNetworkReply::NoError)
            loadBytes(reply->readAll(), reply->url());
    });
}

void PlayerControl::loadBytes(const QByteArray &bytes, const QUrl &url)
{
    // Whether the bytes are a picture is decided by their content, not by the address.
    if (MoviePicture::IsPicture(bytes)) {
        m_picture = new MoviePicture(bytes, this);
        // The picture takes the loop and playing settings given before it loaded.
        m_picture->setLoop(m_loop);
        m_picture->setPlaying(m_playing);
        // The watch is made with the first picture and then kept; a WinIdChange event remakes it
        // for a new window.
        if (!m_obscuredWatch)
            watchObscuring();
        // The sleep state is set at once, so a picture loaded into an unseen control never
        // animates.
        restPictureOutOfSight();
        connect(m_picture, &MoviePicture::frameChanged, this, &PlayerControl::updatePicture);
        update();
        return;
    }
    loadDocument(bytes, url);
}

void PlayerControl::loadDocument(const QByteArray &bytes, const QUrl &url)
{
    m_documentUrl = url;
    m_component = new QQmlComponent(SharedMovieEngine(), this);
    m_component->setData(bytes, url);
    const quint64 generation = m_generation;
    // The document may still be loading what it depends on; the handler waits until loading ends
    // and carries the generation so it can tell a stale compile.
    if (m_component->isLoading()) {
        connect(m_component, &QQmlComponent::statusChanged, this, [this, generation] {
            if (!m_component->isLoading())
                finishDocument(generation);
        });
        return;
    }
    finishDocument(generation);
}

void PlayerControl::finishDocument(quint64 generation)
{
    if (generation != m_generation)
        return;
    // A compile that failed, or a component already deleted by unloadMovie, leaves the control
    // empty.
    if (!m_component || !m_component->isReady()) {
        unloadMovie();
        return;
    }
    QQmlEngine *engine = SharedMovieEngine();
    m_context = new QQmlContext(engine->rootContext(), this);
    m_context->setContextProperty(QStringLiteral("MovieHost"), m_host);
    // The stage size is set before creation, so the document sees the real size while it is being
    // created.
    m_host->setStageSize(width(), height());
    // Creation is split in two so the host knows the root item and the flash variables are
    // assigned before creation completes.
    QObject *root = m_component->beginCreate(m_context);
    auto *item = qobject_cast<QQuickItem *>(root);
    if (item) {
        m_host->setRootObject(item);
        applyFlashVars();
    }
    if (root)
        m_component->completeCreate();
    // A root that is not a QQuickItem cannot be shown; it is deleted and the control is emptied.
    if (!item) {
        delete root;
        unloadMovie();
        return;
    }
    // Keeps the JavaScript garbage collector from deleting the item, which the view owns.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    m_view = new MovieView(item, stageColor(), this);
    m_view->setGeometry(rect());
    m_view->show();
}

void PlayerControl::applyFlashVars()
{
    const QUrlQuery vars(m_flashVars);
    // The variables are a query string: "a=1&b=x%20y" assigns a="1" and b="x y".
    for (const auto &[name, value] : vars.queryItems(QUrl::FullyDecoded))
        m_host->assignVariable(name, value);
}

QRect PlayerControl::picturePlacement() const
{
    return m_picture ? StagePlacement(m_picture->size(), rect(), m_scaleMode, m_alignMode) : QRect();
}

void PlayerControl::updatePicture(const QRegion &changed)
{
    // A frame repaints only the parts it changed, as the stage shows them.
    if (changed.isEmpty())
        return;
    const QSize size = m_picture->size();
    const QRect placed = picturePlacement();
    // At its own size, a changed part only moves by the placement: (0,0,10,10) placed at (20,30)
    // repaints (20,30,10,10).
    if (placed.size() == size) {
        update(changed.translated(placed.topLeft()));
        return;
    }
    // Scaled: a smooth draw blends each changed pixel into its neighbours too.
    const qreal sx = qreal(placed.width()) / size.width();
    const qreal sy = qreal(placed.height()) / size.height();
    QRegion target;
    for (const QRect &part : changed) {
        // Example: a 100x100 picture placed at (0,0) in 200x200 gives sx = sy = 2. Part
        // (10,10,5,5) grows to (9,9,7,7), scales to (18,18,14,14), then grows again to
        // (17,17,16,16) and is clipped to the widget.
        const QRectF source = QRectF(part).adjusted(-1, -1, 1, 1);
        const QRectF scaled(placed.x() + source.x() * sx, placed.y() + source.y() * sy, source.width() * sx,
                            source.height() * sy);
        target += scaled.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
    }
    update(target);
}

void PlayerControl::paintEvent(QPaintEvent *event)
{
    // The movie view child covers the whole widget and draws the document itself.
    if (m_view)
        return;
    QPainter painter(this);
    const QImage image = m_picture ? m_picture->currentImage() : QImage();
    const QRect placed = m_picture ? picturePlacement() : QRect();
    // A transparent control leaves the stage unfilled, so what lies beneath shows through.
    if (!isTransparent()) {
        // An opaque picture covers what it is drawn over.
        const QRegion stage = image.hasAlphaChannel() ? event->region() : event->region() - placed;
        for (const QRect &part : stage) {
            painter.setClipRect(part);
            painter.fillRect(part, stageColor());
        }
    }
    if (image.isNull())
        return;
    if (placed.size() == image.size()) {
        DrawUnscaled(painter, image, placed.topLeft(), event->region());
        return;
    }
    // Resets the clip, which the stage fill above left on its last part.
    painter.setClipRect(rect());
    // Quality 0 and 2 scale without smoothing; every other value smooths.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_quality != 0 && m_quality != 2);
    painter.drawImage(placed, image);
}

void PlayerControl::resizeEvent(QResizeEvent *event)
{
    if (m_view)
        m_view->setGeometry(rect());
    // A widget resized to an empty size puts its picture to sleep; growing again wakes it.
    restPictureOutOfSight();
    m_host->setStageSize(width(), height());
    QWidget::resizeEvent(event);
}

void PlayerControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    restPictureOutOfSight();
}

void PlayerControl::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    restPictureOutOfSight();
}

bool PlayerControl::event(QEvent *event)
{
    // A window made again is watched again: the old one's news would never come.
    if (event->type() == QEvent::WinIdChange && m_obscuredWatch) {
        delete m_obscuredWatch;
        m_obscuredWatch = nullptr;
        // A new watch is made only if a native window exists, since winId() in watchObscuring
        // would otherwise create one.
        if (internalWinId())
            watchObscuring();
        restPictureOutOfSight();
    }
    return QWidget::event(event);
}

void PlayerControl::watchObscuring()
{
    // winId() makes the native window if it does not exist yet.
    m_obscuredWatch = new WindowObscuredWatch(winId(), this);
    connect(m_obscuredWatch, &WindowObscuredWatch::ObscuredChanged, this, &PlayerControl::restPictureOutOfSight);
}

void PlayerControl::restPictureOutOfSight()
{
    // A control nobody can see (collapsed, hidden, its window minimised, which hides it too,
    // or covered whole by other windows) shows nothing of its picture: the picture lets go
    // of its frames and stands still.
    if (m_picture)
        m_picture->setAsleep(size().isEmpty() || !isVisible() || window()->isMinimized()
                             || (m_obscuredWatch && m_obscuredWatch->IsObscured()));
}

bool PlayerControl::setVariable(const QString &name, const QString &value)
{
    // Works only for a document movie; a picture movie has no root item, so this returns false.
    return rootItem() && m_host->assignVariable(name, value);
}

QString PlayerControl::GetVariable(const QString &name) const
{
    return rootItem() ? m_host->readVariable(name) : QString();
}

QString PlayerControl::CallFunction(const QString &request)
{
    if (!rootItem())
        return {};
    // An unparsable request or an unknown callback name gives an empty reply.
    const std::optional<InvokeRequest> call = ParseInvokeRequest(request, SharedMovieEngine());
    if (!call || !m_host->hasCallback(call->name))
        return {};
    QJSValue fn = m_host->callback(call->name);
    const QJSValue result = fn.call(call->arguments);
    // A JavaScript error in the callback gives an empty reply; any other result is turned into an
    // XML reply.
    return result.isError() ? QString() : ExternalReplyXml(result);
}
