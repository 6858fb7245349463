/*
 * Skins sliders, drawing them from the geometry the slider's own style reports. SkinTrackBars
 * appends a record with the bar's orientation, tick side and selection flag. DialogTrackBarProc
 * then catches the slider's paints and mouse events, keeps the record's hot flag through TakeHover
 * and DropHover, and repaints. Because Geometry asks the style where the groove and handle lie,
 * the drawing follows the style's layout and direction. The thumb, selection line and position
 * line are all placed from that geometry. A selection range is shown only when both of its dynamic
 * properties are set.
 */
#include "skin/engine/track_skin.h"

#include "gfx/gfx_graphics.h"
#include "gfx/gfx_path.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_solid_brush.h"
#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"

#include <QEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVariant>

namespace {

bool IsTrackBar(const QWidget *widget)
{
    return qobject_cast<const QSlider *>(widget);
}

QObject *MakeTrackBarProc(QWidget *slider)
{
    return new DialogTrackBarProc(static_cast<QSlider *>(slider));
}

int TickSide(const QSlider *slider)
{
    // Maps to the record's codes: 0 above, 1 below, 2 both sides, 3 none. TicksLeft and TicksRight
    // share the values of TicksAbove and TicksBelow, so the default case covers below and right.
    switch (slider->tickPosition()) {
    case QSlider::NoTicks:
        return 3;
    case QSlider::TicksAbove:
        return 0;
    case QSlider::TicksBothSides:
        return 2;
    default:
        return 1;
    }
}

QStyleOptionSlider SliderOption(const QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // On a horizontal bar, inverted appearance and right-to-left each flip the direction, so the
    // two together cancel. On a vertical bar, the minimum sits at the bottom unless the appearance
    // is inverted.
    option.upsideDown = slider->orientation() == Qt::Horizontal
                            ? slider->invertedAppearance() != (slider->layoutDirection() == Qt::RightToLeft)
                            : !slider->invertedAppearance();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return option;
}

// The channel box (x, y, width, height) and, along the bar, the handle's start and middle;
// minimumAtEnd when the style puts the minimum at the channel's right or bottom end.
struct TrackGeometry {
    QRectF channel;
    float handleStart = 0;
    float handleMiddle = 0;
    bool vertical = false;
    bool selection = false;
    bool minimumAtEnd = false;
};

TrackGeometry Geometry(const QSlider *slider)
{
    QStyleOptionSlider option = SliderOption(slider);
    const QStyle *style = slider->style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    // Where the style itself puts the handle at each end of the range.
    option.sliderPosition = slider->minimum();
    const QRect atMinimum = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    option.sliderPosition = slider->maximum();
    const QRect atMaximum = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    TrackGeometry geometry;
    geometry.minimumAtEnd = slider->orientation() == Qt::Vertical ? atMinimum.top() > atMaximum.top()
                                                                  : atMinimum.left() > atMaximum.left();
    geometry.vertical = slider->orientation() == Qt::Vertical;
    geometry.selection = slider->property(SelectionStartProperty).isValid()
                         && slider->property(SelectionEndProperty).isValid();
    QRectF channel(groove);
    if (geometry.vertical) {
        // With a selection, the channel narrows to 4 pixels across, centred in the groove. For a
        // groove 20 wide at x 0, the channel starts at 8.
        if (geometry.selection)
            channel = QRectF(groove.left() + (groove.width() - 4) / 2, groove.top(), 4, groove.height());
        geometry.handleStart = float(handle.top());
        geometry.handleMiddle = float(handle.center().y());
    } else {
        if (geometry.selection)
            channel = QRectF(groove.left(), groove.top() + (groove.height() - 4) / 2, groove.width(), 4);
        geometry.handleStart = float(handle.left());
        geometry.handleMiddle = float(handle.center().x());
    }
    geometry.channel = channel;
    return geometry;
}

// A one-pixel-thick box along the bar, at cross position `across`.
void AlongLine(GfxGraphics &graphics, bool vertical, float along, float across, float length, GfxArgb colour)
{
    // A zero or negative length draws nothing, so a thumb at the very end leaves no line behind
    // it.
    if (length <= 0)
        return;
    GfxPen pen;
    pen.CreatePen1(colour, 1);
    if (vertical)
        graphics.DrawRectangle(pen, across, along, 1, length);
    else
        graphics.DrawRectangle(pen, along, across, length, 1);
}

}  // namespace

void SkinTrackBars(int n, QWidget *parent)
{
    if (!SkinEngine::SkinControlsEnabled)
        return;
    for (QWidget *widget : OwnControls(parent, IsTrackBar)) {
        auto *slider = static_cast<QSlider *>(widget);
        // The fields are set only when AppendControl hands back a record.
        if (ControlSkinRecord *record = AppendControl(n, slider, &SkinnedWindow::trackBars, MakeTrackBarProc)) {
            record->vertical = slider->orientation() == Qt::Vertical ? 1 : 0;
            record->tickSide = TickSide(slider);
            record->selectionRange = Geometry(slider).selection ? 1 : 0;
        }
    }
}

QRectF TrackBarThumb(const QSlider *slider, bool hot)
{
    const TrackGeometry geometry = Geometry(slider);
    const int tickSide = TickSide(slider);
    // Hot gives an 11-pixel disc, otherwise a 4-pixel dot.
    const float d = hot ? 11 : 4;
    const float crossStart = geometry.vertical ? float(geometry.channel.x()) : float(geometry.channel.y());
    const float crossExtent = geometry.vertical ? float(geometry.channel.width()) : float(geometry.channel.height());
    // Centred on the channel (the handle's middle along it), nudged off the tick side when hot.
    float across = crossStart + (crossExtent - d) / 2;
    if (hot)
        across += tickSide == 0 ? 2 : tickSide == 2 ? 1 : 0;
    // The thumb is centred on the handle's middle along the bar. For a middle of 50 and a hot
    // thumb, it starts at 44.5.
    const float along = geometry.handleMiddle - d / 2;
    return geometry.vertical ? QRectF(across, along, d, d) : QRectF(along, across, d, d);
}

void PaintTrackBar(QSlider *slider)
{
    const ControlSkinRecord *record = ControlRecord(slider, &SkinnedWindow::trackBars);
    // Without a record the bar is drawn cold.
    const bool hot = record && record->hot;
    const int w = slider->width(), h = slider->height();
    const TrackGeometry geometry = Geometry(slider);
    const bool vertical = geometry.vertical;
    const std::uint32_t accent = SkinEngine::AccentColor;
    QImage *mem = BackgroundUnder(slider, slider->rect());
    GfxGraphics graphics;
    graphics.CreateFromHDC(mem);
    // The rounded rim and the glossy body are drawn only while TrackBarBodyEnabled is set.
    if (SkinEngine::TrackBarBodyEnabled) {
        GfxPath rim;
        rim.CreatePath();
        RoundRectPath(rim, 0, 0, float(w - 1), float(h - 1), 5);
        StrokePath(graphics, rim, ToArgb(Black, 30, true));
        GfxPath body;
        body.CreatePath();
        RoundRectPath(body, 1, 1, float(w - 2), float(h - 2), 3);
        // The body's gradient runs across the bar's short side: top to bottom on a horizontal bar,
        // left to right on a vertical one.
        const GfxPointF across = vertical ? GfxPointF{float(w - 1), 0} : GfxPointF{0, float(h - 1)};
        FillPathGradient(graphics, body, {0, 0}, ToArgb(White, 160, true), across, ToArgb(Black, 30, true));
    }
    const QRectF box = geometry.channel;
    GfxPath channel;
    channel.CreatePath();
    RoundRectPath(channel, float(box.x()), float(box.y()), float(box.width()), float(box.height()), 1);
    const GfxPointF from{float(box.x()), float(box.y())};
    // The channel's shade likewise runs across its thickness, not along it.
    const GfxPointF to = vertical ? GfxPointF{float(box.right()), float(box.y())}
                                  : GfxPointF{float(box.x()), float(box.bottom())};
    FillPathGradient(graphics, channel, from, ToArgb(Black, 50, true), to, ToArgb(Black, 30, true));

    const QRectF thumb = TrackBarThumb(slider, hot);
    GfxSolidBrush white;
    white.CreateSolidFill(ToArgb(White, 255, false));
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    graphics.FillEllipse(white, float(thumb.x()), float(thumb.y()), float(thumb.width()), float(thumb.height()));
    GfxPath disc;
    disc.CreatePath();
    disc.AddPathEllipse(float(thumb.x()), float(thumb.y()), float(thumb.width()), float(thumb.height()));
    // The shade runs over the channel's length: on the disc itself it is faint.
    const float channelLength = float(vertical ? geometry.channel.height() : geometry.channel.width());
    FillPathGradient(graphics, disc, {float(thumb.x()), float(thumb.y())}, ToArgb(White, 0, true),
                     {float(thumb.x()), float(thumb.y()) + channelLength}, ToArgb(Black, 90, true));
    StrokePath(graphics, disc, ToArgb(Black, 50, true));
    graphics.SetSmoothingMode(SmoothingModeNone);

    const float along0 = vertical ? float(box.y()) : float(box.x());
    const float length = vertical ? float(box.height()) : float(box.width());
    const float across = (vertical ? float(box.x()) : float(box.y())) + 1;
    // Computed in double so that maximum minus minimum cannot overflow int. A span of 0 skips the
    // selection, which would otherwise divide by zero.
    const double span = double(slider->maximum()) - slider->minimum();
    // Both run from the end the style keeps the minimum at.
    const bool fromEnd = geometry.minimumAtEnd;
    if (geometry.selection && span > 0) {
        // The range is scaled into the channel from the range's low end.
        const double s0 = slider->property(SelectionStartProperty).toDouble() - slider->minimum();
        const double s1 = slider->property(SelectionEndProperty).toDouble() - slider->minimum();
        // Example: range 0 to 100, selection 20 to 50, channel at 10 and 200 long. From the start,
        // the line runs from 50 for 60 pixels. From the end, it runs from 10 + 200 - 100 = 110 for
        // 60 pixels, the mirror image.
        const float start = fromEnd ? along0 + length - float(s1 / span) * length : along0 + float(s0 / span) * length;
        AlongLine(graphics, vertical, start, across, float((s1 - s0) / span) * length, ToArgb(White, 160, true));
    }
    const float thumbStart = float(vertical ? thumb.y() : thumb.x());
    const float thumbEnd = thumbStart + float(vertical ? thumb.height() : thumb.width());
    // The accent line fills from the minimum's end up to the thumb, stopping one pixel short. With
    // the channel at 10 and the thumb starting at 44.5, it is 33.5 long. From the end, it runs
    // from the thumb's far edge to one pixel before the channel end.
    if (fromEnd)
        AlongLine(graphics, vertical, thumbEnd, across, along0 + length - 1 - thumbEnd, ToArgb(accent, 200, true));
    else
        AlongLine(graphics, vertical, along0, across, thumbStart - along0 - 1, ToArgb(accent, 200, true));
    graphics.DeleteGraphics();
    PresentOutside(slider, mem, QRegion());
}

DialogTrackBarProc::DialogTrackBarProc(QSlider *slider) : QObject(slider), m_slider(slider)
{
    // The paint covers the whole slider, so Qt need not clear it first. Mouse tracking lets
    // MouseMove arrive with no button held, so hover shows.
    slider->setAttribute(Qt::WA_OpaquePaintEvent);
    slider->setMouseTracking(true);
    slider->installEventFilter(this);
}

bool DialogTrackBarProc::eventFilter(QObject *watched, QEvent *event)
{
    // The record is looked up on every event. When the slider is not in the list, or the list is
    // gone, the event passes on untouched.
    ControlSkinRecord *record = watched == m_slider ? ControlRecord(m_slider, &SkinnedWindow::trackBars) : nullptr;
    if (!record)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        PaintTrackBar(m_slider);
        // Consuming the paint keeps the style from drawing over the skin.
        return true;
    case QEvent::Move:
        // The background copied under the slider changes when it moves, so the bar is repainted.
        m_slider->update();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        // The style's hover look (handle against groove) is not drawn, so its repaints are
        // not wanted; turning Qt::WA_Hover off does not hold, as the style's polish turns it
        // back on when the dialog is shown.
        return true;
    case QEvent::MouseMove:
        if (TakeHover(m_slider, TrackBarFamily)) {
            // The bar turns hot and repaints only when TakeHover reports that it took the hover.
            record->hot = 1;
            m_slider->update();
        }
        break;
    case QEvent::Leave:
        DropHover(m_slider, record);
        m_slider->update();
        break;
    default:
        break;
    }
    // Mouse events still go on to the slider, so dragging and clicking keep working.
    return QObject::eventFilter(watched, event);
}
