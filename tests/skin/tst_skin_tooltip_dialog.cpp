/*
 * Qt Test cases for the skin's loading dialog and tool tips. The dialog cases check that two
 * LoadDialog objects share one class registration, that deleting a loading window releases just
 * the thread, image and stream its properties name, and that a left press starts a move only when
 * the hit-move property is 1. The tool tip cases add, move and remove tools, answer a callback
 * tool through textNeeded, and call ToolTip before CreateTip.
 */
#include "gfx/gfx_bitmap.h"
#include "gfx/gfx_global_memory.h"
#include "gfx/gfx_native.h"
#include "skin/load_dialog.h"
#include "skin/load_dialog_class.h"
#include "skin/load_dialog_window.h"
#include "skin/tool_tip.h"
#include "skin/tool_tip_control.h"

#include <QScopeGuard>
#include <QThread>
#include <QtTest>

namespace {
// How a test sets a resource property on a loading window.
enum Property { Absent, Zero, Set };
}  // namespace

class SkinTooltipDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // second is made first and so destroyed last; with both alive the registration count stays 1,
  // and each instance gets its own nonzero startup token.
  void secondInstanceKeepsOneRegistration() {
    LoadDialog second;
    LoadDialog first;
    QCOMPARE(LoadDialogClass::RegistrationCount(), 1);
    QVERIFY(first.StartupToken() != 0 && second.StartupToken() != first.StartupToken());
    QVERIFY(first.FrameDimension());
    // The UUID is printed with braces and upper-cased before comparing, so kTimeFrameDimensionText
    // must already be in that form.
    QCOMPARE(first.FrameDimension()->toString(QUuid::WithBraces).toUpper(), QString(LoadDialog::kTimeFrameDimensionText));
    first.FreeIdentifier();
    second.FreeIdentifier();
    QVERIFY(!first.FrameDimension());
  }

  // Absent leaves a property unset, Zero sets it to a null quintptr, and Set gives it the worker
  // thread, the image or the block.
  void destructionReleasesOnlyWhatIsSet_data() {
    QTest::addColumn<int>("thread");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("stream");
    QTest::newRow("none") << int(Absent) << int(Absent) << int(Absent);
    QTest::newRow("all zero") << int(Zero) << int(Zero) << int(Zero);
    QTest::newRow("thread only") << int(Set) << int(Absent) << int(Absent);
    QTest::newRow("image only") << int(Absent) << int(Set) << int(Absent);
    QTest::newRow("stream only") << int(Absent) << int(Absent) << int(Set);
    QTest::newRow("all three") << int(Set) << int(Set) << int(Set);
  }
  void destructionReleasesOnlyWhatIsSet() {
    QFETCH(int, thread);
    QFETCH(int, image);
    QFETCH(int, stream);
    LoadDialog setUp;
    QWidget* window = LoadDialogClass::CreateWindow();
    QVERIFY(window);

    // The bitmap wrapper and the test keep a hold of their own on the image and the block, so a
    // release that should not happen shows in the counts instead of freeing under the test.
    GfxBitmap bitmap;
    QVERIFY(bitmap.CreateBitmapFromScan0(4, 4));
    auto* native = static_cast<GfxNative*>(bitmap.GetNativeHandle());
    // One holder comes from the allocation and one from the retain, so after the window goes 1
    // remains when the stream property was Set and 2 otherwise.
    GfxGlobalHandle block = GfxGlobalAlloc(GfxGmemMoveable, 16);
    GfxGlobalRetain(block);
    // Scope guards run in reverse order, so the worker is stopped first and then every holder
    // still left is dropped, whatever the test's outcome.
    const auto freeBlock = qScopeGuard([&] {
      for (int holders = GfxGlobalHolders(block); holders > 0; --holders) GfxGlobalRelease(block);
    });
    int imageHoldersAtStop = -1;
    QThread worker;
    // Runs in the worker thread as it finishes; with thread and image both Set, a count of 2 shows
    // the thread stopped while the property still held its image reference.
    connect(&worker, &QThread::finished, this, [&] { imageHoldersAtStop = native->References(); }, Qt::DirectConnection);
    worker.start();
    const auto stopWorker = qScopeGuard([&] {
      worker.quit();
      worker.wait();
    });

    const auto set = [&](const char* name, int how, const QVariant& value) {
      if (how == Zero) window->setProperty(name, QVariant::fromValue(quintptr(0)));
      if (how == Set) window->setProperty(name, value);
    };
    set(LoadDialogWindow::kThreadProperty, thread, QVariant::fromValue<QObject*>(&worker));
    if (image == Set) native->Retain();  // the property's own reference
    set(LoadDialogWindow::kImageProperty, image, QVariant::fromValue(reinterpret_cast<quintptr>(native)));
    set(LoadDialogWindow::kStreamProperty, stream, QVariant::fromValue(reinterpret_cast<quintptr>(block)));
    delete window;

    QCOMPARE(worker.isFinished(), thread == Set);
    QCOMPARE(native->References(), 1);  // the property's reference is gone, the wrapper's stays
    QCOMPARE(GfxGlobalHolders(block), stream == Set ? 1 : 2);
    if (thread == Set && image == Set) QCOMPARE(imageHoldersAtStop, 2);  // stopped before the image went
  }

  void leftPressDragsOnlyWithOne_data() {
    QTest::addColumn<QVariant>("hitMove");
    QTest::addColumn<int>("moves");
    QTest::newRow("absent") << QVariant() << 0;
    QTest::newRow("0") << QVariant(0) << 0;
    QTest::newRow("2") << QVariant(2) << 0;
    QTest::newRow("1") << QVariant(1) << 1;
  }
  void leftPressDragsOnlyWithOne() {
    QFETCH(QVariant, hitMove);
    QFETCH(int, moves);
    LoadDialog setUp;
    std::unique_ptr<QWidget> window(LoadDialogClass::CreateWindow());
    window->resize(120, 80);
    window->setProperty(LoadDialogWindow::kHitMoveProperty, hitMove);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy spy(static_cast<LoadDialogWindow*>(window.get()), &LoadDialogWindow::moveStarted);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(spy.count(), moves);
  }

  // Tool 7 first covers x 10 to 59, y 10 to 39, then moves to x 200 to 249, y 100 to 129, so (25,
  // 25) leaves it and (210, 110) enters it again; QTRY_COMPARE polls until the tip follows the
  // mouse.
  void toolsShowMoveAndVanish() {
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    ToolTip tip;
    ToolTipControl* control = tip.CreateTip(&owner, false);
    QCOMPARE(control->Style(), 1);
    tip.AddTool(QRect(10, 10, 50, 30), "Play", 7);
    QTest::mouseMove(&owner, QPoint(20, 20));
    QTRY_COMPARE(control->ShownTool(), 7);
    QCOMPARE(control->ShownText(), QString("Play"));
    tip.RemoveTool(99);  // never added: nothing changes
    QCOMPARE(control->ShownTool(), 7);
    tip.SetToolRect(7, QRect(200, 100, 50, 30));
    QCOMPARE(control->ToolText(&owner, 7), QString("Play"));
    QTest::mouseMove(&owner, QPoint(25, 25));
    QTRY_COMPARE(control->ShownTool(), -1);
    QTest::mouseMove(&owner, QPoint(210, 110));
    QTRY_COMPARE(control->ShownTool(), 7);
    // Removing the tool being shown hides the tip at once, with no polling.
    tip.RemoveTool(7);
    QCOMPARE(control->ShownTool(), -1);
    delete control;
  }

  void callbackToolAsksTheOwner() {
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    ToolTip tip;
    ToolTipControl* control = tip.CreateTip(&owner, true);
    // Passing true must add the 0x40 bit to the style, which the plain style 1 of the false case
    // lacks.
    QCOMPARE(control->Style() & 0x40, 0x40);
    // The slot answers for any id, so the text "tool 3" shows the tip asked the owner for tool 3.
    connect(control, &ToolTipControl::textNeeded, this, [](QWidget*, int id, QString* text) { *text = QString("tool %1").arg(id); });
    tip.SetTipMaxWidth(80);
    tip.SetTipBackColor(0x00FFFFFF);
    tip.AddCallbackTool(QRect(0, 0, 100, 100), 3);
    QTest::mouseMove(&owner, QPoint(40, 40));
    QTRY_COMPARE(control->ShownTool(), 3);
    QCOMPARE(control->ShownText(), QString("tool 3"));
    // The tip may exceed the 80-pixel maximum width by up to 20 pixels.
    QVERIFY(control->width() <= 80 + 20);
    delete control;
  }

  void operationsBeforeCreateTipDoNothing() {
    ToolTip tip;
    tip.AddTool(QRect(0, 0, 10, 10), "x", 1);
    tip.SetToolText(1, "y");
    tip.RemoveTool(1);
    QVERIFY(!tip.GetTipWindow());
  }
};

QTEST_MAIN(SkinTooltipDialogTest)
#include "tst_skin_tooltip_dialog.moc"
