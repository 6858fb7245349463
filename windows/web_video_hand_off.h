#pragma once
// The site viewer's hand-off of followed links: the status-bar text goes to the resolver
// library, and a media answer plays in the main window while the viewer stays on its page.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

class FlashHost;
struct WebMedia;
class QWidget;
class ViewerPage;

class WebVideoHandOff : public QObject {
    Q_OBJECT
public:
    // mainWindow gets the focus when a video plays; it may be null.
    WebVideoHandOff(ViewerPage &viewer, FlashHost &host, QWidget *mainWindow, QObject *parent = nullptr);

    // The viewer's about-to-navigate answer, given at once. A link click asks the library
    // about the status-bar text, any other navigation about its own address. A link click
    // or a typed address
    // is held (false) until the library has answered: a media answer plays and the viewer
    // stays, any other answer lets exactly that navigation go ahead. Other main-frame
    // navigations go ahead at once, and a media answer for them still plays. A navigation
    // the user starts replaces every earlier one: their answers are ignored, and those not
    // yet asked are never asked.
    bool OnSiteViewerNavigating(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame);

protected:
    // Notes the user's clicks in the viewer, for address changes without a navigation.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The library gave its answer for one navigation (for tests and diagnostics).
    void Resolved(const QString &statusText, const QString &mediaAddress);
    // A media answer was not played: it is not a web address, or it (or its sound) is on the
    // user's own machine. A held navigation then goes ahead as for any other answer.
    void PlayRefused();

private:
    // False when the address is refused (and the held navigation then goes ahead).
    bool Play(const WebMedia &media);
    void Resume(const QUrl &url);
    // A single-page site moved to url without loading a page (history.pushState): right
    // after the user's click, it is resolved and played as a clicked link would be.
    void OnAddressChanged(const QUrl &url);
    void OnOwnAddressChange();
    void Resolve(const QString &pageAddress, const QUrl &url, bool hold);
    void ReportBindFailure(const QString &failure);
    // A box telling the user why videos are not handed off; browsing goes on.
    void ShowFailure(const QString &text);

    ViewerPage &m_viewer;
    FlashHost &m_host;
    QPointer<QWidget> m_mainWindow;
    QUrl m_passOnce;            // a held navigation let go: its next request is not asked about
    quint64 m_userNavigation = 0;  // counts navigations the user started; the newest one wins
    QElapsedTimer m_sinceClick;    // the user's last click in the viewer; invalid once used
    QUrl m_requested;              // the last main-frame navigation asked about
    QUrl m_shown;                  // the viewer's address
    QUrl m_changed;                // an address change after a click, not yet followed by a load
    QTimer m_ownChange;
};
