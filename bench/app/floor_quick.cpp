// The floor the program is measured against: a bare Qt Widgets program whose 946 × 666
// window holds one QQuickWidget (a QML rectangle) where the main window has its video
// area. With QINGLAN_EXIT_WHEN_SHOWN set it prints one line at its window's first paint
// and ends, as the program does at its main window's.

#include <QApplication>
#include <QEvent>
#include <QQuickWidget>
#include <QSurfaceFormat>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class ShownReporter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            std::printf("floor window shown\n");
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }
};

// The graphics settings the program makes before its QApplication (see PrepareGraphics),
// so both draw through the same kind of context.
void PrepareGraphicsAsTheProgram()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace

int main(int argc, char *argv[])
{
    PrepareGraphicsAsTheProgram();
    QApplication application(argc, argv);
    QWidget window;
    window.resize(946, 666);
    QQuickWidget *quick = new QQuickWidget(&window);
    quick->setResizeMode(QQuickWidget::SizeRootObjectToView);
    quick->setGeometry(140, 120, 681, 426);
    quick->setSource(QUrl(QStringLiteral("qrc:/floor/floor_quick.qml")));
    if (qEnvironmentVariableIsSet("QINGLAN_EXIT_WHEN_SHOWN"))
        window.installEventFilter(new ShownReporter(&window));
    window.show();
    return application.exec();
}
