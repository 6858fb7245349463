#pragma once
// What a viewer shows once its page's renderer has ended abnormally (killed for memory,
// crashed): the page is gone and would leave a hole in a colour-keyed window, so a short
// notice covers the whole viewer, with a "刷新" button that asks for the page again.

#include <QWidget>

class QPushButton;

class StoppedPageNotice : public QWidget {
    Q_OBJECT
public:
    // The notice in the interface's language.
    static QString Text();

    // Hidden until Cover; it then covers viewer, whatever its size.
    explicit StoppedPageNotice(QWidget *viewer);

    void Cover();

    QPushButton *RefreshButton() const { return m_refresh; }

signals:
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_refresh;
};
