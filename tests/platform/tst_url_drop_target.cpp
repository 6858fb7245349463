/*
 * Tests UrlDropTarget with synthetic drag-enter and drop events sent straight to a registered
 * widget, so no real drag is needed. QSignalSpy records dropped for a single link and filesDropped
 * for a list of existing local paths. LinkFromBrowser builds mime data the way a browser offers a
 * link: the same address as uri-list, plain text and HTML. Refused data must already be refused at
 * drag-enter, and no signal may follow the drop.
 */
#include "platform/url_drop_target.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

namespace {

// Each uri-list line ends in CRLF. The caller owns the returned QMimeData.
QMimeData *LinkFromBrowser(const QByteArray &address)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/uri-list"), address + "\r\n");
    data->setText(QString::fromUtf8(address));
    data->setHtml(QStringLiteral("<a href=\"%1\">link</a>").arg(QString::fromUtf8(address)));
    return data;
}

// Drags data over target at its centre and drops it; true when the drop was taken.
bool DragAndDrop(QWidget *target, QMimeData *data, bool *enterAccepted = nullptr)
{
    // Both events target the centre, so they reach the widget that the test aims at. The drop is
    // sent even after a refused enter, so the target must also refuse the drop itself.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (enterAccepted)
        *enterAccepted = enter.isAccepted();
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace

class UrlDropTargetTest : public QObject {
    Q_OBJECT

private slots:
    void browserLinkIsAcceptedAsSent()
    {
        QWidget window;
        UrlDropTarget target;
        target.Register(&window);
        QVERIFY(window.acceptDrops());
        QSignalSpy dropped(&target, &UrlDropTarget::dropped);
        // The address keeps its %20 and its query. The exact string comparison below means the
        // target may neither decode nor normalise it.
        std::unique_ptr<QMimeData> data(LinkFromBrowser("http://m.example.test/wap/pvs?id=A%20b&format=3gphd"));
        bool entered = false;
        QVERIFY(DragAndDrop(&window, data.get(), &entered));
        QVERIFY(entered);
        QCOMPARE(dropped.count(), 1);
        // The first recorded emission's first argument is the link.
        QCOMPARE(dropped.first().first().toString(),
                 QStringLiteral("http://m.example.test/wap/pvs?id=A%20b&format=3gphd"));
    }

    void missingFilesAndPlainTextAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing local file") << "file";
        QTest::newRow("plain text") << "text";
        QTest::newRow("html only") << "html";
    }

    void missingFilesAndPlainTextAreRefused()
    {
        QFETCH(QString, kind);
        QWidget window;
        UrlDropTarget target;
        target.Register(&window);
        QSignalSpy dropped(&target, &UrlDropTarget::dropped);
        QSignalSpy filesDropped(&target, &UrlDropTarget::filesDropped);
        auto data = std::make_unique<QMimeData>();
        // Three kinds of data must be refused: a file: URL that does not exist, an address given
        // only as plain text, and a link given only as HTML. entered starts true so that a refusal
        // shows up as a change.
        if (kind == QLatin1String("file"))
            data->setUrls({QUrl::fromLocalFile(QStringLiteral("/nonexistent/clip.flv"))});
        else if (kind == QLatin1String("text"))
            data->setText(QStringLiteral("http://m.example.test/format=3gphd"));
        else
            data->setHtml(QStringLiteral("<a href=\"http://x.test/\">x</a>"));
        bool entered = true;
        QVERIFY(!DragAndDrop(&window, data.get(), &entered));
        QVERIFY(!entered);
        QCOMPARE(dropped.count(), 0);
        QCOMPARE(filesDropped.count(), 0);
    }

    // As a file manager offers files: a uri-list of file: addresses, all of them taken in
    // their order, those that do not exist left out.
    void localFilesAndFoldersAreAcceptedAsTheirPaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << "clip one.mp4";
        QTest::newRow("folder") << "videos";
    }

    void localFilesAndFoldersAreAcceptedAsTheirPaths()
    {
        QFETCH(QString, name);
        QTemporaryDir directory;
        const QString path = directory.filePath(name);
        // A name with a dot becomes a file and one without becomes a folder. "clip one.mp4"
        // contains a space, so its entry in the list is percent-encoded.
        QVERIFY(name.contains('.') ? QFile(path).open(QIODevice::WriteOnly) : QDir().mkdir(path));
        const QString second = directory.filePath(QStringLiteral("b.flv"));
        QVERIFY(QFile(second).open(QIODevice::WriteOnly));
        QWidget window;
        UrlDropTarget target;
        target.Register(&window);
        QSignalSpy dropped(&target, &UrlDropTarget::dropped);
        QSignalSpy filesDropped(&target, &UrlDropTarget::filesDropped);
        QMimeData data;
        // The middle entry points nowhere. The expected list drops it and keeps the other two in
        // their order, given as local paths rather than URLs.
        data.setData(QStringLiteral("text/uri-list"),
                     QUrl::fromLocalFile(path).toEncoded() + "\r\nfile:///nonexistent/clip.flv\r\n"
                         + QUrl::fromLocalFile(second).toEncoded() + "\r\n");
        bool entered = false;
        QVERIFY(DragAndDrop(&window, &data, &entered));
        QVERIFY(entered);
        QCOMPARE(dropped.count(), 0);
        QCOMPARE(filesDropped.count(), 1);
        QCOMPARE(filesDropped.first().first().toStringList(), (QStringList{path, second}));
    }

    void childThatTakesDropsCannotSwallowALink()
    {
        QWidget window;
        UrlDropTarget target;
        target.Register(&window);
        // Made after registration, as the video area is.
        auto *edit = new QTextEdit(&window);
        QVERIFY(edit->acceptDrops());
        QSignalSpy dropped(&target, &UrlDropTarget::dropped);
        std::unique_ptr<QMimeData> data(LinkFromBrowser("https://video.example.test/v.flv"));
        QVERIFY(DragAndDrop(edit, data.get()));
        QCOMPARE(dropped.count(), 1);
        QVERIFY(edit->toPlainText().isEmpty());
    }

    void linkOfReadsTheFirstEntry()
    {
        QMimeData data;
        // The line starting with # is a uri-list comment. LinkOf skips it and returns the first
        // address, and for null data it gives an empty string.
        data.setData(QStringLiteral("text/uri-list"),
                     "# comment\r\nhttp://first.test/a\r\nhttp://second.test/b\r\n");
        QCOMPARE(UrlDropTarget::LinkOf(&data), QStringLiteral("http://first.test/a"));
        QCOMPARE(UrlDropTarget::LinkOf(nullptr), QString());
    }
};

QTEST_MAIN(UrlDropTargetTest)
#include "tst_url_drop_target.moc"
