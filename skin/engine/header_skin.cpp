/*
 * Gives the column headers of a dialog their drawn look and hover and press feedback. SkinHeaders
 * finds each header, directly or inside a table or tree view, and registers it with a
 * DialogHeaderProc and the font to draw with. The filter swaps the viewport's paint for
 * PaintHeaderItems. Mouse events update the record's hot, hotItem, drawnItem, buttonDown and
 * pressedItem fields and ask for a repaint, and the painter reads those fields on the next paint.
 * Items are numbered 1-based in the order shown, with 0 meaning none.
 */
#include "skin/engine/header_skin.h"

#include "gfx/gfx_bitmap.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_graphics.h"
#include "gfx/gfx_linear_brush.h"
#include "gfx/gfx_pen.h"
#include "gfx/gfx_solid_brush.h"
#include "gfx/gfx_string_format.h"
#include "skin/engine/control_skin.h"
#include "skin/engine/engine_helpers.h"
#include "skin/engine/skin_engine.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <utility>

namespace {

QObject *MakeHeaderProc(QWidget *header)
{
    // The cast relies on SkinHeaders handing AppendControl only widgets that ColumnHeader returned
    // as a QHeaderView.
    return new DialogHeaderProc(static_cast<QHeaderView *>(header));
}

bool IsHeaderOrView(const QWidget *widget)
{
    // Views pass the filter as well as bare headers, so that ColumnHeader can reach the header a
    // view holds.
    return qobject_cast<const QHeaderView *>(widget) || qobject_cast<const QTableView *>(widget)
           || qobject_cast<const QTreeView *>(widget);
}

QHeaderView *ColumnHeader(QWidget *widget)
{
    if (auto *header = qobject_cast<QHeaderView *>(widget))
        return header;
    // Only a table's horizontal header is taken, so its vertical row header keeps its own look.
    if (auto *table = qobject_cast<QTableView *>(widget))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(widget))
        return tree->header();
    // Any other widget gives null, and SkinHeaders skips it.
    return nullptr;
}

int ItemCount(const QHeaderView *header)
{
    return header->count();
}

// The header's length along its items, in viewport pixels.
int ViewLength(const QHeaderView *header)
{
    // The viewport is measured because visualIndexAt and sectionViewportPosition work in viewport
    // positions.
    const QWidget *viewport = header->viewport();
    return header->orientation() == Qt::Horizontal ? viewport->width() : viewport->height();
}

// The 1-based items (in the order shown) that reach into the viewport: first and last, or
// first > last when none does.
std::pair<int, int> ItemsInView(const QHeaderView *header)
{
    const int count = ItemCount(header);
    // {1, 0} makes the painting loop run zero times for an empty or collapsed header.
    if (count == 0 || ViewLength(header) <= 0)
        return {1, 0};
    const int first = header->visualIndexAt(0);
    const int last = header->visualIndexAt(ViewLength(header) - 1);
    // visualIndexAt gives -1 past the items, so short items become 1..count. For example, five
    // items taking 300 pixels of a 400-pixel viewport: visualIndexAt(399) is -1, so last is 5.
    return {first < 0 ? 1 : first + 1, last < 0 ? count : last + 1};
}

// The sort arrow of the item of logical index, as the view's own style shows it (ascending
// points down); null when the item shows none.
const GfxBitmap *SortArrow(const QHeaderView *header, int logical)
{
    // Only the sorted section carries an arrow, and only while the header shows the indicator.
    if (!header->isSortIndicatorShown() || header->sortIndicatorSection() != logical)
        return nullptr;
    const GfxBitmap &arrow = SkinPicture(header->sortIndicatorOrder() == Qt::AscendingOrder
                                             ? QStringLiteral(":/assets/skin/drop_arrow.png")
                                             : QStringLiteral(":/assets/skin/up_arrow.png"));
    // A picture holding no native image counts as no arrow, so no room is reserved for it.
    return arrow.Native() ? &arrow : nullptr;
}

// Item i (1-based, in the order shown) in header coordinates, along the header.
QRect ItemRect(const QHeaderView *header, int i)
{
    // Position and size are stored per logical section, so the shown position is turned into a
    // logical index first.
    const int logical = header->logicalIndex(i - 1);
    const int start = header->sectionViewportPosition(logical), size = header->sectionSize(logical);
    return header->orientation() == Qt::Horizontal ? QRect(start, 0, size, header->height())
                                                   : QRect(0, start, header->width(), size);
}

}  // namespace

void SkinHeaders(int n, QWidget *parent)
{
    if (!SkinEngine::SkinControlsEnabled)
        return;
    for (QWidget *widget : OwnControls(parent, IsHeaderOrView)) {
        QHeaderView *header = ColumnHeader(widget);
        // A view whose header is hidden is skipped, but a hidden header found on its own is still
        // registered.
        if (!header || (header->isHidden() && widget != header))
            continue;
        if (ControlSkinRecord *record = AppendControl(n, header, &SkinnedWindow::headers, MakeHeaderProc)) {
            const ControlFont font = ControlFontInfo(header);
            // When the control reports no face or size, the fixed default face and 12 pixels are
            // used.
            record->face = font.face.isEmpty() ? QStringLiteral("宋体") : font.face;
            record->size = font.size > 0 ? font.size : 12;
            record->style = font.style;
        }
    }
}

int HeaderHitItem(const QHeaderView *header, QPoint at)
{
    const bool horizontal = header->orientation() == Qt::Horizontal;
    const int along = horizontal ? at.x() : at.y();
    const int shown = header->visualIndexAt(along);
    if (shown < 0)
        return 0;
    const QRect item = ItemRect(header, shown + 1);
    const int start = horizontal ? item.left() : item.top();
    const int end = start + (horizontal ? item.width() : item.height());
    // Both ends give up 5 pixels. For an item spanning 100 to 180, positions 105 to 175 return the
    // item, while 104 or 176 return 0.
    return start + 5 <= along && along <= end - 5 ? shown + 1 : 0;
}

void PaintHeaderItems(QHeaderView *header)
{
    const ControlSkinRecord *record = ControlRecord(header, &SkinnedWindow::headers);
    if (!record)
        return;
    const std::uint32_t accent = SkinEngine::AccentColor;
    const bool buttons = header->sectionsClickable();
    const int count = ItemCount(header);
    // The style's header margin pads the text and icon from the item's edges and spaces the sort
    // arrow.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const bool horizontal = header->orientation() == Qt::Horizontal;
    const bool ofView = qobject_cast<QAbstractItemView *>(header->parentWidget());
    QPainter target(header->viewport());
    // Source mode makes each item image replace the viewport pixels instead of blending over
    // whatever was there.
    target.setCompositionMode(QPainter::CompositionMode_Source);
    GfxFont font;
    font.CreateFont(EngineFace(record->face), float(record->size), record->style, UnitPixel);
    const QFontMetrics metrics(header->font());
    // Only the items reaching the viewport are drawn, so a long header costs no more than its
    // visible part.
    const auto [first, last] = ItemsInView(header);
    for (int i = first; i <= last; ++i) {
        QRect item = ItemRect(header, i);
        if (item.isEmpty())
            continue;
        // A view's last item reaches the view's edge.
        if (i == count && ofView) {
            // Only the last shown item of a header inside a view is widened, so the drawn band
            // covers the viewport's whole length.
            if (horizontal && item.right() < header->viewport()->width() - 1)
                item.setRight(header->viewport()->width() - 1);
            else if (!horizontal && item.bottom() < header->viewport()->height() - 1)
                item.setBottom(header->viewport()->height() - 1);
        }
        const int logical = header->logicalIndex(i - 1);
        const QAbstractItemModel *model = header->model();
        // Without a model the item gets empty text, no icon and the header's default alignment.
        const QString text = model ? model->headerData(logical, header->orientation()).toString() : QString();
        const QVariant decoration = model ? model->headerData(logical, header->orientation(), Qt::DecorationRole) : QVariant();
        const QIcon icon = decoration.value<QIcon>();
        const QVariant aligned = model ? model->headerData(logical, header->orientation(), Qt::TextAlignmentRole) : QVariant();
        const int alignment = aligned.isValid() ? aligned.toInt() : int(header->defaultAlignment());
        const int iw = item.width(), ih = item.height();
        const int iconSize = icon.isNull() ? 0 : header->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header);
        const GfxBitmap *arrow = SortArrow(header, logical);
        // The arrow sits at the item's right end; the text keeps clear of it.
        const int arrowWidth = arrow ? int(arrow->GetImageWidth()) + margin : 0;
        const int textRoom = iw - arrowWidth;

        // Each item is drawn into its own image with its top-left at 0,0, then placed at the
        // item's position.
        QImage *mem = BackgroundUnder(header->viewport(), item);
        GfxGraphics graphics;
        graphics.CreateFromHDC(mem);
        FillRect(graphics, ToArgb(White, 255, false), 0, 0, float(iw), float(ih));
        const GfxRectF whole{0, 0, float(iw), float(ih)};
        // Clickable items get a light-to-accent gloss; items that are not clickable get a fainter
        // accent wash.
        if (buttons)
            FillRectGradient(graphics, whole, {0, 0}, ToArgb(White, 80, true), {0, float(ih)}, ToArgb(accent, 120, true));
        else
            FillRectGradient(graphics, whole, {0, 0}, ToArgb(accent, 60, true), {0, float(ih)}, ToArgb(accent, 10, true));
        // The hover and pressed fills go on top of the base gloss, and both can show when the
        // pressed item is still hovered.
        if (buttons && record->hot && record->hotItem == i)
            FillRectGradient(graphics, whole, {0, 0}, ToArgb(accent, 60, true), {0, float(ih)}, ToArgb(Black, 30, true));
        if (buttons && record->buttonDown && record->pressedItem == i)
            FillRectGradient(graphics, whole, {0, 0}, ToArgb(Black, 30, true), {0, float(ih)}, ToArgb(White, 120, true));
        GfxLinearBrush fade;
        fade.CreateLineBrush({0, 0}, {0, float(ih)}, ToArgb(Black, 60, true), ToArgb(White, 50, true));
        GfxPen separator;
        separator.CreatePen2(fade, 1);
        // The separator is the item's last pixel column, so adjacent items each end with their own
        // line.
        graphics.DrawLine(separator, float(iw - 1), 0, float(iw - 1), float(ih));

        if (arrow) {
            const float aw = float(arrow->GetImageWidth()), ah = float(arrow->GetImageHeight());
            graphics.DrawImageRect(*arrow, float(iw - arrowWidth), (float(ih) - ah) / 2, aw, ah);
        }

        const int textWidth = metrics.horizontalAdvance(text);
        // Crowded text falls back to the left margin and relies on ellipsis trimming. For example,
        // with a margin of 4, no icon, a textRoom of 100 and text 60 wide, centring gives x = (100
        // - 0 - 4 - 60) / 2 = 18.
        const bool crowded = iconSize + margin + textWidth >= textRoom;
        int x = margin;
        if (alignment & Qt::AlignRight)
            x = crowded ? margin : textRoom - iconSize - textWidth;
        else if (alignment & Qt::AlignHCenter)
            x = crowded ? margin : (textRoom - iconSize - margin - textWidth) / 2;
        // The Gfx context is released before the QPainter paints the icon into the same image, and
        // a new context is made afterwards, so the two never hold the image at once.
        graphics.DeleteGraphics();
        if (iconSize > 0) {
            QPainter painter(mem);
            icon.paint(&painter, QRect(x, (ih - iconSize) / 2, iconSize, iconSize));
        }
        graphics.CreateFromHDC(mem);
        GfxSolidBrush ink;
        ink.CreateSolidFill(ToArgb(Black, 255, false));
        GfxStringFormat format;
        format.CreateStringFormat();
        format.SetStringFormatTrimming(StringTrimmingEllipsisCharacter);
        format.SetStringFormatLineAlign(StringAlignmentCenter);
        // The text box starts after the icon and keeps a margin on both sides, ending before the
        // arrow's reserved width.
        graphics.DrawString(text, -1, font, {float(x + iconSize), 0, float(textRoom - iconSize - 2 * margin), float(ih)},
                            &format, ink);
        graphics.DeleteGraphics();
        target.drawImage(item.topLeft(), *mem);
        // The image is copied to the viewport before it is released.
        ReleaseBackground(mem);
    }
}

DialogHeaderProc::DialogHeaderProc(QHeaderView *header) : QObject(header), m_header(header)
{
    // Both the header and its viewport are filtered: paint and mouse events come from the
    // viewport, and Leave comes from the header.
    header->installEventFilter(this);
    header->viewport()->installEventFilter(this);
    // Tracking is turned on so moves arrive with no button held, which hover needs.
    header->viewport()->setMouseTracking(true);
    header->setMouseTracking(true);
}

bool DialogHeaderProc::eventFilter(QObject *watched, QEvent *event)
{
    ControlSkinRecord *record = ControlRecord(m_header, &SkinnedWindow::headers);
    // A header with no record is passed through untouched.
    if (!record)
        return QObject::eventFilter(watched, event);
    QWidget *viewport = m_header->viewport();
    switch (event->type()) {
    case QEvent::Paint:
        if (watched != viewport)
            break;
        PaintHeaderItems(m_header);
        // Returning true stops QHeaderView's own painting, so it cannot draw over the skinned
        // items.
        return true;
    case QEvent::MouseMove: {
        if (watched != viewport)
            break;
        TakeHover(m_header, HeaderFamily);
        const int item = HeaderHitItem(m_header, static_cast<QMouseEvent *>(event)->position().toPoint());
        record->hot = 1;
        record->hotItem = item;
        // A repaint happens only on entering a different item while no button is down, not on
        // every move within one item.
        if (item >= 1 && item != record->drawnItem && !record->buttonDown) {
            record->drawnItem = item;
            viewport->update();
        } else if (item == 0 && record->drawnItem != 0) {
            // Off every item: repainted once, when an item was drawn hot.
            record->drawnItem = 0;
            // hot is cleared only here. Moving into an edge zone without a drawn item keeps hot at
            // 1 but hotItem at 0, so nothing is drawn hot.
            record->hot = 0;
            viewport->update();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched != viewport)
            break;
        record->buttonDown = 1;
        // A press in an edge zone or off the items marks no item pressed, but still repaints.
        if (record->hotItem >= 1)
            record->pressedItem = record->hotItem;
        viewport->update();
        break;
    case QEvent::MouseButtonRelease:
        if (watched != viewport)
            break;
        record->buttonDown = 0;
        record->pressedItem = 0;
        viewport->update();
        break;
    case QEvent::Leave:
        if (watched != m_header)
            break;
        // The drawn and hot item are reset so no item stays highlighted after the pointer leaves
        // the header.
        DropHover(m_header, record);
        record->drawnItem = record->hotItem = 0;
        viewport->update();
        break;
    default:
        break;
    }
    // Every event except the viewport paint continues to the header, so sorting, resizing and
    // clicks still work.
    return QObject::eventFilter(watched, event);
}
