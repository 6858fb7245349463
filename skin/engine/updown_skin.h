#pragma once
// Skinned up-down controls (the up and down buttons of a spin box): two glossy rounded
// halves with their arrows; the half under the mouse lit, its gradient inverted while pressed.

#include <QObject>
#include <QPoint>
#include <QRect>

class QAbstractSpinBox;
class QWidget;

// Every spin box of parent (dialog n) not skinned yet; date-time editors are list-like
// controls instead. Nothing when SkinControlsEnabled is 0.
void SkinUpDowns(int n, QWidget *parent);
// The up-down control's place in the spin box: its two buttons together.
QRect UpDownRect(const QAbstractSpinBox *spin);
// 1 when at (in the up-down control's coordinates) lies in its lower half, else 0.
int UpDownHalf(const QAbstractSpinBox *spin, QPoint at);
void PaintUpDown(QAbstractSpinBox *spin, bool hot, bool pressed, QPoint at);

class DialogUpDownProc : public QObject {
    Q_OBJECT
public:
    explicit DialogUpDownProc(QAbstractSpinBox *spin);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractSpinBox *m_spin;
};
