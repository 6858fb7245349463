// The exit box's way to the screen: from SkinnedMessageBox being asked to the box's first
// complete paint, drawn by the skin engine and left as it is (median of 20 each, and their
// ratio); then the cost of one full frame paint of a 300 x 150 skinned box.
#include "platform/skinned_message_box.h"
#include "skin/engine/dialog_frame.h"
#include "skin/engine/frame_paint.h"
#include "skin/engine/skin_engine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QLabel>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 20;

// Notes when the first message box's first paint has been done (its frame flushed to the
// window), then closes the box.
class FirstPaintClock : public QObject {
public:
    explicit FirstPaintClock(QElapsedTimer &clock) : m_clock(clock) {}
    double ms = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Paint && ms < 0) {
            ms = 0;
            QTimer::singleShot(0, box, [this, box] {
                ms = double(m_clock.nsecsElapsed()) / 1e6;
                box->reject();
            });
        }
        return false;
    }

private:
    QElapsedTimer &m_clock;
};

double ShowExitBox()
{
    QElapsedTimer clock;
    FirstPaintClock paint(clock);
    qApp->installEventFilter(&paint);
    clock.start();
    SkinnedMessageBox(nullptr, QStringLiteral("您确定要退出青岚播放器？"), 0x34, QStringLiteral("温馨提示"));
    qApp->removeEventFilter(&paint);
    return paint.ms;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return (values[values.size() / 2] + values[(values.size() - 1) / 2]) / 2;
}

double MedianOfRuns(bool skinned, double *first)
{
    SetBoxSkinner(skinned ? BoxSkinner(BoxSkinHookProc) : BoxSkinner());
    *first = ShowExitBox();  // warm-up: fonts, pictures, caches
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i)
        times.push_back(ShowExitBox());
    return Median(times);
}

// With fresh set to true, every paint draws the frame anew: the frame colour changes each
// time, so no kept frame serves it, and the drawing is the same work in any colour.
double FramePaintMs(bool fresh)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("您确定要退出青岚播放器？")));
    dialog.setWindowTitle(QStringLiteral("温馨提示"));
    dialog.setFixedSize(300, 150);
    SkinDialog(&dialog);
    PaintFrame(&dialog);
    std::vector<double> times;
    const std::uint32_t base = SkinEngine::FrameBaseColor;
    for (int i = 0; i < 200; ++i) {
        if (fresh)
            SkinEngine::FrameBaseColor = base + std::uint32_t(i + 1);
        QElapsedTimer clock;
        clock.start();
        PaintFrame(&dialog);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    SkinEngine::FrameBaseColor = base;
    return Median(times);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    SkinEngineStartup(QIcon(QStringLiteral(":/assets/icon/icon_32.png")));
    CreateSkinEngineLists();

    double plainFirst = 0, skinnedFirst = 0;
    const double plain = MedianOfRuns(false, &plainFirst);
    const double skinned = MedianOfRuns(true, &skinnedFirst);
    std::printf("exit box, asked to first paint (median of %d): skinned %.2f ms, unskinned %.2f ms, "
                "ratio %.2f (goal at most 1.5)\n",
                kRuns, skinned, plain, plain > 0 ? skinned / plain : 0.0);
    std::printf("  the run's first box of each kind: skinned %.2f ms, unskinned %.2f ms\n", skinnedFirst,
                plainFirst);
    std::printf("one full frame paint of a 300 x 150 box (median of 200): %.3f ms (goal under 2 ms)\n",
                FramePaintMs(false));
    std::printf("  the same frame drawn anew each time (median of 200): %.3f ms\n", FramePaintMs(true));
    ReleaseSkinnedWindowList();
    ReleaseBackgroundCache();
    return 0;
}
