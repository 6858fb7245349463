// A file dragged onto MainWindow through the X server: the drag comes from a window that
// offers the file as a file manager does (a file: address in a uri-list), the pointer is
// moved and released by xdotool.

#include "app_test_main.h"
#include "main_window_fixture.h"

#include "tests/support/desktop_session.h"
#include "tests/support/media_fixtures.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Starts dragging its file when pressed.
class FileSource : public QWidget {
public:
    explicit FileSource(const QString &path) : m_path(path) { resize(120, 120); }
    Qt::DropAction result = Qt::IgnoreAction;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_path)});
        drag->setMimeData(data);
        result = drag->exec(Qt::CopyAction | Qt::LinkAction);
    }

private:
    QString m_path;
};

QString Number(int value)
{
    return QString::number(value);
}

}  // namespace

class FileDropTest : public QObject {
    Q_OBJECT

private slots:
    void fileDraggedThroughTheXServerPlays()
    {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        QVERIFY(!xdotool.isEmpty());
        QVERIFY(DesktopSession::EnsureWindowManager());
        const QString clip = MediaFixtures::Mp4(2);
        QVERIFY(!clip.isEmpty());

        MainWindowFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        FileSource source(clip);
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
        QTRY_COMPARE_WITH_TIMEOUT(f.host.Calls(QStringLiteral("OpenUrl")), QStringList{"OpenUrl " + clip}, 20000);
        QTRY_COMPARE(source.result, Qt::CopyAction);
        if (drag.state() != QProcess::NotRunning)
            QVERIFY(drag.waitForFinished(10000));
        QCOMPARE(drag.exitCode(), 0);
    }
};

QL_APP_TEST_MAIN(FileDropTest)
#include "tst_file_drop.moc"
