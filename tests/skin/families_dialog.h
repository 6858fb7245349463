/*
 * Builds, in one dialog, a control of each family the skin engine draws apart from buttons and
 * statics. It lays them out in a six-row grid and keeps each in a public field for the tests to
 * reach. Several are configured to exercise a particular path: a text edit whose scroll bar is
 * always on, a combo box that is editable and one that is not, a list with no frame, a table and a
 * sorting tree sharing one model, an empty toolbar and one holding an edit. Every widget and the
 * model have the dialog as their Qt parent, so they are destroyed with it.
 */
#pragma once
// A dialog holding a control of every family the skin engine draws beyond buttons and
// statics: edits, combo boxes, list-like controls, bars, a spin box, headers and toolbars.
// The tests check it and the benchmark paints and shows it.

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

class FamiliesDialog : public QDialog {
public:
    // Everything is created and laid out here, so the controls exist before the dialog is first
    // shown and skinned.
    FamiliesDialog()
    {
        setWindowTitle(QStringLiteral("控件"));
        auto *grid = new QGridLayout(this);
        edit = new QLineEdit(QStringLiteral("青岚"), this);
        text = new QPlainTextEdit(QStringLiteral("一\n二\n三\n四\n五\n六\n七\n八"), this);
        // With the scroll bar always on, the bar is visible even though the eight short lines
        // might fit inside the fixed 70-pixel height.
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setFixedHeight(70);
        dropList = new QComboBox(this);
        dropList->addItems({QStringLiteral("高清"), QStringLiteral("标清"), QStringLiteral("流畅")});
        // Index 1 starts the list on its middle item, so switching to index 0 later changes the
        // text the box shows.
        dropList->setCurrentIndex(1);
        dropDown = new QComboBox(this);
        dropDown->setEditable(true);
        dropDown->addItems({QStringLiteral("一倍"), QStringLiteral("两倍")});
        list = new QListWidget(this);
        list->addItems({QStringLiteral("第一集"), QStringLiteral("第二集"), QStringLiteral("第三集")});
        list->setFixedHeight(70);
        bare = new QListWidget(this);
        // The frameless list must keep its own drawing, so it is set apart from the framed list
        // beside it.
        bare->setFrameShape(QFrame::NoFrame);
        bare->addItems({QStringLiteral("无边")});
        bare->setFixedHeight(70);
        // One 3 × 2 model with two column titles feeds both the table and the tree, so the two
        // headers differ only in whether their view sorts.
        model = new QStandardItemModel(3, 2, this);
        model->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("大小")});
        table = new QTableView(this);
        table->setModel(model);
        table->setFixedHeight(90);
        sorted = new QTreeView(this);
        sorted->setModel(model);
        sorted->setSortingEnabled(true);
        sorted->setFixedHeight(90);
        date = new QDateTimeEdit(this);
        progress = new QProgressBar(this);
        // A value of 0 leaves only the bar's track; the vertical bar at 50 is half filled.
        progress->setValue(0);
        progress->setFixedHeight(18);
        upright = new QProgressBar(this);
        upright->setOrientation(Qt::Vertical);
        upright->setValue(50);
        upright->setFixedSize(18, 90);
        slider = new QSlider(Qt::Horizontal, this);
        spin = new QSpinBox(this);
        emptyBar = new QToolBar(this);
        // Without children, a toolbar could collapse in the layout; a fixed height of 24 keeps
        // this one large enough to paint.
        emptyBar->setFixedHeight(24);
        fullBar = new QToolBar(this);
        // The edit is parented to the toolbar and added to it, so it is a child of the toolbar
        // rather than of the dialog.
        barEdit = new QLineEdit(QStringLiteral("工具"), fullBar);
        fullBar->addWidget(barEdit);
        grid->addWidget(edit, 0, 0);
        grid->addWidget(dropList, 0, 1);
        grid->addWidget(dropDown, 0, 2);
        grid->addWidget(text, 1, 0);
        grid->addWidget(list, 1, 1);
        grid->addWidget(bare, 1, 2);
        grid->addWidget(table, 2, 0);
        grid->addWidget(sorted, 2, 1);
        grid->addWidget(upright, 2, 2, Qt::AlignLeft);
        grid->addWidget(date, 3, 0);
        grid->addWidget(progress, 3, 1);
        grid->addWidget(spin, 3, 2);
        grid->addWidget(slider, 4, 0);
        grid->addWidget(emptyBar, 4, 1);
        grid->addWidget(fullBar, 4, 2);
        grid->addWidget(new QLabel(QStringLiteral("每一族控件各一个"), this), 5, 0, 1, 3);
    }
    QLineEdit *edit, *barEdit;
    QPlainTextEdit *text;
    QComboBox *dropList, *dropDown;
    QListWidget *list, *bare;
    QStandardItemModel *model;
    QTableView *table;
    QTreeView *sorted;
    QDateTimeEdit *date;
    QProgressBar *progress, *upright;
    QSlider *slider;
    QSpinBox *spin;
    QToolBar *emptyBar, *fullBar;
};
