#include "windows/window_background.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QTabWidget>
#include <QWidget>

void FillWithColorKey(QWidget &window)
{
    // Palettes of their own on the children first, every role set, so that neither the key
    // colour nor shades the style makes of it (frames, tab edges) reach them.
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QPalette own = QApplication::palette(child);
        own.setResolveMask(~QPalette::ResolveMask(0));
        child->setPalette(own);
    }
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(ColorKeyRgb));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // The style rounds a tab control's tabs and frame with soft edges, blended with what lies
    // under them: a background of its own keeps those blends off the key.
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>())
        tabs->setAutoFillBackground(true);
    // Text smoothed against the key colour keeps magenta fringes once the key pixels are cut
    // away; labels drawn straight onto the window get crisp glyphs instead.
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->autoFillBackground())
            continue;
        QFont font = label->font();
        font.setStyleStrategy(QFont::NoAntialias);
        label->setFont(font);
    }
}
