/*
 * Checks SkinnedMessageBox and the skinning hook. OnNextBox arms a 10 ms poll before the blocking
 * call; the poll finds the visible QMessageBox inside its modal loop, then records its content or
 * presses a button by caption. The call's answer is compared with the data tables, which alone
 * pair style values with buttons, icons and answers. SetBoxSkinner sets process-wide state, so
 * cleanup empties it after each test function. The hook tests show a hook is consumed by the first
 * box it skins, passes over a box already marked, and is not installed twice while waiting.
 */
#include "platform/skinned_message_box.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

// Runs action on the first message box that appears, from the event loop the box runs.
void OnNextBox(std::function<void(QMessageBox &)> action)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible()) {
                poll->stop();
                poll->deleteLater();
                action(*box);
                return;
            }
        }
    });
    poll->start(10);
}

// Collects the captions in the box's button order.
QStringList Captions(const QMessageBox &box)
{
    QStringList captions;
    for (QAbstractButton *button : box.buttons())
        captions << button->text();
    return captions;
}

// Clicks the first button whose text equals caption. QFAIL marks the test failed when no button
// matches.
void Press(QMessageBox &box, const QString &caption)
{
    for (QAbstractButton *button : box.buttons())
        if (button->text() == caption) {
            button->click();
            return;
        }
    QFAIL("no such button");
}

}  // namespace

class SkinnedMessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function. Clearing the skinner keeps a lambda that captured a finished
    // test's locals by reference from being called for later boxes.
    void cleanup() { SetBoxSkinner({}); }

    void eachButtonAnswersItsCodeMinusOne_data()
    {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        // Each row holds a style value, the caption to press, and the int SkinnedMessageBox must
        // return. For example, pressing 取消 gives 1 under both 0x01 and 0x03, so the answer follows
        // the button, not its position in the box.
        QTest::newRow("ok") << 0x00u << "确定" << 0;
        QTest::newRow("ok of ok/cancel") << 0x01u << "确定" << 0;
        QTest::newRow("cancel") << 0x01u << "取消" << 1;
        QTest::newRow("abort") << 0x02u << "中止" << 2;
        QTest::newRow("retry") << 0x02u << "重试" << 3;
        QTest::newRow("ignore") << 0x02u << "忽略" << 4;
        QTest::newRow("yes") << 0x34u << "是" << 5;
        QTest::newRow("no") << 0x34u << "否" << 6;
        QTest::newRow("cancel of yes/no/cancel") << 0x03u << "取消" << 1;
        QTest::newRow("retry of retry/cancel") << 0x05u << "重试" << 3;
    }

    void eachButtonAnswersItsCodeMinusOne()
    {
        QFETCH(unsigned, style);
        QFETCH(QString, press);
        QFETCH(int, answer);
        OnNextBox([press](QMessageBox &box) { Press(box, press); });
        QCOMPARE(SkinnedMessageBox(nullptr, QStringLiteral("text"), style, QStringLiteral("caption")),
                 answer);
    }

    void styleChoosesButtonsIconTextAndCaption_data()
    {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("icon");
        QTest::newRow("yes/no, exclamation") << 0x34u << QStringList{"是", "否"} << int(QMessageBox::Warning);
        QTest::newRow("ok, information") << 0x40u << QStringList{"确定"} << int(QMessageBox::Information);
        QTest::newRow("ok/cancel, stop") << 0x11u << QStringList{"确定", "取消"} << int(QMessageBox::Critical);
        QTest::newRow("yes/no/cancel, question") << 0x23u << QStringList{"是", "否", "取消"} << int(QMessageBox::Question);
    }

    void styleChoosesButtonsIconTextAndCaption()
    {
        QFETCH(unsigned, style);
        QFETCH(QStringList, buttons);
        QFETCH(int, icon);
        QStringList seen;
        int seenIcon = -1;
        QString text, caption;
        OnNextBox([&](QMessageBox &box) {
            seen = Captions(box);
            seenIcon = int(box.icon());
            text = box.text();
            caption = box.windowTitle();
            // Any button will do here: it only closes the box, and the answer is not checked.
            box.buttons().first()->click();
        });
        SkinnedMessageBox(nullptr, QStringLiteral("您确定要退出青岚播放器？"), style,
                          QStringLiteral("温馨提示"));
        // Both lists are sorted, so the comparison ignores the order in which QMessageBox lays out
        // its buttons.
        std::sort(seen.begin(), seen.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(seen, buttons);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(text, QStringLiteral("您确定要退出青岚播放器？"));
        QCOMPARE(caption, QStringLiteral("温馨提示"));
    }

    // A web page's title or an address goes into a box as it stands: markup in it is
    // neither interpreted nor dropped, and the box is as wide as the whole text typed.
    void markupInTheTextIsShownAsTyped()
    {
        // The text mixes tags, an entity, an apostrophe, an image and a line break. Rendering it
        // as rich text would drop or change each of these.
        const QString text = QStringLiteral("<b>Tom</b> &amp; <i>Jerry</i>'s <img src=\"x.png\"><br>青岚");
        Qt::TextFormat format = Qt::RichText;
        int shownWidth = 0, typedWidth = 0;
        OnNextBox([&](QMessageBox &box) {
            // "qt_msgbox_label" is the object name of QMessageBox's text label. If the label is
            // not found, format stays RichText and the comparison below fails.
            const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                format = label->textFormat();
                // The label's preferred width is compared with the advance of the whole raw text
                // on one line, so the box must be at least that wide.
                shownWidth = label->sizeHint().width();
                typedWidth = label->fontMetrics().horizontalAdvance(text);
            }
            box.buttons().first()->click();
        });
        SkinnedMessageBox(nullptr, text, 0x40, QStringLiteral("视频属性"));
        QCOMPARE(format, Qt::PlainText);
        QVERIFY2(shownWidth >= typedWidth, qPrintable(QStringLiteral("%1 < %2").arg(shownWidth).arg(typedWidth)));
    }

    void closingAnswersAsTheEscapeButton_data()
    {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<int>("answer");
        // Closing must answer like the escape button: 6 (否) for 0x34, 1 (取消) for 0x01, and 0 for
        // the lone 确定 of 0x40. These are the same codes that pressing those buttons gives in the
        // first table.
        QTest::newRow("yes/no closes as no") << 0x34u << 6;
        QTest::newRow("ok/cancel closes as cancel") << 0x01u << 1;
        QTest::newRow("ok closes as ok") << 0x40u << 0;
    }

    void closingAnswersAsTheEscapeButton()
    {
        QFETCH(unsigned, style);
        QFETCH(int, answer);
        // close() stands for the window's close button rather than any of the box's buttons.
        OnNextBox([](QMessageBox &box) { box.close(); });
        QCOMPARE(SkinnedMessageBox(nullptr, QStringLiteral("text"), style, QString()), answer);
    }

    void ownerOwnsTheBox()
    {
        // The box must take the widget passed in as its parentWidget.
        QWidget owner;
        owner.show();
        QWidget *parent = nullptr;
        OnNextBox([&](QMessageBox &box) {
            parent = box.parentWidget();
            box.buttons().first()->click();
        });
        SkinnedMessageBox(&owner, QStringLiteral("text"), 0, QString());
        QCOMPARE(parent, &owner);
    }

    void everyBoxShownThroughItIsSkinnedOnceBeforeItAppears()
    {
        // The box's native window is not on screen yet when the skinner runs.
        QList<bool> visibleWhenSkinned;
        // Records whether the native window was already on screen when the skinner ran. A null
        // windowHandle counts as not visible.
        SetBoxSkinner([&](QDialog &box) {
            visibleWhenSkinned << (box.windowHandle() && box.windowHandle()->isVisible());
        });
        for (int i = 0; i < 2; ++i) {
            OnNextBox([](QMessageBox &box) { box.buttons().first()->click(); });
            SkinnedMessageBox(nullptr, QStringLiteral("text"), 0, QString());
        }
        // One entry per box shows the skinner ran once for each box. The check after it shows that
        // no hook is left waiting afterwards.
        QCOMPARE(visibleWhenSkinned, (QList<bool>{false, false}));
        QVERIFY(!BoxSkinHookInstalled());
    }

    void hookCatchesOnlyTheFirstBoxAfterItsInstallation()
    {
        int skinned = 0;
        SetBoxSkinner([&](QDialog &) { ++skinned; });
        // The hook is installed twice on purpose. A count of one after two boxes shows that
        // neither a second hook nor a reinstalled one caught the second box.
        InstallBoxSkinHook();
        InstallBoxSkinHook();  // a waiting hook is not installed twice
        QVERIFY(BoxSkinHookInstalled());
        for (int i = 0; i < 2; ++i) {
            QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("plain"), QMessageBox::Ok);
            // The 50 ms single shot ends each exec. It is parented to the box, so it cannot fire
            // after the box is gone.
            QTimer::singleShot(50, &box, [&box] { box.accept(); });
            box.exec();
        }
        QCOMPARE(skinned, 1);
    }

    void boxAlreadySkinnedIsPassedOver()
    {
        int skinned = 0;
        SetBoxSkinner([&](QDialog &) { ++skinned; });
        InstallBoxSkinHook();
        QMessageBox marked(QMessageBox::NoIcon, QString(), QStringLiteral("marked"), QMessageBox::Ok);
        // A box carrying the "Hw_hProc" property counts as already skinned. The hook skips it and
        // stays installed, then skins the next plain box.
        marked.setProperty("Hw_hProc", 1);
        QTimer::singleShot(50, &marked, [&marked] { marked.accept(); });
        marked.exec();
        QCOMPARE(skinned, 0);
        QVERIFY(BoxSkinHookInstalled());
        QMessageBox plain(QMessageBox::NoIcon, QString(), QStringLiteral("plain"), QMessageBox::Ok);
        QTimer::singleShot(50, &plain, [&plain] { plain.accept(); });
        plain.exec();
        QCOMPARE(skinned, 1);
    }
};

QTEST_MAIN(SkinnedMessageBoxTest)
#include "tst_skinned_message_box.moc"
