// A page's JavaScript dialogs hold no window of the program: a page asking again and again
// runs to its end at once, shows nothing, and can always be left.

#include "tests/support/test_http_server.h"
#include "tests/windows/viewer_driver.h"
#include "tests/windows/web_test_main.h"
#include "windows/viewer_page.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineView>

class PageDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void dialogLoopsHoldNothing()
    {
        TestHttpServer server;
        server.serveText("/ask.html",
                         "<!doctype html><title>asking</title><script>"
                         "window.onbeforeunload = () => 'stay';"
                         "let answers = [];"
                         "for (let i = 0; i < 200; ++i) { alert(i); answers.push(confirm('sure?'), prompt('name?', 'x')); }"
                         "document.title = 'asked ' + answers.length + ' ' + answers[0] + ' ' + answers[1];"
                         "</script>");
        server.serveText("/next.html", "<!doctype html><title>next</title>");
        QWebEngineView viewer;
        auto *page = new ViewerPage(&viewer);
        viewer.setPage(page);
        viewer.resize(400, 300);
        viewer.show();
        // Any dialog that shows is counted and closed, so a fault fails here instead of hanging.
        int shown = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&shown] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                ++shown;
                dialog->close();
            }
        });
        closer.start(100);
        viewer.load(QUrl(server.url("/ask.html")));
        QTRY_COMPARE_WITH_TIMEOUT(viewer.title(), QStringLiteral("asked 400 true null"), 30000);
        QCOMPARE(shown, 0);
        // Its wish to stay does not keep the viewer.
        const QUrl next(server.url("/next.html"));
        viewer.load(next);
        QVERIFY(ViewerDriver::WaitForPage(viewer, next, 30000));
        QCOMPARE(shown, 0);
    }
};

QINGLAN_WEB_TEST_MAIN(PageDialogsTest)
#include "tst_page_dialogs.moc"
