/*
 * Starts the skin engine once for the run, moves the pointer off the dialogs before each test, and
 * removes the message-box hook after each. Each test builds a ControlsDialog or a QMessageBox,
 * shows it through ShowSkinned, and grabs widgets with Look to compare pixel colours against the
 * skin's drawing. State is set just before each grab, such as hover through the window's reported
 * mouse moves, focus, checked or pressed state. Whether a control was skinned is read from the
 * EngineProperty::Procedure property left on it.
 */
#include "engine_fixture.h"

#include "skin/engine/skin_engine.h"
#include "skin/engine/skinned_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QPixmap RedDisc()
{
    // The 32 × 32 pixmap starts fully transparent, so only the disc is opaque; the alpha channel
    // is what makes the label treat it as an icon.
    QPixmap disc(32, 32);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setBrush(QColor(220, 20, 20));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(0, 0, 32, 32);
    return disc;
}

// A dialog with one control of every skinned kind, the push buttons inside a button box.
class ControlsDialog : public QDialog {
public:
    // Fixed sizes on the labels give known pixel positions to probe, independent of the layout.
    ControlsDialog()
    {
        setWindowTitle(QStringLiteral("属性"));
        auto *layout = new QVBoxLayout(this);
        message = new QLabel(QStringLiteral("您确定要退出青岚播放器？"), this);
        centred = new QLabel(QStringLiteral("中"), this);
        centred->setAlignment(Qt::AlignCenter);
        centred->setFixedSize(200, 24);
        icon = new QLabel(this);
        icon->setPixmap(RedDisc());
        icon->setAlignment(Qt::AlignCenter);
        // The 60 × 50 label is larger than the 32-pixel disc, so pixel (50, 45) lies outside the
        // drawn icon and shows the background.
        icon->setFixedSize(60, 50);
        empty = new QLabel(this);
        // The boxed empty label has a 1-pixel frame at its edge and an empty middle, which are the
        // two spots the test probes.
        empty->setFrameStyle(QFrame::Box | QFrame::Plain);
        empty->setFixedSize(60, 30);
        check = new QCheckBox(QStringLiteral("选项"), this);
        radio = new QRadioButton(QStringLiteral("甲"), this);
        other = new QRadioButton(QStringLiteral("乙"), this);
        auto *buttons = new QDialogButtonBox(this);
        ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
        cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
        for (QWidget *widget : std::initializer_list<QWidget *>{message, centred, icon, empty, check, radio, other, buttons})
            layout->addWidget(widget);
    }
    QLabel *message, *centred, *icon, *empty;
    QCheckBox *check;
    QRadioButton *radio, *other;
    QPushButton *ok, *cancel;
};

}  // namespace

class SkinEngineControlsTest : public QObject {
    Q_OBJECT

private slots:
    // Engine startup fails when no window manager could be started; failing here ends the whole
    // run.
    void initTestCase() { QVERIFY(StartEngine()); }

    void init() { ParkPointer(); }
    // Removing the hook after each test lets the next ShowSkinned install it again.
    void cleanup() { RemoveBoxSkinHook(); }

    void pushButtonLookFollowsItsState_data()
    {
        QTest::addColumn<QString>("state");
        for (const char *state : {"normal", "hot", "focus", "pressed", "disabled"})
            QTest::newRow(state) << QString::fromLatin1(state);
    }

    void pushButtonLookFollowsItsState()
    {
        QFETCH(QString, state);
        ControlsDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        // An active window is needed before setFocus takes effect, as the focus state relies on.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QPushButton *button = dialog.cancel;
        // The pointer is moved to the empty margin and focus given to the check box, so the button
        // starts neither hot nor focused. Each state then sets just one thing.
        Unhover(dialog);
        dialog.check->setFocus();
        if (state == "hot")
            Hover(button);
        else if (state == "focus")
            button->setFocus();
        else if (state == "pressed")
            button->setDown(true);
        else if (state == "disabled")
            button->setEnabled(false);
        const QImage look = Look(button);
        // The probes are the top edge's middle (rim), four rows down (inset) and the bottom-right
        // pixel (corner).
        const QRgb rim = look.pixel(look.width() / 2, 0);
        const QRgb inset = look.pixel(look.width() / 2, 4);
        const QRgb corner = look.pixel(look.width() - 1, look.height() - 1);
        if (state == "hot") {
            QCOMPARE(QColor(rim), QColor(0x22, 0xCA, 0xDD));  // the accent colour, opaque
        } else if (state == "focus") {
            QVERIFY(qBlue(rim) > qRed(rim) + 30);  // the accent's glow under a dark line
        } else if (state == "disabled") {
            QCOMPARE(QColor(corner), QColor(0xC0, 0xC0, 0xC0));
        } else {
            // Normal and pressed share a neutral dark-grey rim: blue and red within 10 of each
            // other, average below 130.
            QVERIFY(qAbs(qBlue(rim) - qRed(rim)) < 10);
            QVERIFY(Grey(rim) < 130);
        }
        if (state == "pressed")
            QVERIFY(qBlue(inset) > qRed(inset) + 20);  // the accent-tinted inset
        else if (state != "hot")
            QVERIFY(qAbs(qBlue(inset) - qRed(inset)) < 10);
        // In every state but disabled and focus, the corner shows the frame's body colour.
        if (state != "disabled" && state != "focus")
            QCOMPARE(QColor(corner), QColor(100, 100, 100));  // the frame's body outside the rim
    }

    void doubleClicksAreSwallowed()
    {
        ControlsDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        QSignalSpy clicks(dialog.cancel, &QAbstractButton::clicked);
        const QPoint middle = dialog.cancel->rect().center();
        // A single click, then a double-click event sent directly, then a release. If the skin
        // lets the double click through, the second press and release would emit a second clicked
        // signal.
        QTest::mouseClick(dialog.cancel, Qt::LeftButton, {}, middle);
        QMouseEvent second(QEvent::MouseButtonDblClick, middle, dialog.cancel->mapToGlobal(middle),
                           Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(dialog.cancel, &second);
        QTest::mouseRelease(dialog.cancel, Qt::LeftButton, {}, middle);
        QCOMPARE(clicks.size(), 1);
    }

    void textChangeShowsAtTheNextRepaint()
    {
        ControlsDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        dialog.check->setFocus();
        const QImage before = Look(dialog.cancel);
        // The grab repaints the button, so a text change shows at once. Restoring the old text
        // must give a pixel-identical image.
        dialog.cancel->setText(QStringLiteral("关闭"));
        QVERIFY(Look(dialog.cancel) != before);
        dialog.cancel->setText(QStringLiteral("取消"));
        QCOMPARE(Look(dialog.cancel), before);
    }

    void checkBoxShowsItsImagesAndHover()
    {
        ControlsDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        // The 13-pixel box is vertically centred; in a 21-pixel-high check box, top = (21 - 13) /
        // 2 = 4.
        const int top = (dialog.check->height() - 13) / 2;
        QImage look = Look(dialog.check);
        QVERIFY(Grey(look.pixel(0, top + 6)) < 40);  // the near-black rim
        QVERIFY(Grey(look.pixel(6, top + 3)) > 200);  // the light inside
        QVERIFY(qBlue(look.pixel(6, top + 3)) <= qRed(look.pixel(6, top + 3)));
        dialog.check->setChecked(true);
        look = Look(dialog.check);
        QCOMPARE(QColor(look.pixel(0, top + 6)), QColor(24, 81, 132));
        Hover(dialog.check);
        look = Look(dialog.check);
        QVERIFY(qBlue(look.pixel(6, top + 2)) > qRed(look.pixel(6, top + 2)) + 10);  // accent tint
    }

    void radioButtonShowsItsDotAndHover()
    {
        ControlsDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        // Checking the other radio button leaves this one unchecked, because they are
        // auto-exclusive siblings.
        dialog.other->setChecked(true);
        const int top = (dialog.radio->height() - 12) / 2;
        const QPoint dot(7, top + 5);
        QImage look = Look(dialog.radio);
        QVERIFY(qAbs(qGreen(look.pixel(dot)) - qRed(look.pixel(dot))) < 10);  // a plain grey-white disc
        dialog.radio->setChecked(true);
        look = Look(dialog.radio);
        QVERIFY(qGreen(look.pixel(dot)) > qRed(look.pixel(dot)) + 30);  // the teal dot
        dialog.radio->setChecked(false);
        dialog.other->setChecked(true);
        Hover(dialog.radio);
        look = Look(dialog.radio);
        QVERIFY(qBlue(look.pixel(6, top + 3)) > qRed(look.pixel(6, top + 3)) + 20);
    }

    // A radio button that checks itself when clicked is skinned, whether or not it unchecks
    // the others; one that cannot be checked is left to itself.
    void radioButtonsThatCheckThemselvesAreSkinned_data()
    {
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("skinned");
        // The skinned column expects the skinned drawing exactly when the button is checkable,
        // whether auto-exclusive or not.
        QTest::newRow("exclusive") << true << true << true;
        QTest::newRow("not exclusive") << false << true << true;
        QTest::newRow("not checkable") << false << false << false;
    }

    void radioButtonsThatCheckThemselvesAreSkinned()
    {
        QFETCH(bool, exclusive);
        QFETCH(bool, checkable);
        QFETCH(bool, skinned);
        ControlsDialog dialog;
        dialog.radio->setAutoExclusive(exclusive);
        dialog.radio->setCheckable(checkable);
        QVERIFY(ShowSkinned(dialog));
        QCOMPARE(dialog.radio->property(EngineProperty::Procedure).isValid(), skinned);
        // The click lands at x 7, mid-height, on the indicator. Only a checkable button becomes
        // checked, so the result matches the skinned column.
        QTest::mouseClick(dialog.radio, Qt::LeftButton, {}, QPoint(7, dialog.radio->height() / 2));
        QCOMPARE(dialog.radio->isChecked(), skinned);  // what the rule stands for
    }

    // Statics of the dialog are skinned; a label on a toolbar belongs to the toolbar, whose
    // children are skinned without their statics.
    void labelsOnAToolbarAreNotSkinned()
    {
        ControlsDialog dialog;
        // The toolbar and its label are added before ShowSkinned, so they are present when the
        // dialog is skinned.
        auto *toolbar = new QToolBar(&dialog);
        auto *onToolbar = new QLabel(QStringLiteral("工具"), toolbar);
        toolbar->addWidget(onToolbar);
        dialog.layout()->addWidget(toolbar);
        QVERIFY(ShowSkinned(dialog));
        QVERIFY(dialog.message->property(EngineProperty::Procedure).isValid());
        QVERIFY(!onToolbar->property(EngineProperty::Procedure).isValid());
    }

    void labelsAreDrawnOverTheFrame()
    {
        ControlsDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        // The message: black letters in a white halo over the frame's grey.
        const QImage text = Look(dialog.message);
        int black = 0, halo = 0;
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x) {
                // Each pixel counts toward at most one total: black below grey 40, halo above 160.
                black += Grey(text.pixel(x, y)) < 40;
                halo += Grey(text.pixel(x, y)) > 160;
            }
        QVERIFY(black > 20);
        QVERIFY(halo > 20);
        // A centred text is drawn from the left.
        const QImage centred = Look(dialog.centred);
        // leftmost starts at the width, meaning no dark pixel found. A value below 20 in a
        // 200-pixel label shows the single character was not centred.
        int leftmost = centred.width();
        for (int y = 0; y < centred.height(); ++y)
            for (int x = 0; x < centred.width(); ++x)
                if (Grey(centred.pixel(x, y)) < 40)
                    leftmost = std::min(leftmost, x);
        QVERIFY(leftmost < 20);
        // A picture with alpha is an icon: at the top-left in its own size, whatever the alignment.
        const QImage icon = Look(dialog.icon);
        // The disc is drawn at the top-left in its own 32-pixel size, so (16, 16) is its opaque
        // centre; (50, 45) falls outside it and shows the grey near 100.
        QCOMPARE(QColor(icon.pixel(16, 16)), QColor(220, 20, 20));
        QVERIFY(qAbs(Grey(icon.pixel(50, 45)) - 100) <= 3);
        // An empty label paints its own frame over the copied background.
        const QImage empty = Look(dialog.empty);
        // The middle of the empty label shows the grey background, while its edge at x 0 carries
        // the label's own frame.
        QCOMPARE(QColor(empty.pixel(30, 15)), QColor(100, 100, 100));
        QVERIFY(Grey(empty.pixel(0, 15)) != 100);
    }

    void messageBoxIconAtTheTopLeftInItsOwnSize()
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("温馨提示"), QStringLiteral("您确定要退出青岚播放器？"),
                        QMessageBox::Yes | QMessageBox::No);
        QVERIFY(ShowSkinned(box));
        // The QMessageBox icon label is found by its object name; without it the test stops at the
        // next check.
        auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
        QVERIFY(label);
        const QImage icon = label->pixmap().toImage();
        const QImage look = Look(label);
        int compared = 0;
        // Both loops stop at the smaller image, and only fully opaque icon pixels are compared,
        // because translucent ones blend with whatever lies underneath.
        for (int y = 0; y < icon.height() && y < look.height(); ++y)
            for (int x = 0; x < icon.width() && x < look.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) == 255) {
                    QCOMPARE(QColor(look.pixel(x, y)), QColor(icon.pixel(x, y)));
                    ++compared;
                }
        // More than 50 compared pixels rules out passing with an empty or fully transparent icon.
        QVERIFY(compared > 50);
    }
};

// QTEST_MAIN creates a QApplication, which widgets, grabs and window handles need.
QTEST_MAIN(SkinEngineControlsTest)
#include "tst_skin_engine_controls.moc"
