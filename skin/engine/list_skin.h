#pragma once
// Skinned list-like controls (list boxes, list views, tree views, date-time pickers): a thin
// drawn border round the contents the control paints itself; none for a borderless control.

#include <QObject>

class QWidget;

// Every list-like control of parent (dialog n) not skinned yet, but views that sort (their
// header sorts the rows) are left alone. Nothing when SkinControlsEnabled is 0.
void SkinListControls(int n, QWidget *parent);
void PaintListFrame(QWidget *control, int hot, int focused);

class DialogListProc : public QObject {
    Q_OBJECT
public:
    explicit DialogListProc(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_control;
};
