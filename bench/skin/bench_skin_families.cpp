// The dialog holding every control family the engine draws: one full repaint skinned
// against the same dialog left as it is (median of 50 each, and their ratio); then how often
// a skinned control repaints while the mouse moves inside it without changing its hover state;
// then the repaint of a table's column header with 10, 1,000 and 10,000 columns, skinned against
// the same header left as it is (median of 50 each).
//   --show       keeps the skinned dialog open until it is closed
//   --grab PATH  writes a picture of the skinned dialog to PATH (PNG) and ends
#include "skin/engine/dialog_frame.h"
#include "skin/engine/skin_engine.h"
#include "tests/skin/families_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 50;
constexpr int kMoves = 100;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return (values[values.size() / 2] + values[(values.size() - 1) / 2]) / 2;
}

void Settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

double MedianRepaintMs(QWidget &widget)
{
    widget.repaint();  // warm-up: fonts, pictures, caches
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        widget.repaint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return Median(times);
}

// A dialog with a table of one row and `columns` columns, skinned or left as it is; its
// header's repaint.
double HeaderRepaintMs(int columns, bool skin)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    QStandardItemModel model(1, columns);
    auto *table = new QTableView(&dialog);
    table->setModel(&model);
    table->setFixedSize(400, 90);
    layout->addWidget(table);
    if (skin)
        SkinDialog(&dialog);
    dialog.show();
    Settle(200);
    return MedianRepaintMs(*table->horizontalHeader()->viewport());
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Repaints of the control while the mouse makes kMoves moves inside it, arriving from outside.
int RepaintsOnMoves(QWidget *control, QWidget *receiver)
{
    PaintCounter counter;
    control->installEventFilter(&counter);
    for (int i = 0; i < kMoves; ++i) {
        const QPointF at(4 + i % 20, receiver->height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, receiver->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(receiver, &move);
        QApplication::processEvents();
    }
    Settle(50);
    control->removeEventFilter(&counter);
    return counter.paints;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    SkinEngineStartup(QIcon(QStringLiteral(":/assets/icon/icon_32.png")));
    CreateSkinEngineLists();

    FamiliesDialog skinned;
    SkinDialog(&skinned);
    skinned.show();
    Settle(400);
    const int grab = int(args.indexOf(QStringLiteral("--grab")));
    if (grab > 0 && grab + 1 < args.size()) {
        const bool saved = skinned.grab().save(args.at(grab + 1), "PNG");
        std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(args.at(grab + 1)));
        return saved ? 0 : 1;
    }
    if (args.contains(QStringLiteral("--show")))
        return application.exec();

    FamiliesDialog plain;
    plain.show();
    // The engine's frame with the controls left as they are: what the families add on top.
    FamiliesDialog frameOnly;
    SkinEngine::SkinControlsEnabled = 0;
    SkinDialog(&frameOnly);
    SkinEngine::SkinControlsEnabled = 1;
    frameOnly.show();
    Settle(400);
    const double plainMs = MedianRepaintMs(plain);
    const double skinnedMs = MedianRepaintMs(skinned);
    const double frameMs = MedianRepaintMs(frameOnly);
    std::printf("full repaint of the every-family dialog (median of %d): skinned %.2f ms, unskinned %.2f ms, "
                "ratio %.2f (goal at most 2)\n",
                kRuns, skinnedMs, plainMs, plainMs > 0 ? skinnedMs / plainMs : 0.0);
    std::printf("  of which the engine's frame (controls left unskinned): %.2f ms; the families add %.2f ms, "
                "ratio to the frame-only dialog %.2f\n",
                frameMs, skinnedMs - frameMs, frameMs > 0 ? skinnedMs / frameMs : 0.0);
    const struct {
        const char *name;
        QWidget *control, *receiver;
    } hovered[] = {{"edit", skinned.edit, skinned.edit},
                   {"drop-down list", skinned.dropList, skinned.dropList},
                   {"list box", skinned.list, skinned.list->viewport()},
                   {"track bar", skinned.slider, skinned.slider}};
    for (const auto &[name, control, receiver] : hovered)
        std::printf("repaints of the %s over %d mouse moves inside it: %d (goal 1: the first move makes it hot)\n",
                    name, kMoves, RepaintsOnMoves(control, receiver));
    for (int columns : {10, 1000, 10000}) {
        const double skinnedHeader = HeaderRepaintMs(columns, true);
        const double plainHeader = HeaderRepaintMs(columns, false);
        std::printf("header repaint with %d columns (median of %d): skinned %.3f ms, unskinned %.3f ms\n", columns,
                    kRuns, skinnedHeader, plainHeader);
    }
    return 0;
}
