#pragma once
// A web page for the program's viewers: it remembers the status-bar text (the address of
// the link under the pointer) and hands navigation and new-window requests to its owner.
// It shows none of a page's JavaScript dialogs: each would hold every window of the program
// until answered, and a page asking again and again would hold them for good. An alert is
// dropped, a prompt cancelled and a confirmation (leaving a page among them) accepted.
// Made with its viewer as parent, it covers the viewer with a notice when its renderer
// ends abnormally, until a reload or any navigation has brought a page back.

#include <QString>
#include <QWebEnginePage>
#include <functional>

class StoppedPageNotice;

class ViewerPage : public QWebEnginePage {
    Q_OBJECT
public:
    // Answers an about-to-navigate request: false cancels it. Must not nest an event loop
    // or change the engine's state; defer such work to the next event-loop turn.
    using NavigationHandler = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;
    // Told of a new-window request, which is always refused; the same rules apply.
    using NewWindowHandler = std::function<void()>;

    explicit ViewerPage(QObject *parent = nullptr);

    // The last hovered link's address; empty once the pointer has left the link.
    const QString &StatusText() const { return m_statusText; }

    void SetNavigationHandler(NavigationHandler handler) { m_navigationHandler = std::move(handler); }
    void SetNewWindowHandler(NewWindowHandler handler) { m_newWindowHandler = std::move(handler); }

    // Null without a viewer as parent.
    StoppedPageNotice *StoppedNotice() const { return m_stoppedNotice; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &text) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &text) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &text, const QString &defaultValue,
                          QString *result) override;

private:
    void WatchRenderer(QWidget *viewer);

    QString m_statusText;
    StoppedPageNotice *m_stoppedNotice = nullptr;
    NavigationHandler m_navigationHandler;
    NewWindowHandler m_newWindowHandler;
};
