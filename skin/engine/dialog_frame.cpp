#include "skin/engine/dialog_frame.h"

#include "skin/engine/header_skin.h"
#include "skin/engine/list_skin.h"
#include "skin/engine/progress_skin.h"
#include "skin/engine/toolbar_skin.h"
#include "skin/engine/track_skin.h"
#include "skin/engine/updown_skin.h"
#include "skin/engine/dialog_buttons.h"
#include "skin/engine/dialog_statics.h"
#include "skin/engine/edit_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/frame_paint.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skinned_window.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QVariant>
#include <QWindow>

namespace {

// The window's shape: its rectangle with corner ellipses of 5 x 5.
QRegion RoundedWindowRegion(int w, int h)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, w, h), 2.5, 2.5);
    return QRegion(shape.toFillPolygon().toPolygon(), Qt::WindingFill);
}

QByteArray CloseGlyph()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(":/assets/skin/close_glyph.png"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

void MakeFrameless(QDialog *dialog)
{
    const Qt::WindowFlags flags = dialog->windowFlags() | Qt::FramelessWindowHint;
    if (!dialog->windowHandle()) {
        dialog->setWindowFlags(flags);
        return;
    }
    // The native window exists but is not mapped yet: it is told, not made again.
    dialog->overrideWindowFlags(flags);
    dialog->windowHandle()->setFlags(flags);
}

QRect TitleButtonRect(const TitleButton &button)
{
    return QRectF(button.rect.X, button.rect.Y, button.rect.Width, button.rect.Height).toAlignedRect();
}

void SetOpacity(QDialog *dialog, int alpha)
{
    dialog->setWindowOpacity(alpha / 255.0);
    // A window on screen is told at once, not when some later request happens to go out; one
    // not yet mapped needs no round trip: its opacity goes out ahead of its map request.
    const QWindow *handle = dialog->windowHandle();
    if (handle && handle->isExposed())
        QGuiApplication::sync();
}

}  // namespace

void BoxSkinHookProc(QDialog &dialog)
{
    if (dialog.isWindow() && !dialog.property(EngineProperty::Procedure).isValid())
        SkinDialog(&dialog);
}

void SkinDialog(QDialog *dialog)
{
    if (!dialog || !SkinEngine::SkinnedWindowList || FindSkinnedWindow(dialog) > 0)
        return;
    dialog->setMask(RoundedWindowRegion(dialog->width(), dialog->height()));

    auto *record = new SkinnedWindow;
    record->window = dialog;
    record->key = dialog;
    if (record->closeButton)
        record->titleButtons.append(TitleButton{CloseGlyph(), {}});

    MakeFrameless(dialog);
    SetOpacity(dialog, 0);
    // The caption is drawn inside the window now: the content moves below it.
    if (QLayout *layout = dialog->layout()) {
        QMargins margins = layout->contentsMargins();
        margins.setTop(margins.top() + record->captionHeight);
        layout->setContentsMargins(margins);
    }
    dialog->setMouseTracking(true);

    SkinEngine::SkinnedWindowList->append(record);
    const int n = int(SkinEngine::SkinnedWindowList->size());
    LayoutTitleButtons(n);

    SkinPushButtons(n, dialog);
    SkinCheckButtons(n, dialog);
    SkinEditsAndCombos(n, dialog);
    SkinTrackBars(n, dialog);
    SkinProgressBars(n, dialog);
    SkinListControls(n, dialog);
    SkinUpDowns(n, dialog);
    SkinHeaders(n, dialog);
    SkinStatics(n, dialog);
    SkinToolbarContainers(n, dialog);

    record->procedure = new DialogFrameProc(dialog);
    dialog->setProperty(EngineProperty::Procedure, QVariant::fromValue(record->procedure));
    dialog->setProperty(EngineProperty::ListIndex, n);
    QObject::connect(dialog, &QObject::destroyed, [dialog] { ReleaseSkinnedWindow(dialog); });
}

void LayoutTitleButtons(int n)
{
    SkinnedWindow *record = SkinnedWindowAt(n);
    if (!record || !record->window)
        return;
    const int w = record->window->width();  // frameless: the window is all client
    record->buttonAreaLeft = w - 36;
    for (TitleButton &button : record->titleButtons)
        button.rect = {float(w - 36), 0, 36, 22};
}

int FrameHitTest(const QDialog *dialog, QPoint global)
{
    const SkinnedWindow *record = SkinnedWindowAt(FindSkinnedWindow(dialog));
    if (!record)
        return HitClient;
    // Where the window system has the window now, as the mouse positions are given.
    const QRect window(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
    const int left = window.left(), top = window.top(), right = window.left() + window.width();
    const int x = global.x(), y = global.y();
    if (left + record->buttonAreaLeft < x && x < right - 5 && top + 3 < y && y <= top + 20)
        return HitClose;
    return y <= top + 25 ? HitCaption : HitClient;
}

void ReleaseSkinnedWindow(const QObject *dialog)
{
    QList<SkinnedWindow *> *list = SkinEngine::SkinnedWindowList;
    if (!list)
        return;
    const int n = FindSkinnedWindow(static_cast<const QWidget *>(dialog));
    if (n < 1)
        return;
    delete list->takeAt(n - 1);
    for (int j = 1; j <= list->size(); ++j) {
        SkinnedWindow *record = list->at(j - 1);
        if (record->window)
            record->window->setProperty(EngineProperty::ListIndex, j);
        for (const ButtonSkinRecord &button : record->buttons)
            if (button.window)
                button.window->setProperty(EngineProperty::DialogIndex, j);
        for (const StaticSkinRecord &label : record->statics)
            if (label.window)
                label.window->setProperty(EngineProperty::DialogIndex, j);
        for (const QList<ControlSkinRecord> *controls : record->ControlLists())
            for (const ControlSkinRecord &control : *controls)
                if (control.window)
                    control.window->setProperty(EngineProperty::DialogIndex, j);
        for (const ControlSkinRecord &toolbar : record->toolbars)
            if (toolbar.window)
                toolbar.window->setProperty(EngineProperty::ContainerDialogIndex, j);
    }
}

DialogFrameProc::DialogFrameProc(QDialog *dialog) : QObject(dialog), m_dialog(dialog)
{
    connect(&m_fade, &QTimer::timeout, this, &DialogFrameProc::FadeStep);
    dialog->installEventFilter(this);
}

void DialogFrameProc::StartFade(std::vector<int> steps, int interval)
{
    m_steps = std::move(steps);
    m_fade.start(interval);
}

void DialogFrameProc::FadeStep()
{
    if (m_steps.empty()) {
        m_fade.stop();
        return;
    }
    SetOpacity(m_dialog, m_steps.front());
    m_steps.erase(m_steps.begin());
    if (m_steps.empty()) {
        m_fade.stop();
        m_fadeInDone = true;
    }
}

bool DialogFrameProc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_dialog)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        return Paint(m_dialog, static_cast<QPaintEvent *>(event));
    case QEvent::Resize: {
        const QSize size = m_dialog->size();
        m_dialog->setMask(RoundedWindowRegion(size.width(), size.height()));
        LayoutTitleButtons(FindSkinnedWindow(m_dialog));
        break;
    }
    case QEvent::WindowActivate:
        // Regaining the focus dips the box's opacity and brings it back to where it was
        // shown; before its fade-in is over there is nothing to dip.
        if (m_fadeInDone && !m_fade.isActive())
            StartFade({205, 155, 105, 55, 250}, 30);
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return Mouse(m_dialog, static_cast<QMouseEvent *>(event));
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool DialogFrameProc::Paint(QDialog *dialog, QPaintEvent *event)
{
    SkinnedWindow *record = SkinnedWindowAt(FindSkinnedWindow(dialog));
    if (!record)
        return false;
    // A hover redraw of the close button asks for its rectangle only: the back buffer has it.
    const bool titleOnly = record->titleOnlyPaint && record->backBuffer.size() == dialog->size()
                           && !record->titleButtons.isEmpty()
                           && TitleButtonRect(record->titleButtons.front()).contains(event->rect());
    record->titleOnlyPaint = false;
    if (!titleOnly && !BackBufferCurrent(dialog))
        PaintFrame(dialog);
    QPainter painter(dialog);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), record->backBuffer, event->rect());
    painter.end();
    // Every dialog fades in at its own first paint.
    if (!m_fadeInStarted) {
        m_fadeInStarted = true;
        StartFade({50, 100, 150, 200, 250}, 40);
    }
    return true;
}

bool DialogFrameProc::Mouse(QDialog *dialog, QMouseEvent *event)
{
    const int n = FindSkinnedWindow(dialog);
    SkinnedWindow *record = SkinnedWindowAt(n);
    if (!record)
        return false;
    const QPoint global = event->globalPosition().toPoint();
    // Hit-tested where the event is in the window: until the window manager reports where it
    // put a new box, the toolkit's idea of the box's place on the screen may still be wrong.
    const int hit = FrameHitTest(dialog, dialog->mapToGlobal(event->position().toPoint()));
    switch (event->type()) {
    case QEvent::MouseMove:
        if (record->manualDrag && (event->buttons() & Qt::LeftButton)) {
            dialog->move(record->dragRect.topLeft() + global - record->dragPress);
            return true;
        }
        if (hit == HitClose) {
            if (!record->closeHot)
                DrawTitleButton(n, 0, nullptr, true);
            record->closeHot = 1;
            return true;
        }
        if (record->closeHot) {
            DrawTitleButton(n, 0, nullptr, false);
            record->closeHot = 0;
        }
        return hit == HitCaption;
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton || hit == HitClient)
            return false;
        if (hit == HitCaption) {
            record->dragRect = dialog->geometry();
            record->dragPress = global;
            record->dragging = 1;
            // The window manager moves the window; without one the caption follows the mouse.
            QWindow *handle = dialog->windowHandle();
            record->manualDrag = !(handle && handle->startSystemMove());
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (event->button() != Qt::LeftButton)
            return false;
        record->dragging = 0;
        record->manualDrag = 0;
        if (hit == HitClose) {
            dialog->close();
            return true;
        }
        return hit == HitCaption;
    default:  // a double click on the caption or the close button does nothing more
        return hit != HitClient;
    }
}
