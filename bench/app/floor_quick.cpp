// The floor the program is measured against: a bare Qt Widgets program whose 946 × 666
// window holds one QQuickWidget (a QML rectangle) where the main window has its video
// area. With QINGLAN_EXIT_WHEN_SHOWN set it prints one line at its window's first paint
// and ends, as the program does at its main window's.

#include "app/first_paint_exit.h"
#include "app/graphics_setup.h"

#include <QApplication>
#include <QQuickWidget>
#include <QUrl>
#include <QWidget>

int main(int argc, char *argv[])
{
    PrepareGraphics();  // the program's own settings, so both draw through the same kind of context
    QApplication application(argc, argv);
    QWidget window;
    window.resize(946, 666);
    QQuickWidget *quick = new QQuickWidget(&window);
    quick->setResizeMode(QQuickWidget::SizeRootObjectToView);
    quick->setGeometry(140, 120, 681, 426);
    quick->setSource(QUrl(QStringLiteral("qrc:/floor/floor_quick.qml")));
    if (qEnvironmentVariableIsSet("QINGLAN_EXIT_WHEN_SHOWN"))
        ExitAtFirstPaint(window, "floor window shown");
    window.show();
    return application.exec();
}
