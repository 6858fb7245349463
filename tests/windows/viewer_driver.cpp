/*
 * Drives a QWebEngineView from tests: it runs a script in the page and waits for its string
 * answer, reads the address of a fully loaded document, finds an element's centre in widget
 * pixels, and moves or clicks the mouse there. Hover and ClickLink take the pointer's arrival on a
 * link as proven only when the ViewerPage's status text equals the expected link. Mouse events go
 * to the view's focus proxy when it has one, else to the view itself.
 */
#include "tests/windows/viewer_driver.h"

#include "windows/viewer_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QTest>
#include <QWebEngineView>
#include <memory>

namespace ViewerDriver {

QString RunScript(QWebEngineView &viewer, const QString &script)
{
    // Shared with the callback: a script that does not answer in time is answered later,
    // at the latest when its page goes, after this frame is gone.
    struct Answer {
        QString text;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    // The wait also ends as soon as the viewer is destroyed; an empty string is then returned, as
    // on a timeout.
    QPointer<QWebEngineView> guard(&viewer);
    viewer.page()->runJavaScript(script, [answer](const QVariant &result) {
        answer->text = result.toString();
        answer->done = true;
    });
    if (!QTest::qWaitFor([&] { return answer->done || !guard; }, 10000))
        return {};
    return answer->done ? answer->text : QString();
}

QUrl DocumentUrl(QWebEngineView &viewer)
{
    // While the document is still loading the script answers an empty string, so the QUrl is empty
    // and cannot equal a requested address.
    return QUrl(RunScript(viewer, QStringLiteral("document.readyState == 'complete' ? location.href : ''")));
}

bool WaitForPage(QWebEngineView &viewer, const QUrl &url, int timeoutMs)
{
    // The document itself, not the viewer's address, which shows a held navigation too.
    return QTest::qWaitFor([&] { return DocumentUrl(viewer) == url; }, timeoutMs);
}

QPoint ElementCentre(QWebEngineView &viewer, const QString &selector)
{
    // The selector becomes a quoted, escaped JavaScript string by encoding a one-element JSON
    // array and cutting its brackets: a.x turns into "a.x" with its quotes.
    const QString script = QStringLiteral(
                               "(function(){var e=document.querySelector(%1);if(!e)return '';"
                               "e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();"
                               "return JSON.stringify([r.left+r.width/2,r.top+r.height/2]);})()")
                               .arg(QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    const QString answer = RunScript(viewer, script);
    // An empty answer means no element matched or the script did not answer in time.
    if (answer.isEmpty())
        return {};
    const QJsonArray centre = QJsonDocument::fromJson(answer.toUtf8()).array();
    const qreal zoom = viewer.zoomFactor();
    // The page answers in CSS pixels; the zoom factor turns them into widget pixels, so at zoom
    // 1.5 a centre of (100, 40) becomes (150, 60).
    return QPoint(int(centre.at(0).toDouble() * zoom), int(centre.at(1).toDouble() * zoom));
}

bool Hover(QWebEngineView &viewer, ViewerPage &page, const QString &selector, const QString &expectedLink)
{
    const QPoint centre = ElementCentre(viewer, selector);
    // A null point is how ElementCentre reports a missing element.
    if (centre.isNull())
        return false;
    QWidget *target = viewer.focusProxy() ? viewer.focusProxy() : &viewer;
    // The renderer may not take input at once after a load: point again until it reports.
    const bool ok = QTest::qWaitFor(
        [&] {
            // Stepping one pixel aside first makes every try a real movement, even when the
            // pointer already rests on the centre.
            QTest::mouseMove(target, centre + QPoint(1, 0));
            QTest::mouseMove(target, centre);
            return page.StatusText() == expectedLink;
        },
        10000);
    if (!ok)
        qWarning() << "hover failed" << selector << centre << target->mapToGlobal(centre) << QCursor::pos()
                   << page.StatusText() << QApplication::widgetAt(QCursor::pos()) << viewer.window()->geometry();
    return ok;
}

bool ClickLink(QWebEngineView &viewer, ViewerPage &page, const QString &selector, const QString &expectedLink)
{
    if (!Hover(viewer, page, selector, expectedLink))
        return false;
    QWidget *target = viewer.focusProxy() ? viewer.focusProxy() : &viewer;
    QTest::mouseClick(target, Qt::LeftButton, {}, ElementCentre(viewer, selector));
    return true;
}

void PointAway(QWebEngineView &viewer)
{
    QWidget *target = viewer.focusProxy() ? viewer.focusProxy() : &viewer;
    // Puts the pointer near the view's top-left corner, so the next Hover starts from a different
    // position.
    QTest::mouseMove(target, QPoint(2, 2));
}

}  // namespace ViewerDriver
