#include "windows/stopped_page_notice.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

QString StoppedPageNotice::Text()
{
    return tr("此网页已停止运行。点击“刷新”重新载入。");
}

StoppedPageNotice::StoppedPageNotice(QWidget *viewer)
    : QWidget(viewer), m_refresh(new QPushButton(tr("刷新"), this))
{
    // The application's colours, set role by role: an unchanged palette would still pass
    // on the colour key of the window around the viewer, which the mask cuts away.
    const QPalette application = QApplication::palette(this);
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        palette.setColor(role, application.color(role));
    setPalette(palette);
    setAutoFillBackground(true);
    auto *label = new QLabel(Text(), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Wide enough for its caption in any language.
    m_refresh->setFixedSize(std::max(40, m_refresh->fontMetrics().horizontalAdvance(m_refresh->text()) + 12), 20);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(label);
    layout->addWidget(m_refresh, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(m_refresh, &QPushButton::clicked, this, &StoppedPageNotice::refreshRequested);
    hide();
    viewer->installEventFilter(this);
}

bool StoppedPageNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void StoppedPageNotice::Cover()
{
    setGeometry(parentWidget()->rect());
    raise();  // above the engine's drawing surface
    show();
}
