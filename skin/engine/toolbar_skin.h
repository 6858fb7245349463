#pragma once
// Toolbar containers: a toolbar shows the dialog's background under a white wash instead of
// its own panel, and the controls placed on it are skinned as the dialog's own are.

#include <QObject>

class QToolBar;
class QWidget;

// Every toolbar of parent (dialog n) not skinned yet; the controls of one that holds any
// (its actions' widgets) get the edit, combo-box, list-like, bar, up-down and header skins
// with the toolbar as parent. Nothing when SkinControlsEnabled is 0.
void SkinToolbarContainers(int n, QWidget *parent);
void PaintToolbarContainer(QToolBar *toolbar);

class ToolbarContainerProc : public QObject {
    Q_OBJECT
public:
    explicit ToolbarContainerProc(QToolBar *toolbar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolBar *m_toolbar;
};
