#include "app/secondary_window_commands.h"

#include "app/main_window.h"
#include "app/status_texts.h"
#include "platform/side_window_dock.h"
#include "platform/single_window.h"
#include "platform/skinned_message_box.h"
#include "windows/about_window.h"
#include "windows/web_windows.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <utility>

namespace {

// A browser's refused videos are told in the window's status line, as a refused dropped
// link is.
std::function<void()> TellRefusals(MainWindow &window)
{
    QPointer<MainWindow> target(&window);
    return [target] {
        if (target)
            target->StatusLabel()->setText(CannotPlayText());
    };
}

// The browser windows' makers, opening their module on first use; a module that cannot be
// opened is told once a run, and the browsers then stay closed.
const WebWindowMakers *BrowserMakers(MainWindow &window)
{
    QString error;
    const WebWindowMakers *makers = WebWindows::Makers(&error);
    static bool told = false;
    if (!makers && !std::exchange(told, true))
        SkinnedMessageBox(&window, error, BoxStyle::IconExclamation, window.windowTitle());
    return makers;
}

// The three secondary windows of one main window; a child of it.
class SecondaryWindows : public QObject {
public:
    SecondaryWindows(MainWindow &window, FlashHost &host)
        : QObject(&window),
          mainWindow(window),
          siteBrowser([&window, &host]() -> QWidget * {
              const WebWindowMakers *makers = BrowserMakers(window);
              return makers ? makers->siteBrowser(host, &window, TellRefusals(window)) : nullptr;
          }),
          mobileBrowser([&window, &host]() -> QWidget * {
              const WebWindowMakers *makers = BrowserMakers(window);
              QWidget *mobile = makers ? makers->mobileBrowser(host, TellRefusals(window)) : nullptr;
              SideWindowDock::Of(window).Attach(mobile, MobileDockRank, MobileOverMainEdge);
              return mobile;
          }),
          about([] { return new AboutWindow; })
    {
    }

    MainWindow &mainWindow;
    SingleWindow<QWidget> siteBrowser;
    SingleWindow<QWidget> mobileBrowser;
    SingleWindow<AboutWindow> about;
};

QPointer<SecondaryWindows> &Installed()
{
    static QPointer<SecondaryWindows> windows;
    return windows;
}

void OnItem(MainWindow &window, SecondaryWindows *windows, const char *objectName, std::function<void()> command)
{
    if (QAction *item = window.MenuItem(objectName))
        QObject::connect(item, &QAction::triggered, windows, std::move(command));
}

}  // namespace

void InstallSecondaryWindowCommands(MainWindow &window, FlashHost &host)
{
    SecondaryWindows *windows = new SecondaryWindows(window, host);
    Installed() = windows;

    OnItem(window, windows, "OpenSiteBrowserItem", [windows] { windows->siteBrowser.Open(); });
    OnItem(window, windows, "OpenMobileBrowserItem", [windows] {
        windows->mobileBrowser.Open();
        DockMobileWindow();
    });
    for (const char *item : {"OfficialSiteItem", "DonateItem", "ForumItem", "HelpItem"})
        OnItem(window, windows, item, [windows] { windows->about.Open(); });
}

QWidget *CurrentMobileWindow()
{
    SecondaryWindows *windows = Installed();
    return windows ? windows->mobileBrowser.Current() : nullptr;
}

void DockMobileWindow()
{
    SecondaryWindows *windows = Installed();
    if (!windows)
        return;
    SideWindowDock::Of(windows->mainWindow).Dock();
}
