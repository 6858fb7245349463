/*
 * Turns on OpenGL context sharing and sets a default OpenGL surface format once per process, with
 * a 24-bit depth buffer, 8-bit stencil and double buffering; Qt reads AA_ShareOpenGLContexts only
 * when it is set before the QApplication exists.
 */
#include "app/graphics_setup.h"

#include <QCoreApplication>
#include <QSurfaceFormat>

void PrepareGraphics()
{
    // A static flag, so every later call returns at once.
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
}
