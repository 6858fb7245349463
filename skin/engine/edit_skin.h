#pragma once
// Skinned edits: a thin drawn border round the text the edit draws itself; hover gives a
// 2-pixel accent border inside a 1-pixel margin, focus a 1-pixel accent border.

#include <QObject>

class QWidget;

// The installer of edits and combo boxes: every line edit and text edit of parent (dialog n)
// not skinned yet, then its combo boxes. Nothing when SkinControlsEnabled is 0.
void SkinEditsAndCombos(int n, QWidget *parent);

// Draws the edit's frame ring over its own painting, in the given states.
void PaintEditFrame(QWidget *edit, int focused, int hot);

class DialogEditProc : public QObject {
    Q_OBJECT
public:
    explicit DialogEditProc(QWidget *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_edit;
};
