#pragma once
// Skinned buttons of a dialog: glossy rounded push buttons drawn whole by the engine,
// check boxes and automatic radio buttons with the engine's images.

#include <QObject>
#include <QRect>

class QAbstractButton;
class QDialog;
class QPainter;

// Item states of owner drawing.
enum ItemState { StateSelected = 0x0001, StateDisabled = 0x0004, StateFocus = 0x0010, StateHot = 0x0040 };

// The installers: every push button, resp. every two-state check box and automatic radio
// button, of dialog n (holder widgets included) that is not skinned yet. Nothing when
// SkinControlsEnabled is 0.
void SkinPushButtons(int n, QDialog *dialog);
void SkinCheckButtons(int n, QDialog *dialog);

// The state a skinned push button is drawn in now: pressed, disabled, focused, hot.
int ButtonItemState(const QAbstractButton *button);

// The painters: each draws over the background copied from the dialog and puts the result
// on target at rect's top-left (push button) or at the button's origin.
void PaintPushButton(QAbstractButton *button, QPainter &target, int state, const QRect &rect);
void PaintCheckBox(QAbstractButton *button, QPainter &target, int state);
void PaintRadioButton(QAbstractButton *button, QPainter &target, int state);

// The event procedure of every skinned button: hover tracking, focus, swallowed double
// clicks, and the paint.
class DialogButtonProc : public QObject {
    Q_OBJECT
public:
    explicit DialogButtonProc(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *m_button;
};
