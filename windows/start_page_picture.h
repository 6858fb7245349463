#pragma once
// The site browser's start page when it is a picture of the program's own (a "qrc:" or
// "file:" address), drawn as the web engine shows a picture opened as a page (centred at
// its own size on a dark ground, shrunk when it does not fit) but without the engine.
// It is a window of its own inside the browser's (put there by a window container): each
// frame repaints and shows only what it changes, and nothing else of the browser window is
// composed again for it. While not on the screen (hidden, the browser minimised, or covered
// whole by other windows) the picture lets go of its frames and stands still.

#include <QRasterWindow>

class MoviePicture;
class WindowObscuredWatch;

class StartPagePicture : public QRasterWindow {
    Q_OBJECT
public:
    explicit StartPagePicture(const QString &address);

    // False when the address is no local picture (a web address, a page): the viewer then
    // shows the start page itself.
    bool HasPicture() const { return m_picture != nullptr; }
    // Whether the picture holds its frames and plays (it is on the screen).
    bool IsAwake() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void exposeEvent(QExposeEvent *event) override;

private:
    QRect Placement() const;
    void UpdateChanged(const QRegion &changed);
    void RestOutOfSight();

    MoviePicture *m_picture = nullptr;
    WindowObscuredWatch *m_obscuredWatch = nullptr;
};
