/*
 * Drives the dialogs that InputBox and BrowseForFilesOrFolders open from inside their own modal
 * event loops. OnNextDialog arms a polling timer before the blocking call. The timer's lambda
 * finds the visible dialog, reads or edits it, then closes it so the call returns. The test then
 * compares the call's result with what the lambda recorded. Each test must arm OnNextDialog before
 * calling the function under test, or the modal dialog would never be closed.
 */
#include "platform/file_or_folder_dialog.h"
#include "platform/input_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs action on the first visible top-level widget of type Dialog. Polling every 10 ms is needed
// because the dialog exists only inside a modal exec, and the test's call does not return until
// that dialog closes.
template <typename Dialog>
void OnNextDialog(std::function<void(Dialog &)> action)
{
    // The timer has no parent: it keeps polling until a dialog turns up, then schedules its own
    // deletion.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<Dialog *>(widget);
            if (dialog && dialog->isVisible()) {
                // The timer is stopped and scheduled for deletion before action runs, so action is
                // applied once only. deleteLater is used rather than delete because this code runs
                // inside the timer's own timeout slot.
                poll->stop();
                poll->deleteLater();
                action(*dialog);
                return;
            }
        }
    });
    poll->start(10);
}

// Chooses path as a user does who types it into the dialog's edit box.
void Choose(QFileDialog &dialog, const QString &path)
{
    // "fileNameEdit" is the object name of the file dialog's name edit. When no such child exists,
    // QVERIFY fails the test.
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // A failing QVERIFY returns only from this helper, not from the test function that called it.
    QVERIFY(edit);
    edit->setText(path);
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void inputBoxShowsPromptTitleAndInitialText()
    {
        QString label, title, initial;
        // Records the prompt, title and initial text, then accepts unchanged, so InputBox must
        // return the initial text as it was passed.
        OnNextDialog<QInputDialog>([&](QInputDialog &box) {
            label = box.labelText();
            title = box.windowTitle();
            initial = box.textValue();
            box.accept();
        });
        QCOMPARE(InputBox(nullptr, QStringLiteral("请输入您要播放的URL地址"), QStringLiteral("温馨提示"),
                          QStringLiteral("http://example.test/a")),
                 QStringLiteral("http://example.test/a"));
        QCOMPARE(label, QStringLiteral("请输入您要播放的URL地址"));
        QCOMPARE(title, QStringLiteral("温馨提示"));
        QCOMPARE(initial, QStringLiteral("http://example.test/a"));
    }

    void inputBoxGivesTheEditedTextOnOk()
    {
        // Selecting all before typing replaces "start" rather than appending to it. Return
        // triggers the dialog's default OK button.
        OnNextDialog<QInputDialog>([](QInputDialog &box) {
            QLineEdit *edit = box.findChild<QLineEdit *>();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("rtmp://changed"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(InputBox(nullptr, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("start")),
                 QStringLiteral("rtmp://changed"));
    }

    void inputBoxGivesNothingOnCancel()
    {
        // reject() stands for Cancel. InputBox must then give a null QString, not the initial
        // text.
        OnNextDialog<QInputDialog>([](QInputDialog &box) { box.reject(); });
        QCOMPARE(InputBox(nullptr, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("start")),
                 QString());
    }

    // Three choices, all made under a fresh temporary directory: a folder, a file inside that
    // folder, and a file at the top.
    void browserReturnsTheChosenFileOrFolder_data()
    {
        QTest::addColumn<QString>("choose");
        QTest::newRow("folder") << "clips";
        QTest::newRow("file in a folder") << "clips/one.flv";
        QTest::newRow("file") << "two.mp4";
    }

    void browserReturnsTheChosenFileOrFolder()
    {
        QFETCH(QString, choose);
        QTemporaryDir root;
        // mkpath creates "clips" so that "clips/one.flv" can be created. Opening each file
        // WriteOnly creates it empty.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("clips")));
        for (const char *name : {"clips/one.flv", "two.mp4"}) {
            QFile file(root.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString expected = root.filePath(choose);
        QString title;
        bool listsFiles = false;
        OnNextDialog<QFileDialog>([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            // One dialog must be able to return either kind, so it may not be in Directory mode or
            // show folders only.
            listsFiles = dialog.fileMode() != QFileDialog::Directory &&
                         !dialog.testOption(QFileDialog::ShowDirsOnly);
            Choose(dialog, expected);
            // The cast reaches QDialog's public accept. Because accept is virtual, the file
            // dialog's own accept still runs and checks the typed path.
            static_cast<QDialog &>(dialog).accept();
        });
        // The title passes through unchanged, and the result is a one-element list holding the
        // full path.
        QCOMPARE(BrowseForFilesOrFolders(nullptr, QStringLiteral("请选择媒体文件！")), QStringList{expected});
        QCOMPARE(title, QStringLiteral("请选择媒体文件！"));
        QVERIFY(listsFiles);
    }

    void browserHasAnEditBoxThatTakesATypedFolder()
    {
        QTemporaryDir root;
        OnNextDialog<QFileDialog>([&](QFileDialog &dialog) {
            auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            // A folder typed into the edit must be returned as the choice, not merely entered.
            edit->setText(root.path());
            static_cast<QDialog &>(dialog).accept();
        });
        QCOMPARE(BrowseForFilesOrFolders(nullptr, QStringLiteral("t")), QStringList{root.path()});
    }

    // Several files and folders at once, as a selection in the list gives them.
    void browserReturnsSeveralFilesAndFolders()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("clips")));
        for (const char *name : {"one.flv", "two.mp4"}) {
            QFile file(root.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        OnNextDialog<QFileDialog>([&](QFileDialog &dialog) {
            // setDirectory makes the quoted names relative to root. The edit takes several
            // double-quoted names as one selection, and the result keeps the typed order with the
            // folder included.
            dialog.setDirectory(root.path());
            Choose(dialog, QStringLiteral("\"two.mp4\" \"clips\" \"one.flv\""));
            static_cast<QDialog &>(dialog).accept();
        });
        QCOMPARE(BrowseForFilesOrFolders(nullptr, QStringLiteral("t")),
                 (QStringList{root.filePath("two.mp4"), root.filePath("clips"), root.filePath("one.flv")}));
    }

    void browserGivesNothingOnCancel()
    {
        OnNextDialog<QFileDialog>([](QFileDialog &dialog) { dialog.reject(); });
        QCOMPARE(BrowseForFilesOrFolders(nullptr, QStringLiteral("t")), QStringList());
    }

    void browserStaysOpenForAPathThatDoesNotExist()
    {
        QTemporaryDir root;
        bool stillOpen = false;
        OnNextDialog<QFileDialog>([&](QFileDialog &dialog) {
            auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Accepting a missing path must leave the dialog open, so visibility is read right
            // after accept. reject then ends the exec with an empty result.
            edit->setText(root.filePath(QStringLiteral("missing.flv")));
            static_cast<QDialog &>(dialog).accept();
            stillOpen = dialog.isVisible();
            dialog.reject();
        });
        QCOMPARE(BrowseForFilesOrFolders(nullptr, QStringLiteral("t")), QStringList());
        QVERIFY(stillOpen);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the polling timer's event loop need.
QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
