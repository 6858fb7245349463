// A file dragged onto MainWindow through the X server: the drag comes from a window that
// offers the file as a file manager does (a file: address in a uri-list), the pointer is
// moved and released by xdotool.

#include "app_test_main.h"
#include "main_window_fixture.h"

#include "app/queue_player.h"
#include "tests/support/desktop_session.h"
#include "tests/support/media_fixtures.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Starts dragging its files when pressed.
class FileSource : public QWidget {
public:
    explicit FileSource(const QStringList &paths) : m_paths(paths) { resize(120, 120); }
    Qt::DropAction result = Qt::IgnoreAction;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        QList<QUrl> urls;
        for (const QString &path : m_paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        drag->setMimeData(data);
        result = drag->exec(Qt::CopyAction | Qt::LinkAction);
    }

private:
    QStringList m_paths;
};

QString Number(int value)
{
    return QString::number(value);
}

}  // namespace

class FileDropTest : public QObject {
    Q_OBJECT

private slots:
    // A file, and a selection of a folder and a file: all of them become the play queue in
    // the dropped order, the folder as its videos, and the first plays.
    void filesDraggedThroughTheXServerPlay_data()
    {
        QTest::addColumn<bool>("several");
        QTest::newRow("one file") << false;
        QTest::newRow("a folder and a file") << true;
    }

    void filesDraggedThroughTheXServerPlay()
    {
        QFETCH(bool, several);
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QVERIFY(!xdotool.isEmpty());
        QVERIFY(DesktopSession::EnsureWindowManager());
        const QString clip = MediaFixtures::Mp4(2);
        QVERIFY(!clip.isEmpty());
        QTemporaryDir folder;
        for (const char *name : {"ep10.mp4", "ep9.mp4", "readme.txt"})
            QVERIFY(QFile::copy(clip, folder.filePath(QString::fromLatin1(name))));
        const QStringList dragged = several ? QStringList{folder.path(), clip} : QStringList{clip};
        const QStringList queue = several ? QStringList{folder.filePath("ep9.mp4"), folder.filePath("ep10.mp4"), clip}
                                          : QStringList{clip};

        MainWindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        FileSource source(dragged);
        source.move(0, 0);
        source.show();
        QVERIFY(QTest::qWaitForWindowExposed(&source));
        f.host.calls.clear();

        const QPoint from = source.mapToGlobal(source.rect().center());
        const QPoint to = f.window->mapToGlobal(f.window->rect().center());
        QProcess drag;
        drag.start(xdotool, {"mousemove", Number(from.x()), Number(from.y()), "mousedown", "1", "sleep", "0.4",
                             "mousemove", Number((from.x() + to.x()) / 2), Number((from.y() + to.y()) / 2), "sleep", "0.3",
                             "mousemove", Number(to.x()), Number(to.y()), "sleep", "0.3",
                             "mousemove", Number(to.x() + 5), Number(to.y() + 5), "sleep", "0.4", "mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(f.host.Calls(QStringLiteral("OpenUrl")), QStringList{"OpenUrl " + queue.first()}, 20000);
        const PlayQueue &played = f.window->Queue().Queue();
        QStringList addresses;
        for (int row = 0; row < played.Count(); ++row)
            addresses << played.Item(row)->address;
        QCOMPARE(addresses, queue);
        QTRY_COMPARE(source.result, Qt::CopyAction);
        if (drag.state() != QProcess::NotRunning)
            QVERIFY(drag.waitForFinished(10000));
        QCOMPARE(drag.exitCode(), 0);
    }
};

QL_APP_TEST_MAIN(FileDropTest)
#include "tst_file_drop.moc"
