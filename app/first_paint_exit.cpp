/*
 * A one-shot event filter: on the window's first paint it removes itself, prints the line to
 * standard output and flushes, then quits the event loop with code 0 on a later pass.
 */
#include "app/first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class FirstPaintExit : public QObject {
public:
    // Parented to the window, so it is deleted with it. Only the pointer to line is stored, so the
    // text must outlive the filter.
    FirstPaintExit(QWidget &window, const char *line) : QObject(&window), m_line(line) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            std::printf("%s\n", m_line);
            std::fflush(stdout);
            // The exit is deferred through a zero timer, and the event still goes to the base
            // filter, which lets the paint itself happen.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const char *m_line;
};

}  // namespace

void ExitAtFirstPaint(QWidget &window, const char *line)
{
    window.installEventFilter(new FirstPaintExit(window, line));
}
