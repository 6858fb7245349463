#pragma once
// Side windows docked beside a main window and following it: in a row along its right
// edge, each one's visible part beside the visible part of the one before, so that none
// covers another or the main window's frame (the see-through parts of shaped windows may
// overlap). A window with a place of its own over the main window's edge keeps it when it
// comes first. A window that would pass the screen's right edge goes to the main window's
// left instead; only where neither side has room does it cover a part of another, kept in
// reach on the roomier side.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <optional>

class QWidget;

class SideWindowDock : public QObject {
    Q_OBJECT

public:
    // How far below the main window's top the side windows stand.
    static constexpr int TopOffset = 70;

    // The dock of main, made on first use as its child.
    static SideWindowDock &Of(QWidget &main);

    // Docks window whenever it is shown, nearer the main window the lower its rank. With
    // overMainEdge, the window when it comes first stands that many pixels in from the main
    // window's outer right edge; otherwise beside its visible right edge.
    void Attach(QWidget *window, int rank, std::optional<int> overMainEdge = std::nullopt);
    // Places every shown side window now.
    void Dock();

    // The part of a frameless window that shows (its shape, else all of it), in screen
    // coordinates.
    static QRect VisibleRect(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SideWindowDock(QWidget &main);
    void DockAllBut(const QObject *leaving);

    struct Docked {
        QPointer<QWidget> window;
        int rank = 0;
        std::optional<int> overMainEdge;
    };
    QWidget &m_main;
    QList<Docked> m_windows;
    bool m_dockQueued = false;
};
