// The real program in the user's language. A child process runs the whole program under
// a given locale, goes round its windows the way a user would (the menu, the exit box, the
// address box, the file dialog, both browsers, the about strip, the play list) and writes
// every text it sees; the test reads them.

#include "app/main_window.h"
#include "app/program.h"
#include "platform/tray_icon.h"
#include "tests/support/desktop_session.h"
#include "tests/app/program_child.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr char TourArgument[] = "--tour";

// One "text\t<place>\t<text>" line for each text shown; line breaks written as "\n".
void Tell(const QString &place, const QString &text)
{
    if (!text.trimmed().isEmpty())
        ProgramChild::Report(QStringLiteral("text\t%1\t%2").arg(place, QString(text).replace('\n', "\\n")));
}

void TellMenu(const QString &place, const QMenu *menu)
{
    for (const QAction *item : menu->actions()) {
        Tell(place, item->text());
        if (item->menu())
            TellMenu(place, item->menu());
    }
}

// Every text a user can read in window: its title, labels, buttons, tabs, lists' entries
// and column names, tooltips.
void TellWindow(const QString &place, QWidget *window)
{
    Tell(place, window->windowTitle());
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(window) && widget != window)
            continue;
        Tell(place, widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            Tell(place, Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                         : label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            Tell(place, button->text());
        if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                Tell(place, tabs->tabText(i));
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                Tell(place, combo->itemText(i));
        if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                Tell(place, header->model()->headerData(i, header->orientation()).toString());
    }
}

QWidget *ShownWindow(const char *objectName)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == QLatin1String(objectName))
            return widget;
    return nullptr;
}

// The tour: steps run one after another on a timer; a step that opens a modal box runs its
// command on the next turn, so the box's own event loop keeps the timer going.
class Tour : public QObject {
public:
    Tour() : QObject(qApp)
    {
        m_steps = {
            [this] { return MainWindowShown(); },
            [this] { return Menu(); },
            [this] { return Modal("ExitItem", "exit box"); },
            [this] { return Modal("OpenUrlItem", "address box"); },
            [this] { return Modal("OpenFileItem", "file dialog"); },
            [this] { return Window("OpenSiteBrowserItem", "SiteBrowserWindow", "site browser"); },
            [this] { return Window("OpenMobileBrowserItem", "MobileBrowserWindow", "mobile browser"); },
            [this] { return Window("HelpItem", "AboutWindow", "about strip"); },
            [this] { return Window("PlaylistItem", "PlaylistWindow", "play list"); },
            [this] {
                TellWindow(QStringLiteral("main window"), m_main);
                return true;
            },
            [this] {
                ProgramChild::Report(QStringLiteral("tour done"));
                return true;
            },
        };
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Tour::Step);
        timer->start(100);
    }

private:
    void Step()
    {
        // A box nobody asked for (a service that cannot start, say) is read and closed.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && !m_expectingModal) {
            TellWindow(QStringLiteral("other box"), box);
            box->reject();
            return;
        }
        if (m_next < m_steps.size() && m_steps[m_next]())
            ++m_next, m_started = false;
    }

    bool MainWindowShown()
    {
        m_main = ProgramChild::ShownMainWindow();
        // Given a second to show its first status.
        if (!m_main || ++m_shownFor < 10)
            return false;
        TellWindow(QStringLiteral("main window"), m_main);
        Tell(QStringLiteral("tray"), m_main->Tray()->Tip());
        return true;
    }

    bool Menu()
    {
        QMenu *menu = m_main->ContextMenu();
        menu->popup(m_main->geometry().center());
        m_main->ToggleTopmost();  // its caption tells the state from then on
        TellMenu(QStringLiteral("menu"), menu);
        menu->hide();
        return true;
    }

    bool Modal(const char *item, const QString &place)
    {
        if (!m_started) {
            m_started = m_expectingModal = true;
            QTimer::singleShot(0, m_main->MenuItem(item), &QAction::trigger);
            return false;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        TellWindow(place, modal);
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::NoRole)
                    button->click();
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
        m_expectingModal = false;
        return true;
    }

    bool Window(const char *item, const char *objectName, const QString &place)
    {
        if (!m_started) {
            m_started = true;
            m_main->MenuItem(item)->trigger();
            m_shownFor = 0;
            return false;
        }
        QWidget *window = ShownWindow(objectName);
        // Given a second to fill in what it shows once open.
        if (!window || ++m_shownFor < 10)
            return false;
        TellWindow(place, window);
        return true;
    }

    std::vector<std::function<bool()>> m_steps;
    size_t m_next = 0;
    bool m_started = false;
    bool m_expectingModal = false;
    int m_shownFor = 0;
    MainWindow *m_main = nullptr;
};

void StartTour()
{
    new Tour;
}

}  // namespace

class InterfaceLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(DesktopSession::EnsureWindowManager());
        QVERIFY(DesktopSession::EnsureTrayHost());
        QVERIFY(m_runtime.isValid());
    }

    // Each place shows its texts in English on an English desktop, Qt's own dialogs included.
    void englishDesktopSeesEnglish_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("text");
        const QList<std::pair<const char *, const char *>> rows{
            {"main window", "Welcome to Qinglan Player"},
            {"tray", "Qinglan Player 1.0"},
            {"menu", "Open Qinglan Browser"},
            {"menu", "Play/Pause"},
            {"menu", "Repeat All"},
            {"menu", "Load Subtitle File…"},
            {"menu", "Always on Top: On"},
            {"menu", "Exit"},
            {"exit box", "Exit Qinglan Player?"},
            {"exit box", "Yes"},
            {"exit box", "No"},
            {"address box", "Enter the address of the video to play:"},
            {"address box", "Cancel"},
            {"file dialog", "File or folder:"},
            {"file dialog", "Parent Directory"},
            {"site browser", "Qinglan Ad-Free Video Browser"},
            {"site browser", "Forward"},
            {"site browser", "Address:"},
            {"mobile browser", "Youku"},
            {"mobile browser", "Close"},
            {"about strip", "Donate to Qinglan Player"},
            {"play list", "Play List"},
        };
        for (const auto &[place, text] : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(place, text))) << place << text;
    }

    void englishDesktopSeesEnglish()
    {
        QFETCH(QString, place);
        QFETCH(QString, text);
        const QStringList &seen = Seen(QStringLiteral("en_US.UTF-8"));
        QVERIFY2(seen.contains(place + '\t' + text), qPrintable(seen.filter(place + '\t').join('\n')));
    }

    // Not one text of the interface is left in Chinese (CJK ideographs, their punctuation,
    // full-width forms).
    void englishDesktopSeesNoChinese()
    {
        const QStringList &seen = Seen(QStringLiteral("en_US.UTF-8"));
        static const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
        const QStringList left = seen.filter(chinese);
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        QVERIFY(seen.size() > 80);
    }

    // A Chinese desktop sees the player's own texts and Qt's in Chinese.
    void chineseDesktopSeesChinese()
    {
        const QStringList &seen = Seen(QStringLiteral("zh_CN.UTF-8"));
        for (const QString &text : {QStringLiteral("menu\t打开青岚浏览器"), QStringLiteral("exit box\t您确定要退出青岚播放器？"),
                                    QStringLiteral("file dialog\t文件或文件夹："), QStringLiteral("site browser\t前进")})
            QVERIFY2(seen.contains(text), qPrintable(text));
        // Qt's own: the file dialog's "Parent Directory".
        QVERIFY2(!seen.contains(QStringLiteral("file dialog\tParent Directory")),
                 qPrintable(seen.filter(QStringLiteral("file dialog")).join('\n')));
    }

private:
    // The texts the tour saw under the locale LANG=locale, the tour run once per locale.
    const QStringList &Seen(const QString &locale)
    {
        if (!m_seen.contains(locale)) {
            QStringList &texts = m_seen[locale];
            qputenv("LANG", locale.toLatin1());
            for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
                qunsetenv(variable);
            ProgramChild::Player player(QCoreApplication::applicationFilePath(), {QString::fromLatin1(TourArgument)},
                                        m_runtime.path(), false);
            const bool done = player.WaitFor(QStringLiteral("tour done"), 240000);
            for (const QString &line : player.Lines())
                if (line.startsWith(QLatin1String("text\t")))
                    texts << line.mid(5);
            if (!done)
                qWarning("the tour under %s did not end: %s", qPrintable(locale),
                         qPrintable(player.Lines().join('\n')));
        }
        return m_seen[locale];
    }

    QTemporaryDir m_runtime;
    QHash<QString, QStringList> m_seen;
};

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], TourArgument) == 0) {
        std::vector<char *> arguments{argv[0]};
        arguments.insert(arguments.end(), argv + 2, argv + argc);
        arguments.push_back(nullptr);
        qAddPreRoutine(StartTour);
        return ProgramMain(int(arguments.size()) - 1, arguments.data());
    }
    QApplication application(argc, argv);
    InterfaceLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interface_language.moc"
