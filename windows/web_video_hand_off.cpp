#include "windows/web_video_hand_off.h"

#include "platform/skinned_message_box.h"
#include "player/flash_host.h"
#include "player/open_with_extras.h"
#include "windows/media_address.h"
#include "windows/page_media_pause.h"
#include "windows/parse_service_starter.h"
#include "windows/qinglan_library.h"
#include "windows/resolve_worker.h"
#include "windows/same_video_page.h"
#include "windows/viewer_page.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <utility>

namespace {

// How long after a click an address change counts as the click's.
constexpr int ClickToAddressChangeMs = 2'000;
// A load the program starts changes the address before its navigation is asked about: a
// change that no navigation or load follows within this time is the page's own.
constexpr int OwnChangeMs = 300;

bool StartedByUser(QWebEnginePage::NavigationType type)
{
    return type == QWebEnginePage::NavigationTypeLinkClicked || type == QWebEnginePage::NavigationTypeTyped
        || type == QWebEnginePage::NavigationTypeBackForward || type == QWebEnginePage::NavigationTypeReload
        || type == QWebEnginePage::NavigationTypeFormSubmitted;
}

}  // namespace

WebVideoHandOff::WebVideoHandOff(ViewerPage &viewer, FlashHost &host, QWidget *mainWindow, QObject *parent)
    : QObject(parent), m_viewer(viewer), m_host(host), m_mainWindow(mainWindow)
{
    connect(&ParseServiceStarter::Program(), &ParseServiceStarter::StartFailed, this, &WebVideoHandOff::ShowFailure);
    AllowPausingAllMedia(m_viewer);
    connect(&m_viewer, &QWebEnginePage::urlChanged, this, &WebVideoHandOff::OnAddressChanged);
    connect(&m_viewer, &QWebEnginePage::loadStarted, this, [this] { m_changed.clear(); });
    m_ownChange.setSingleShot(true);
    m_ownChange.setInterval(OwnChangeMs);
    connect(&m_ownChange, &QTimer::timeout, this, &WebVideoHandOff::OnOwnAddressChange);
    qApp->installEventFilter(this);
}

bool WebVideoHandOff::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        QWebEngineView *view = QWebEngineView::forPage(&m_viewer);
        auto *widget = static_cast<QWidget *>(watched);
        if (view && (widget == view || view->isAncestorOf(widget)))
            m_sinceClick.start();
    }
    return QObject::eventFilter(watched, event);
}

void WebVideoHandOff::OnAddressChanged(const QUrl &url)
{
    // A navigation was asked about already; only a change without one is the page's own, and
    // a move within the same video (its fragment, a time to start at) names no other video.
    const QUrl before = std::exchange(m_shown, url);
    if (url == m_requested || IsSameVideoPage(before, url) || !m_sinceClick.isValid()
        || m_sinceClick.elapsed() > ClickToAddressChangeMs)
        return;
    m_sinceClick.invalidate();
    m_changed = url;
    m_ownChange.start();
}

void WebVideoHandOff::OnOwnAddressChange()
{
    const QUrl url = std::exchange(m_changed, QUrl());
    if (url.isEmpty())
        return;  // a navigation or a load followed: it is asked about as such
    if (!QinglanLibrary::Program().Bind() || !ParseServiceStarter::Program().StartUnlessServing())
        return;
    ++m_userNavigation;
    ResolveWorker::Program().DropQueued(this);
    Resolve(url.toString(), url, false);
}

bool WebVideoHandOff::OnSiteViewerNavigating(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
    m_requested = url;
    m_changed.clear();
    if (!m_passOnce.isEmpty() && std::exchange(m_passOnce, QUrl()) == url)
        return true;

    QinglanLibrary &library = QinglanLibrary::Program();
    QString failure;
    if (!library.Bind(&failure)) {
        ReportBindFailure(failure);
        return true;
    }

    if (!ParseServiceStarter::Program().StartUnlessServing())
        return true;  // another user's program listens where the service should: a plain browser
    const bool hold = type == QWebEnginePage::NavigationTypeLinkClicked || type == QWebEnginePage::NavigationTypeTyped;
    ResolveWorker &worker = ResolveWorker::Program();
    if (StartedByUser(type)) {
        ++m_userNavigation;
        // What the user has moved on from is not worth a question to the service.
        worker.DropQueued(this);
    }
    // A link click is described by the status bar, which shows the link under the pointer;
    // any other navigation (a typed address, an entry of the list, a history move) by its own
    // address: the status bar still shows whatever link the pointer last passed over.
    Resolve(type == QWebEnginePage::NavigationTypeLinkClicked ? m_viewer.StatusText() : url.toString(), url, hold);
    return !hold;
}

void WebVideoHandOff::Resolve(const QString &pageAddress, const QUrl &url, bool hold)
{
    const quint64 navigation = m_userNavigation;
    ResolveWorker::Program().Resolve(
        QinglanLibrary::Program(), pageAddress, this, [this, url, hold, navigation, pageAddress](const WebMedia &media) {
            emit Resolved(pageAddress, media.address);
            if (navigation != m_userNavigation)
                return;  // replaced by a newer navigation of the user's
            WebMedia found = media;
            found.extras.pageAddress = pageAddress;
            if (found.named && Play(found))
                return;
            if (hold)
                Resume(url);
        });
}

bool WebVideoHandOff::Play(const WebMedia &media)
{
    if (!IsWebStreamAddress(media.address) || media.reachesThisMachine) {
        emit PlayRefused();
        return false;
    }
    if (m_mainWindow) {
        QWidget *window = m_mainWindow->window();
        window->raise();
        window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
    }
    // The headers, the separate sound, the title and the page go with exactly this address.
    OpenWithExtras(m_host, media.address, media.extras);
    // The player plays the video now: nothing of the page's may sound beside it.
    PauseAllMedia(m_viewer);
    return true;
}

void WebVideoHandOff::Resume(const QUrl &url)
{
    m_passOnce = url;
    m_viewer.load(url);
}

void WebVideoHandOff::ReportBindFailure(const QString &failure)
{
    // Once per program: browsing goes on without the hand-off, and each later navigation
    // tries to bind again.
    static bool reported = false;
    if (std::exchange(reported, true))
        return;
    ShowFailure(tr("找不到视频解析库“%1”或其中的例程“%2”。\n"
                   "网页照常打开，但视频链接不会交给播放器播放。\n\n%3")
                    .arg(QLatin1String(QinglanLibrary::FileName), QLatin1String(QinglanLibrary::RoutineName), failure));
}

void WebVideoHandOff::ShowFailure(const QString &text)
{
    QWebEngineView *view = QWebEngineView::forPage(&m_viewer);
    QPointer<QWidget> owner = view ? view->window() : nullptr;
    // A message box runs an event loop of its own: never inside the engine's callback.
    QTimer::singleShot(0, this, [owner, text] {
        SkinnedMessageBox(owner, text, BoxStyle::IconStop | BoxStyle::Ok, tr("青岚播放器"));
    });
}
