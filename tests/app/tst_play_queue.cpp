// The play queue on its own: where next, previous and the end of an item lead in each loop
// mode, what removing and reordering do to the item playing, and which files a folder
// stands for.

#include "app/media_items.h"
#include "app/play_queue.h"

#include "tests/support/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Drives PlayQueue on its own, with no window or player attached. Table rows set a count, a
// current row and a LoopMode, then compare NextRow, PreviousRow and RowAfterEnd. Other rows remove
// or move rows of a four-item queue a–d with b playing, then check the order, the playing item,
// every row's PlayingRole flag and what comes next. Names are read from data() at the default
// role, and VideoFilesIn and ExpandFolders run on a temporary folder of copied fixture clips.
// LoopMode is declared as a metatype so that QTest can carry it in a data column.
Q_DECLARE_METATYPE(LoopMode)

namespace {

// Collects the queue's addresses in row order, so that a whole reordering is checked with one
// QCOMPARE.
QStringList Addresses(const PlayQueue &queue)
{
    QStringList addresses;
    for (int row = 0; row < queue.Count(); ++row)
        addresses << queue.Item(row)->address;
    return addresses;
}

}  // namespace

class PlayQueueTest : public QObject {
    Q_OBJECT

private slots:
    void rowsToGoTo_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<LoopMode>("loop");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("afterEnd");
        // -1 means there is no row to go to. For example, "last" with 3 rows and no loop has
        // nowhere to go after row 2. Track keeps RowAfterEnd on the current row, but leaves next
        // and previous as they are under None.
        QTest::newRow("middle") << 3 << 1 << LoopMode::None << 2 << 0 << 2;
        QTest::newRow("first") << 3 << 0 << LoopMode::None << 1 << -1 << 1;
        QTest::newRow("last") << 3 << 2 << LoopMode::None << -1 << 1 << -1;
        QTest::newRow("only one") << 1 << 0 << LoopMode::None << -1 << -1 << -1;
        // With no current row (-1), every answer is -1, even though the queue holds 3 items.
        QTest::newRow("nothing playing") << 3 << -1 << LoopMode::None << -1 << -1 << -1;
        QTest::newRow("one video loops at the last") << 3 << 2 << LoopMode::Track << -1 << 1 << 2;
        QTest::newRow("one video loops in the middle") << 3 << 1 << LoopMode::Track << 2 << 0 << 1;
        // List wraps both ways: forward from the last row goes to 0, and back from row 0 goes to
        // row 2 of 3.
        QTest::newRow("list loops at the last") << 3 << 2 << LoopMode::List << 0 << 1 << 0;
        QTest::newRow("list loops at the first") << 3 << 0 << LoopMode::List << 1 << 2 << 1;
        // In a list of one that loops, next, previous and the end of the item all lead back to row
        // 0.
        QTest::newRow("list of one loops") << 1 << 0 << LoopMode::List << 0 << 0 << 0;
    }

    void rowsToGoTo()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(LoopMode, loop);
        QStringList addresses;
        // Only the count matters here; the addresses just have to be distinct.
        for (int i = 0; i < count; ++i)
            addresses << QStringLiteral("/v/%1.mp4").arg(i);
        PlayQueue queue;
        queue.Replace(addresses);
        queue.SetCurrent(current);
        queue.SetLoop(loop);
        QTEST(queue.NextRow(), "next");
        QTEST(queue.PreviousRow(), "previous");
        QTEST(queue.RowAfterEnd(), "afterEnd");
    }

    // Removing and moving rows while one plays: it stays the one playing (and marked),
    // wherever it went; once it is removed, the item that followed it comes next.
    void editsKeepTheItemPlaying_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("playing");  // "" once it was removed
        QTest::addColumn<QString>("next");
        // Traced on a b c d with b playing: "remove 0" shifts b to row 0 and it stays playing. In
        // "remove it and the one after", b and c go, so d, which followed them, comes next. In
        // "remove it, the last", nothing follows, so next is empty.
        QTest::newRow("remove before it") << "remove 0" << QStringList{"b", "c", "d"} << "b" << "c";
        QTest::newRow("remove after it") << "remove 3" << QStringList{"a", "b", "c"} << "b" << "c";
        QTest::newRow("remove it") << "remove 1" << QStringList{"a", "c", "d"} << "" << "c";
        QTest::newRow("remove it and the one after") << "remove 1 2" << QStringList{"a", "d"} << "" << "d";
        QTest::newRow("remove it, the last") << "remove 1 2 3" << QStringList{"a"} << "" << "";
        // Edits are written as "move source count destination", where destination is a row of the
        // queue before the move. So "move 1 1 4" puts b after d, where, as the last row without a
        // loop, it has no next. "move 2 2 0" puts c and d first, leaving b last.
        QTest::newRow("move it down") << "move 1 1 4" << QStringList{"a", "c", "d", "b"} << "b" << "";
        QTest::newRow("move it up") << "move 1 1 0" << QStringList{"b", "a", "c", "d"} << "b" << "a";
        QTest::newRow("move two over it") << "move 2 2 0" << QStringList{"c", "d", "a", "b"} << "b" << "";
        QTest::newRow("move one past it") << "move 0 1 3" << QStringList{"b", "c", "a", "d"} << "b" << "c";
    }

    void editsKeepTheItemPlaying()
    {
        QFETCH(QString, edit);
        PlayQueue queue;
        queue.Replace({"a", "b", "c", "d"});
        queue.SetCurrent(1);
        const QStringList words = edit.split(' ');
        // A "remove" edit passes every listed row in a single RemoveRows call, so several rows go
        // in one edit.
        if (words[0] == QLatin1String("remove")) {
            QList<int> rows;
            for (const QString &row : words.mid(1))
                rows << row.toInt();
            queue.RemoveRows(rows);
        } else {
            // Empty QModelIndex parents address the top-level rows, in the form
            // QAbstractItemModel::moveRows takes.
            QVERIFY(queue.moveRows({}, words[1].toInt(), words[2].toInt(), {}, words[3].toInt()));
        }
        QTEST(Addresses(queue), "after");
        // Once b has been removed, Item must give null for Current(), so that the "playing" column
        // can expect an empty string.
        const PlayQueueItem *playing = queue.Item(queue.Current());
        QTEST(playing ? playing->address : QString(), "playing");
        // Every row is checked, so at most one row, the current one, may carry the playing mark.
        for (int row = 0; row < queue.Count(); ++row)
            QCOMPARE(queue.data(queue.index(row), PlayQueue::PlayingRole).toBool(), row == queue.Current());
        // A NextRow of -1 has to give a null item, which is compared as an empty string.
        const PlayQueueItem *next = queue.Item(queue.NextRow());
        QTEST(next ? next->address : QString(), "next");
    }

    void movesThatMakeNoSenseAreRefused()
    {
        PlayQueue queue;
        queue.Replace({"a", "b", "c"});
        // Each move is refused for a different reason: a destination past the 3 rows, a block of 2
        // starting at row 2 that runs off the end, and a destination inside the moved block. The
        // queue must come out unchanged.
        QVERIFY(!queue.moveRows({}, 1, 1, {}, 5));
        QVERIFY(!queue.moveRows({}, 2, 2, {}, 0));
        QVERIFY(!queue.moveRows({}, 0, 2, {}, 1));  // into itself
        QCOMPARE(Addresses(queue), (QStringList{"a", "b", "c"}));
    }

    void namesAreTheFileOrTheAddressesLastPart_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        // A local path gives its file name. A web address gives its last path segment without the
        // query. An address with no file in its path is shown whole.
        QTest::newRow("path") << "/v/第2集.mp4" << "第2集.mp4";
        QTest::newRow("address") << "http://h.test/a/clip.flv?x=1" << "clip.flv";
        QTest::newRow("address without a file") << "http://h.test/" << "http://h.test/";
    }

    void namesAreTheFileOrTheAddressesLastPart()
    {
        QFETCH(QString, address);
        PlayQueue queue;
        queue.Replace({address});
        QTEST(queue.data(queue.index(0)).toString(), "name");
    }

    // Clips whose names sort one way as text and another by number, a file that is not a
    // video, a sub-folder with a video of its own.
    void folderStandsForItsVideosInNaturalOrder()
    {
        const QString clip = MediaFixtures::Mp4(1);
        QVERIFY(!clip.isEmpty());
        QTemporaryDir root;
        const QDir folder(root.path());
        // Text order would put ep10 before ep2; the expected natural order puts ep2 first. "Ep3"
        // checks that capitals sort among lower-case names. flv, mkv and webm count as videos
        // beside mp4.
        for (const char *name : {"ep10.mp4", "ep2.mp4", "ep1.flv", "Ep3.mkv", "ep11.webm"})
            QVERIFY(QFile::copy(clip, folder.filePath(QString::fromLatin1(name))));
        // Empty .txt and .jpg files must be left out of the folder's list.
        QVERIFY(QFile(folder.filePath("ep4.txt")).open(QIODevice::WriteOnly));
        QVERIFY(QFile(folder.filePath("cover.jpg")).open(QIODevice::WriteOnly));
        QVERIFY(folder.mkdir("extras"));
        QVERIFY(QFile::copy(clip, folder.filePath("extras/ep0.mp4")));

        const QStringList expected{folder.filePath("ep1.flv"), folder.filePath("ep2.mp4"),
                                   folder.filePath("Ep3.mkv"), folder.filePath("ep10.mp4"), folder.filePath("ep11.webm")};
        // VideoFilesIn gives full paths and does not go into sub-folders: extras/ep0.mp4 is
        // absent.
        QCOMPARE(VideoFilesIn(root.path()), expected);
        // Among other items, in their place; an address stays as it is.
        QCOMPARE(ExpandFolders({"http://h.test/v.flv", root.path(), clip}),
                 QStringList{"http://h.test/v.flv"} + expected + QStringList{clip});
        // A sub-folder given by itself expands to its own video.
        QCOMPARE(ExpandFolders({folder.filePath("extras")}), QStringList{folder.filePath("extras/ep0.mp4")});
    }
};

QTEST_GUILESS_MAIN(PlayQueueTest)
#include "tst_play_queue.moc"
