#pragma once
// Skinned progress bars: a glossy rounded track and the accent done part, a vertical bar
// filling from the bottom.

#include <QObject>

class QProgressBar;
class QWidget;

// Every progress bar of parent (dialog n) not skinned yet. Nothing when SkinControlsEnabled is 0.
void SkinProgressBars(int n, QWidget *parent);
void PaintProgressBar(QProgressBar *bar);

class DialogProgressProc : public QObject {
    Q_OBJECT
public:
    explicit DialogProgressProc(QProgressBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QProgressBar *m_bar;
};
