#pragma once
// Shows a QML movie's root item in a native child window of its own. Each video frame is
// drawn straight to that window's surface, so the host window is not redrawn and
// recomposed for every frame. The window takes no input: clicks, wheel turns and drops
// fall through to the host's widgets, as they would on a plain widget.
// The window, and with it a GL context and a scene graph, is made visible only once the
// scene has something to draw: until then the view paints the stage colour itself, which
// is all such a scene would show.

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QWidget>

class QQuickItem;
class QQuickWindow;

class MovieView : public QWidget {
    Q_OBJECT
public:
    // Takes root (created with C++ ownership) and sizes it to the view from now on.
    MovieView(QQuickItem *root, const QColor &color, QWidget *parent);
    ~MovieView() override;

    QQuickItem *rootItem() const { return m_root; }
    void setColor(const QColor &color);
    bool isSceneShown() const;

    // Sent to a movie's window by an item that is about to draw, such as a video starting.
    static QEvent::Type SceneWantedEvent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showScene();

    QPointer<QQuickItem> m_root;
    QQuickWindow *m_window = nullptr;  // owned by m_container once there is one
    QWidget *m_container = nullptr;    // made when the scene is first shown
    QColor m_color;
};
