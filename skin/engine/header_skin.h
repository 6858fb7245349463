#pragma once
// Skinned headers: glossy items with hover and pressed fills, gradient separators, icon and
// text placed by the item's alignment, the sort arrow of a sorting view; a list view's last
// item reaches its right edge. Only the items in view are drawn and hit-tested.

#include <QObject>
#include <QPoint>

class QHeaderView;
class QWidget;

// Every header of parent (dialog n) not skinned yet, and the column header of every list or
// table view of parent. Nothing when SkinControlsEnabled is 0.
void SkinHeaders(int n, QWidget *parent);
// The 1-based item under at (header coordinates); 0 within 5 pixels of an item's edge or off
// every item.
int HeaderHitItem(const QHeaderView *header, QPoint at);
void PaintHeaderItems(QHeaderView *header);

class DialogHeaderProc : public QObject {
    Q_OBJECT
public:
    explicit DialogHeaderProc(QHeaderView *header);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHeaderView *m_header;
};
