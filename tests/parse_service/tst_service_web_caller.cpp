// A web page cannot use qinglan-parse: a loopback page in a real web view asks the service,
// as any page's script can, to read another address for it; the service refuses, and the
// address is never read. The service reads loopback pages here, so only the refusal of web
// callers stands between the page and the address.

#include "tests/support/parse_service_process.h"
#include "tests/support/test_http_server.h"
#include "tests/windows/web_test_main.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

class ServiceWebCallerTest : public QObject {
    Q_OBJECT
private slots:
    void pageScriptCannotMakeTheServiceRead()
    {
        TestHttpServer pages;
        pages.serveText("/internal.html", "<!doctype html><html><body><video src=\"/clip.mp4\"></video></body></html>");
        ParseServiceProcess service;
        QVERIFY2(service.Start({QStringLiteral("--generic"), QStringLiteral("--allow-loopback-pages")}),
                 qPrintable(service.Log()));
        const QString ask = service.BaseUrl() + "/getFlv.php?url=" + pages.url("/internal.html");
        // A plain fetch carries Origin; a no-cors one only the Sec-Fetch headers.
        pages.serveText("/attack.html", QStringLiteral("<!doctype html><html><body><script>"
                                                       "Promise.allSettled([fetch('%1', {mode: 'no-cors'}),"
                                                       " fetch('%1&cors')]).then(() => { document.title = 'settled'; });"
                                                       "</script></body></html>")
                                            .arg(ask)
                                            .toUtf8());
        QWebEngineProfile offTheRecord;
        QWebEnginePage page(&offTheRecord);
        QWebEngineView view;
        view.setPage(&page);
        view.resize(320, 200);
        view.show();
        view.load(QUrl(pages.url("/attack.html")));
        // Both fetches have their answers: whatever the service did for them is done.
        QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("settled"), 30000);
        QTRY_COMPARE(service.Log().count("refused: a web page's request"), 2);
        QCOMPARE(pages.requestCount("/internal.html"), 0);
    }
};

QINGLAN_WEB_TEST_MAIN(ServiceWebCallerTest)
#include "tst_service_web_caller.moc"
