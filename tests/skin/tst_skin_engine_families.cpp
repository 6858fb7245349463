#include "engine_fixture.h"
#include "families_dialog.h"

#include "skin/engine/combo_skin.h"
#include "skin/engine/header_skin.h"
#include "skin/engine/track_skin.h"
#include "skin/engine/updown_skin.h"
#include "skin/engine/skinned_window.h"
#include "skin/engine/engine_helpers.h"

#include <QAbstractButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QScrollBar>
#include <QtTest>

namespace {

// The accent colour (0x22CADD as red, green, blue) shows as blue well above red.
bool Accented(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 50;
}

bool Skinned(const QWidget *widget)
{
    return widget->property(EngineProperty::Procedure).isValid();
}

// Counts how often a view asks for its column titles.
class CountingModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            ++asked;
        return QStandardItemModel::headerData(section, orientation, role);
    }
    mutable int asked = 0;
};

// Dark pixels in each row of the box at the right end of a header item where its sort arrow
// goes (the last 16 pixels, the middle 10 rows).
QList<int> ArrowRows(QHeaderView *header, int logical)
{
    const QImage look = Look(header->viewport());
    const int right = header->sectionViewportPosition(logical) + header->sectionSize(logical);
    const int middle = header->height() / 2;
    QList<int> rows;
    for (int y = middle - 5; y < middle + 5; ++y) {
        int dark = 0;
        for (int x = right - 16; x < right - 1; ++x)
            dark += Grey(look.pixel(x, y)) < 120;
        rows << dark;
    }
    return rows;
}

}  // namespace

class SkinEngineFamiliesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartEngine()); }

    void init() { ParkPointer(); }
    void cleanup() { RemoveBoxSkinHook(); }

    void editBorderFollowsItsState_data()
    {
        QTest::addColumn<QString>("state");
        for (const char *state : {"normal", "hot", "focus"})
            QTest::newRow(state) << QString::fromLatin1(state);
    }

    // Hover: a 2-pixel accent border inside a 1-pixel margin; focus alone: a 1-pixel accent
    // border; neither: a 1-pixel grey border; the text area inside stays the edit's.
    void editBorderFollowsItsState()
    {
        QFETCH(QString, state);
        FamiliesDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Unhover(dialog);
        dialog.spin->setFocus();
        if (state == "hot")
            Hover(dialog.edit);
        else if (state == "focus")
            dialog.edit->setFocus();
        QTest::qWait(30);
        const QImage look = Look(dialog.edit);
        const int y = look.height() / 2;
        const QRgb outer = look.pixel(0, y), ring = look.pixel(1, y);
        if (state == "hot") {
            QCOMPARE(QColor(outer), QColor(Qt::white));
            QVERIFY(Accented(ring));
            QVERIFY(Accented(look.pixel(2, y)));
            QVERIFY(Accented(look.pixel(look.width() / 2, 1)));
        } else if (state == "focus") {
            QVERIFY(Accented(outer));
            QCOMPARE(QColor(ring), QColor(Qt::white));
        } else {
            QVERIFY(!Accented(outer));
            QVERIFY(qAbs(Grey(outer) - 175) < 8);  // black at alpha 80 over white
            QCOMPARE(QColor(ring), QColor(Qt::white));
        }
        QVERIFY(Skinned(dialog.edit));
    }

    // The system's scroll bar stays over the drawn frame of a text edit.
    void textEditKeepsItsScrollBar()
    {
        FamiliesDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        QScrollBar *bar = dialog.text->verticalScrollBar();
        QVERIFY(bar->isVisible());
        const QImage look = Look(dialog.text);
        const QImage own = Look(bar);
        const QPoint at = bar->mapTo(dialog.text, QPoint(0, 0));
        QCOMPARE(look.copy(QRect(at, own.size())), own);
        QVERIFY(qAbs(Grey(look.pixel(0, look.height() / 2)) - 175) < 8);
        Hover(dialog.text);
        QVERIFY(Accented(Look(dialog.text).pixel(2, look.height() / 2)));
    }

    void comboButtonWidthAndText_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("drop-down list") << false;
        QTest::newRow("drop-down") << true;
    }

    // The drop button's outline stands at x = w - U - 2 (U 17 or 18); a drop-down list shows
    // the selected item's text, drawn by the skin right after skinning.
    void comboButtonWidthAndText()
    {
        QFETCH(bool, editable);
        FamiliesDialog dialog;
        QComboBox *combo = editable ? dialog.dropDown : dialog.dropList;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        dialog.edit->setFocus();
        QTest::qWait(30);
        QCOMPARE(ComboButtonWidth(combo), editable ? 18 : 17);
        const QImage look = Look(combo);
        const int x = look.width() - ComboButtonWidth(combo) - 2, y = look.height() / 2;
        QVERIFY(Grey(look.pixel(x, y)) < 235);  // the button's outline
        QCOMPARE(QColor(look.pixel(x - 1, y)), QColor(Qt::white));
        QVERIFY(Grey(look.pixel(0, y)) < 200);  // the box's border
        if (!editable) {
            const QImage text = look.copy(2, 2, x - 4, look.height() - 4);
            int dark = 0;
            for (int row = 0; row < text.height(); ++row)
                for (int col = 0; col < text.width(); ++col)
                    dark += Grey(text.pixel(col, row)) < 120;
            QVERIFY(dark > 10);
            combo->setCurrentIndex(0);
            QVERIFY(Look(combo) != look);
        }
    }

    // A bordered list gets the grey border, a borderless one none, and a view that sorts is
    // left alone.
    void listBorders()
    {
        FamiliesDialog plain;
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        const QImage bareBefore = Look(plain.bare);
        plain.hide();
        FamiliesDialog skinned;
        QVERIFY(ShowSkinned(skinned));
        Unhover(skinned);
        skinned.edit->setFocus();
        QTest::qWait(30);
        QVERIFY(Skinned(skinned.list));
        QVERIFY(Skinned(skinned.table));
        QVERIFY(!Skinned(skinned.sorted));
        const QImage list = Look(skinned.list);
        QVERIFY(qAbs(Grey(list.pixel(0, list.height() / 2)) - 165) < 8);  // black at alpha 90
        QCOMPARE(QColor(list.pixel(1, list.height() / 2)), QColor(Qt::white));
        QCOMPARE(Look(skinned.bare), bareBefore);
        Hover(skinned.list);
        QVERIFY(Accented(Look(skinned.list).pixel(1, list.height() / 2)));
    }

    // At 0 a progress bar shows only its track; a vertical one at half fills from the bottom.
    void progressBars()
    {
        FamiliesDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        const QImage empty = Look(dialog.progress);
        for (int x = 0; x < empty.width(); ++x) {
            QVERIFY(!Accented(empty.pixel(x, empty.height() / 2)));
            QVERIFY(Grey(empty.pixel(x, empty.height() / 2)) > 60);  // no text: the skin draws none
        }
        const QImage upright = Look(dialog.upright);
        const int x = upright.width() / 2;
        QVERIFY(Accented(upright.pixel(x, upright.height() * 3 / 4)));
        QVERIFY(!Accented(upright.pixel(x, upright.height() / 4)));
        dialog.progress->setValue(100);
        QVERIFY(Accented(Look(dialog.progress).pixel(empty.width() / 2, empty.height() / 2)));
    }

    // Not hovered, the thumb is a 4-pixel dot; hovered, an 11-pixel white disc. The position
    // line in the accent runs up to the thumb.
    void trackBarDotAgainstThumb()
    {
        FamiliesDialog dialog;
        dialog.slider->setValue(50);
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        QCOMPARE(TrackBarThumb(dialog.slider, false).width(), 4.0);
        const QPoint middle = TrackBarThumb(dialog.slider, true).center().toPoint();
        QImage look = Look(dialog.slider);
        QVERIFY(Grey(look.pixel(middle + QPoint(4, 0))) < 225);
        QVERIFY(Accented(look.pixel(middle.x() - 10, int(TrackBarThumb(dialog.slider, false).top()))));
        Hover(dialog.slider);
        look = Look(dialog.slider);
        QVERIFY(Grey(look.pixel(middle + QPoint(3, 0))) > 225);
        QVERIFY(Grey(look.pixel(middle + QPoint(-3, 0))) > 225);
    }

    // The position line in the accent runs from the end the bar keeps its minimum at up to
    // the thumb, and the selection is measured from that end too, whatever the bar's direction.
    void trackBarLineRunsFromTheMinimumsEnd_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<bool>("minimumAtEnd");  // at the right or the bottom
        QTest::newRow("horizontal") << Qt::Horizontal << false << false;
        QTest::newRow("horizontal, inverted") << Qt::Horizontal << true << true;
        QTest::newRow("vertical") << Qt::Vertical << false << true;
        QTest::newRow("vertical, inverted") << Qt::Vertical << true << false;
    }

    void trackBarLineRunsFromTheMinimumsEnd()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(bool, inverted);
        QFETCH(bool, minimumAtEnd);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *slider = new QSlider(orientation, &dialog);
        slider->setRange(0, 100);
        slider->setValue(10);
        slider->setInvertedAppearance(inverted);
        slider->setProperty(SelectionStartProperty, 60);
        slider->setProperty(SelectionEndProperty, 100);
        if (orientation == Qt::Vertical)
            slider->setFixedHeight(180);
        else
            slider->setFixedWidth(180);
        layout->addWidget(slider);
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        const bool vertical = orientation == Qt::Vertical;
        const QRectF thumb = TrackBarThumb(slider, false);
        const double thumbStart = vertical ? thumb.top() : thumb.left();
        const double thumbEnd = vertical ? thumb.bottom() : thumb.right();
        const QImage look = Look(slider);
        int before = 0, after = 0;  // accent pixels before and after the thumb along the bar
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x) {
                const int along = vertical ? y : x;
                if (!Accented(look.pixel(x, y)))
                    continue;
                if (along < thumbStart)
                    ++before;
                else if (along > thumbEnd)
                    ++after;
            }
        QVERIFY2(minimumAtEnd ? after > 5 && before == 0 : before > 5 && after == 0,
                 qPrintable(QStringLiteral("before the thumb %1, after it %2").arg(before).arg(after)));
        // The selection (60 to 100) lights the line in the far part of the bar from the minimum.
        const int line = int(vertical ? thumb.left() : thumb.top()) + 1;
        const int length = vertical ? look.height() : look.width();
        const auto lineGrey = [&](double share) {
            const int along = int(length * share);
            return Grey(vertical ? look.pixel(line, along) : look.pixel(along, line));
        };
        const int nearEnd = lineGrey(0.8), nearStart = lineGrey(0.3);
        QVERIFY2(minimumAtEnd ? nearStart > nearEnd + 40 : nearEnd > nearStart + 40,
                 qPrintable(QStringLiteral("at 30 %: %1, at 80 %: %2").arg(nearStart).arg(nearEnd)));
    }

    // A header looks only at the items in view: a repaint asks the model for their titles
    // alone, and the hit test finds the item under the mouse wherever the view is scrolled.
    void headerPaintsAndHitsOnlyTheItemsInView()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        CountingModel model(1, 1000);
        auto *table = new QTableView(&dialog);
        table->setModel(&model);
        table->setFixedSize(400, 90);
        layout->addWidget(table);
        QVERIFY(ShowSkinned(dialog));
        QHeaderView *header = table->horizontalHeader();
        QVERIFY(Skinned(header));
        table->scrollTo(model.index(0, 500));
        QTest::qWait(30);
        const int shown = header->visualIndexAt(header->viewport()->width() / 2);
        QVERIFY(shown > 400);
        model.asked = 0;
        header->viewport()->repaint();
        QVERIFY2(model.asked > 0 && model.asked <= 10, qPrintable(QString::number(model.asked)));
        const QPoint middle(header->sectionViewportPosition(shown) + header->sectionSize(shown) / 2, 4);
        QCOMPARE(HeaderHitItem(header, middle), shown + 1);
        QCOMPARE(HeaderHitItem(header, QPoint(header->sectionViewportPosition(shown) + 2, 4)), 0);
    }

    // A sorting view's header shows the arrow of its order at the sorted item's right end:
    // pointing down while ascending, up while descending; the other items show none.
    void headerShowsTheSortArrow()
    {
        FamiliesDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        QHeaderView *header = dialog.sorted->header();
        QVERIFY(Skinned(header));
        const auto widestAt = [](const QList<int> &rows) {
            return int(std::max_element(rows.cbegin(), rows.cend()) - rows.cbegin());
        };
        const auto inked = [](const QList<int> &rows) {
            return std::count_if(rows.cbegin(), rows.cend(), [](int dark) { return dark > 0; });
        };
        dialog.sorted->sortByColumn(0, Qt::AscendingOrder);
        QTest::qWait(30);
        const QList<int> ascending = ArrowRows(header, 0);
        QVERIFY2(inked(ascending) >= 3, qPrintable(QString::number(inked(ascending))));
        QCOMPARE(inked(ArrowRows(header, 1)), 0);
        dialog.sorted->sortByColumn(0, Qt::DescendingOrder);
        QTest::qWait(30);
        const QList<int> descending = ArrowRows(header, 0);
        QVERIFY(inked(descending) >= 3);
        QVERIFY(widestAt(ascending) < widestAt(descending));
    }

    // Only the half under the mouse is lit; pressing inverts its gradient (accent on top).
    void upDownLightsTheHalfUnderTheMouse()
    {
        FamiliesDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        QSpinBox *spin = dialog.spin;
        const QRect area = UpDownRect(spin);
        QVERIFY(!area.isEmpty());
        const QPoint upper = area.topLeft() + QPoint(area.width() / 2, area.height() / 4);
        const QPoint lower = area.topLeft() + QPoint(area.width() / 2, area.height() * 3 / 4);
        const auto blueness = [&](const QPoint &at) {
            const QRgb pixel = Look(spin).pixel(at);
            return qBlue(pixel) - qRed(pixel);
        };
        const QPoint upperTop(area.left() + 3, area.top() + 2), lowerTop(area.left() + 3, area.top() + area.height() / 2 + 2);
        const int upperCold = blueness(upperTop), lowerCold = blueness(lowerTop);
        QWindow *window = dialog.windowHandle();
        QTest::mouseMove(window, spin->mapTo(&dialog, lower));
        QTest::qWait(30);
        const QPoint lowerEdge(area.left(), area.top() + area.height() * 3 / 4);
        const QPoint upperEdge(area.left(), area.top() + area.height() / 4);
        QVERIFY(Accented(Look(spin).pixel(lowerEdge)));  // the accent outline of the lit half
        QVERIFY(!Accented(Look(spin).pixel(upperEdge)));
        QCOMPARE(blueness(upperTop), upperCold);
        QTest::mouseMove(window, spin->mapTo(&dialog, upper));
        QTest::qWait(30);
        QVERIFY(Accented(Look(spin).pixel(upperEdge)));
        QVERIFY(!Accented(Look(spin).pixel(lowerEdge)));
        QCOMPARE(blueness(lowerTop), lowerCold);
        const int litTop = blueness(upperTop);
        QTest::mousePress(window, Qt::LeftButton, {}, spin->mapTo(&dialog, upper));
        QTest::qWait(30);
        QVERIFY(blueness(upperTop) > litTop + 20);  // accent at the top while pressed
        QTest::mouseRelease(window, Qt::LeftButton, {}, spin->mapTo(&dialog, upper));
    }

    // The 5 pixels at each edge of a header item belong to no item.
    void headerEdgesHitNoItem_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("item");
        QTest::newRow("4 past the left edge") << 4 << 0;
        QTest::newRow("5 past the left edge") << 5 << 1;
        QTest::newRow("5 before the right edge") << -5 << 1;
        QTest::newRow("4 before the right edge") << -4 << 0;
    }

    void headerEdgesHitNoItem()
    {
        QFETCH(int, offset);
        QFETCH(int, item);
        FamiliesDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        QHeaderView *header = dialog.table->horizontalHeader();
        QVERIFY(Skinned(header));
        const int left = header->sectionViewportPosition(0), right = left + header->sectionSize(0);
        const int x = offset > 0 ? left + offset : right + offset;
        QCOMPARE(HeaderHitItem(header, QPoint(x, header->height() / 2)), item);
    }

    // The last column's item runs on to the view's right edge, ending in its separator;
    // hovering an item fills it again.
    void lastHeaderItemStretches()
    {
        FamiliesDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        QHeaderView *header = dialog.table->horizontalHeader();
        const int lastRight = header->sectionViewportPosition(1) + header->sectionSize(1);
        const int edge = header->viewport()->width();
        QVERIFY(lastRight + 6 < edge);
        const QImage look = Look(header->viewport());
        QCOMPARE(QColor(look.pixel(edge - 3, 2)), QColor(look.pixel(lastRight - 3, 2)));
        QVERIFY(Grey(look.pixel(edge - 1, 2)) < Grey(look.pixel(edge - 3, 2)));
        const QRgb cold = look.pixel(3, 2);
        QTest::mouseMove(dialog.windowHandle(), header->viewport()->mapTo(&dialog, QPoint(header->sectionSize(0) / 2, 4)));
        QTest::qWait(30);
        QVERIFY(Look(header->viewport()).pixel(3, 2) != cold);
    }

    // A toolbar shows the dialog's grey under the white wash (alpha 160) in place of its panel;
    // one holding controls gets them skinned, an empty one only its own paint.
    void toolbarsWashTheirBackgroundAndSkinTheirControls()
    {
        FamiliesDialog dialog;
        QVERIFY(ShowSkinned(dialog));
        Unhover(dialog);
        dialog.spin->setFocus();
        QTest::qWait(30);
        for (QToolBar *toolbar : {dialog.emptyBar, dialog.fullBar}) {
            QVERIFY(toolbar->property(EngineProperty::ContainerIndex).isValid());
            const QImage look = Look(toolbar);
            QVERIFY(qAbs(Grey(look.pixel(look.width() - 3, 1)) - 197) < 6);
        }
        QVERIFY(Skinned(dialog.barEdit));
        const QImage edit = Look(dialog.barEdit);
        QVERIFY(qAbs(Grey(edit.pixel(0, edit.height() / 2)) - 175) < 8);
        Hover(dialog.barEdit);
        QVERIFY(Accented(Look(dialog.barEdit).pixel(1, edit.height() / 2)));
    }

    // The program's message boxes hold none of these families: nothing of them is skinned.
    void messageBoxHoldsNoneOfTheseFamilies()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("温馨提示"), QStringLiteral("您确定要退出青岚播放器？"),
                        QMessageBox::Yes | QMessageBox::No);
        QVERIFY(ShowSkinned(box));
        const SkinnedWindow *record = SkinnedWindowAt(FindSkinnedWindow(&box));
        QVERIFY(record);
        for (const QList<ControlSkinRecord> *controls : const_cast<SkinnedWindow *>(record)->ControlLists())
            QVERIFY(controls->isEmpty());
        QVERIFY(record->toolbars.isEmpty());
        for (QWidget *child : box.findChildren<QWidget *>())
            if (Skinned(child))
                QVERIFY2(qobject_cast<QAbstractButton *>(child) || qobject_cast<QLabel *>(child),
                         child->metaObject()->className());
    }
};

QTEST_MAIN(SkinEngineFamiliesTest)
#include "tst_skin_engine_families.moc"
