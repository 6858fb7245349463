#include "skin/engine/progress_skin.h"

#include "gfx/gfx_graphics.h"
#include "gfx/gfx_path.h"
#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"

#include <QEvent>
#include <QProgressBar>
#include <algorithm>

namespace {

bool IsProgressBar(const QWidget *widget)
{
    return qobject_cast<const QProgressBar *>(widget);
}

QObject *MakeProgressProc(QWidget *bar)
{
    return new DialogProgressProc(static_cast<QProgressBar *>(bar));
}

}  // namespace

void SkinProgressBars(int n, QWidget *parent)
{
    if (!SkinEngine::SkinControlsEnabled)
        return;
    for (QWidget *widget : OwnControls(parent, IsProgressBar))
        if (ControlSkinRecord *record = AppendControl(n, widget, &SkinnedWindow::progressBars, MakeProgressProc))
            record->vertical = static_cast<QProgressBar *>(widget)->orientation() == Qt::Vertical ? 1 : 0;
}

void PaintProgressBar(QProgressBar *bar)
{
    const ControlSkinRecord *record = ControlRecord(bar, &SkinnedWindow::progressBars);
    // A bar with no record falls back to its own orientation, so it can still be painted.
    const bool vertical = record ? record->vertical : bar->orientation() == Qt::Vertical;
    const int w = bar->width(), h = bar->height();
    QImage *mem = BackgroundUnder(bar, bar->rect());
    GfxGraphics graphics;
    graphics.CreateFromHDC(mem);
    GfxPath rim;
    rim.CreatePath();
    RoundRectPath(rim, 0, 0, float(w - 1), float(h - 1), 5);
    StrokePath(graphics, rim, ToArgb(Black, 50, true));
    GfxPath track;
    track.CreatePath();
    RoundRectPath(track, 1, 1, float(w - 2), float(h - 2), 1);
    // The gloss runs across the bar: left to right when vertical, top to bottom when horizontal.
    const GfxPointF across = vertical ? GfxPointF{float(w - 1), 0} : GfxPointF{0, float(h - 1)};
    FillPathGradient(graphics, track, {0, 0}, ToArgb(White, 160, true), across, ToArgb(Black, 30, true));

    // The done part counts from the range's low end (a range not starting at 0 would
    // otherwise overfill), and an empty range has none.
    const double span = double(bar->maximum()) - double(bar->minimum());
    // For example, with min 50, max 150 and value 100, done is 0.5. A value of 200 clamps to 1,
    // and max equal to min gives 0.
    const double done = span > 0 ? std::clamp((double(bar->value()) - bar->minimum()) / span, 0.0, 1.0) : 0.0;
    float x0 = 0, y0 = 0, width = float(w), height = float(h);
    GfxPointF from{0, 0}, to{0, float(h - 1)};
    int length = 0;
    if (vertical) {
        length = int(done * h);
        // A vertical bar fills from the bottom. With h 100 and done 0.25, the length is 25 and y0
        // is 75.
        y0 = float(int(h - done * h));
        height = float(length);
        from = {0, y0};
        to = {float(w - 1), y0};
    } else {
        length = int(done * w);
        width = float(length);
    }
    if (length > 0) {
        GfxPath part;
        part.CreatePath();
        // The done part is inset from the track, and nothing is drawn at length 0 so the inset
        // cannot go negative.
        RoundRectPath(part, x0 + 1, y0 + 1, width - 3, height - 3, 3);
        FillPathGradient(graphics, part, from, ToArgb(White, 90, true), to, ToArgb(SkinEngine::AccentColor, 255, false));
        StrokePath(graphics, part, ToArgb(SkinEngine::AccentColor, 150, true));
    }
    graphics.DeleteGraphics();
    PresentOutside(bar, mem, QRegion());
}

DialogProgressProc::DialogProgressProc(QProgressBar *bar) : QObject(bar), m_bar(bar)
{
    // Each paint covers the whole rectangle, so Qt is told not to clear the bar first.
    bar->setAttribute(Qt::WA_OpaquePaintEvent);
    bar->installEventFilter(this);
}

bool DialogProgressProc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::Paint && ControlRecord(m_bar, &SkinnedWindow::progressBars)) {
        PaintProgressBar(m_bar);
        return true;
    }
    // A move asks for a repaint so the bar is drawn again from BackgroundUnder at its new place,
    // and the Move event still goes on to the bar.
    if (watched == m_bar && event->type() == QEvent::Move)
        m_bar->update();
    return QObject::eventFilter(watched, event);
}
