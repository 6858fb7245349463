#pragma once
// Skinned track bars: a rounded glossy body, the channel, a 4-pixel dot for the thumb (an
// 11-pixel round thumb while hovered), the selection range and the position line.

#include <QObject>
#include <QRectF>

class QSlider;
class QWidget;

// The dynamic properties of a slider that give its selection range (values in its range).
inline constexpr char SelectionStartProperty[] = "selectionStart";
inline constexpr char SelectionEndProperty[] = "selectionEnd";

// Every slider of parent (dialog n) not skinned yet. Nothing when SkinControlsEnabled is 0.
void SkinTrackBars(int n, QWidget *parent);
// Where the thumb is drawn: an 11-pixel disc when hot, a 4-pixel dot when not.
QRectF TrackBarThumb(const QSlider *slider, bool hot);
void PaintTrackBar(QSlider *slider);

class DialogTrackBarProc : public QObject {
    Q_OBJECT
public:
    explicit DialogTrackBarProc(QSlider *slider);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSlider *m_slider;
};
