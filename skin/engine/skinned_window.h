#pragma once
// The records the engine keeps for a skinned dialog and its skinned controls, and the
// property keys it leaves on them.

#include "gfx/gfx_values.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <array>

class QAbstractButton;
class QDialog;
class QLabel;
class QWidget;

namespace EngineProperty {
// The skin's procedure (a QObject *) on the dialog and on every skinned control; on a
// dialog it also marks it as skinned, so the hook passes it by.
inline constexpr char Procedure[] = "Hw_hProc";
// On the dialog: its index in SkinnedWindowList; on a control: its index in its kind's list.
inline constexpr char ListIndex[] = "Hw_lbID";
// On a control: the index of its dialog in SkinnedWindowList.
inline constexpr char DialogIndex[] = "Hw_FuID";
// On a control: its text colour, 0x00BBGGRR; absent means black.
inline constexpr char TextColor[] = "Kj_Ztys";
// On a toolbar container: its index in the container list, its dialog's index, its procedure.
inline constexpr char ContainerIndex[] = "Kj_lbID";
inline constexpr char ContainerDialogIndex[] = "Kj_FuID";
inline constexpr char ContainerProcedure[] = "Kj_hProc";
}  // namespace EngineProperty

// A button drawn in the caption: its PNG glyph and its place in window coordinates.
struct TitleButton {
    QByteArray glyph;
    GfxRectF rect;
};

enum ButtonKind { PushButtonKind = 0, RadioButtonKind = 4, CheckBoxKind = 5 };

struct ButtonSkinRecord {
    QPointer<QAbstractButton> window;
    QObject *procedure = nullptr;
    int kind = PushButtonKind;
    int focused = 0;
    QString face;
    int size = 12;
    int style = 0;
};

enum StaticKind { TextStatic = 1, BitmapStatic = 2, IconStatic = 3 };
enum StaticAlignment { TopLeftImage = 0, BottomRightImage = 1, CentredImage = 2, StretchedImage = 3 };

struct StaticSkinRecord {
    QPointer<QLabel> window;
    QObject *procedure = nullptr;
    int alignment = TopLeftImage;
    int kind = TextStatic;
    QString face;
    int size = 12;
    int style = 0;
};

// An edit, combo box, list-like control or bar: the fields each family uses of the common
// record (a family leaves the others at 0).
struct ControlSkinRecord {
    QPointer<QWidget> window;
    QObject *procedure = nullptr;
    int focused = 0;
    int hot = 0;
    int buttonDown = 0;
    int vertical = 0;
    int tickSide = 0;        // track bars: 0 above, 1 below, 2 both sides, 3 none
    int selectionRange = 0;  // track bars: 1 when a selection range is shown
    int hotHalf = 0;         // up-down controls: 0 the first half, 1 the second
    QPoint lastMouse;        // up-down controls: where the button went down or up
    int hotItem = 0;         // headers: the 1-based item under the mouse, 0 for none
    int drawnItem = 0;       // headers: the item last drawn hot
    int pressedItem = 0;     // headers: the item the button went down on
    QString face;            // headers: the font the items' texts are drawn in
    int size = 12;
    int style = 0;
};

// Which family of controls drew the hot control.
enum HoverFamily {
    ButtonFamily = 0,
    EditFamily = 1,
    TrackBarFamily = 2,
    ComboFamily = 3,
    ListFamily = 4,
    UpDownFamily = 8,
    HeaderFamily = 9
};

struct SkinnedWindow {
    QPointer<QDialog> window;
    const QDialog *key = nullptr;  // stays valid as a key while the dialog is destroyed
    QObject *procedure = nullptr;
    int captionHeight = 25;
    int closeButton = 1;
    QList<TitleButton> titleButtons;
    int buttonAreaLeft = 0;
    QList<ButtonSkinRecord> buttons;
    QList<StaticSkinRecord> statics;
    QList<ControlSkinRecord> edits;
    QList<ControlSkinRecord> combos;
    QList<ControlSkinRecord> lists;
    QList<ControlSkinRecord> progressBars;
    QList<ControlSkinRecord> trackBars;
    QList<ControlSkinRecord> upDowns;
    QList<ControlSkinRecord> headers;
    // Toolbar containers: they carry the "Kj_" properties, not the "Hw_" ones.
    QList<ControlSkinRecord> toolbars;
    // The lists of the common record, for renumbering and release.
    std::array<QList<ControlSkinRecord> *, 7> ControlLists()
    {
        return {&edits, &combos, &lists, &progressBars, &trackBars, &upDowns, &headers};
    }
    // The back buffer of the whole window, rebuilt by PaintFrame; a paint copies it as it is
    // while backBufferKey still matches.
    QImage backBuffer;
    // What the back buffer was built for (size, title, look, close button hot or not); empty
    // once a title button's hover redraw has changed it, so that the next paint rebuilds it.
    QString backBufferKey;
    int hotIndex = 0;
    int currentIndex = 0;
    int hoverFamily = ButtonFamily;
    const QObject *hoverParent = nullptr;  // the parent of the hot edit
    QRect dragRect;
    QPoint dragPress;
    int closeHot = 0;
    // The next paint only shows the redrawn title button from the back buffer.
    bool titleOnlyPaint = false;
    int dragging = 0;
    int manualDrag = 0;
};
