#include "windows/viewer_page.h"

#include "windows/browser_profile.h"
#include "windows/stopped_page_notice.h"

ViewerPage::ViewerPage(QObject *parent) : QWebEnginePage(BrowserProfile(), parent)
{
    connect(this, &QWebEnginePage::linkHovered, this, [this](const QString &url) { m_statusText = url; });
    if (auto *viewer = qobject_cast<QWidget *>(parent))
        WatchRenderer(viewer);
}

void ViewerPage::WatchRenderer(QWidget *viewer)
{
    // Made with the page, before the window is skinned, so its button is skinned too.
    m_stoppedNotice = new StoppedPageNotice(viewer);
    connect(m_stoppedNotice, &StoppedPageNotice::refreshRequested, this, [this] { triggerAction(Reload); });
    connect(this, &QWebEnginePage::renderProcessTerminated, m_stoppedNotice,
            [notice = m_stoppedNotice](RenderProcessTerminationStatus status) {
                if (status != NormalTerminationStatus)
                    notice->Cover();
            });
    // A reload or any navigation starts a new renderer, and its page replaces the notice;
    // a load that ends because the renderer did leaves the notice up.
    connect(this, &QWebEnginePage::loadFinished, m_stoppedNotice, [this] {
        if (renderProcessPid() > 0)
            m_stoppedNotice->hide();
    });
}

bool ViewerPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_navigationHandler)
        return m_navigationHandler(url, type, isMainFrame);
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage *ViewerPage::createWindow(WebWindowType)
{
    if (m_newWindowHandler)
        m_newWindowHandler();
    return nullptr;
}

void ViewerPage::javaScriptAlert(const QUrl &, const QString &)
{
}

bool ViewerPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return true;
}

bool ViewerPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}
