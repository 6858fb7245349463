#pragma once
// Skinned combo boxes, painted whole: body, border, the drop button with its arrow and, for
// a drop-down list, the selected text; an editable combo box's edit paints its own text.

#include <QObject>

class QComboBox;
class QWidget;

// Every combo box of parent (dialog n) not skinned yet; a selected item's text becomes the
// text the box shows.
void SkinCombos(int n, QWidget *parent);
// The drop button's width: 17 for a drop-down list, 18 for an editable combo box.
int ComboButtonWidth(const QComboBox *combo);
void PaintComboBox(QComboBox *combo, int hot, int focused);

class DialogComboProc : public QObject {
    Q_OBJECT
public:
    explicit DialogComboProc(QComboBox *combo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_combo;
};
