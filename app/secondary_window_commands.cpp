#include "app/secondary_window_commands.h"

#include "app/context_menu.h"
#include "platform/side_window_dock.h"
#include "platform/skinned_message_box.h"
#include "windows/about_window.h"
#include "windows/web_windows.h"

#include <QAction>
#include <QPointer>
#include <functional>
#include <utility>

namespace {

// The browser windows' makers, opening their module on first use; a module that cannot be
// opened is told once a run, and the browsers then stay closed.
const WebWindowMakers *BrowserMakers(QWidget &window)
{
    QString error;
    const WebWindowMakers *makers = WebWindows::Makers(&error);
    static bool told = false;
    if (!makers && !std::exchange(told, true))
        SkinnedMessageBox(&window, error, BoxStyle::IconExclamation, window.windowTitle());
    return makers;
}

}  // namespace

SecondaryWindowCommands::SecondaryWindowCommands(FlashHost &host, QMenu *menu, QWidget &mainWindow)
    : m_host(host),
      m_menu(menu),
      m_mainWindow(mainWindow),
      m_siteBrowser([this] { return MakeBrowser(false); }),
      m_mobileBrowser([this] { return MakeBrowser(true); }),
      m_about([] { return new AboutWindow; })
{
}

SecondaryWindowCommands::~SecondaryWindowCommands() = default;

QWidget *SecondaryWindowCommands::MakeBrowser(bool mobile)
{
    const WebWindowMakers *makers = BrowserMakers(m_mainWindow);
    if (!makers)
        return nullptr;
    // A browser's refused videos are told in the window's status line, as a refused
    // dropped link is. The browser may tell it while it goes, after these commands.
    QPointer<SecondaryWindowCommands> target(this);
    auto tellRefusal = [target] {
        if (target)
            emit target->playRefused();
    };
    if (!mobile)
        return makers->siteBrowser(m_host, &m_mainWindow, tellRefusal);
    QWidget *browser = makers->mobileBrowser(m_host, tellRefusal);
    SideWindowDock::Of(m_mainWindow).Attach(browser, MobileDockRank, MobileOverMainEdge);
    return browser;
}

void SecondaryWindowCommands::Connect()
{
    const auto onItem = [this](const char *objectName, std::function<void()> command) {
        if (QAction *item = FindMenuItem(m_menu, objectName))
            connect(item, &QAction::triggered, this, std::move(command));
    };
    onItem("OpenSiteBrowserItem", [this] { m_siteBrowser.Open(); });
    onItem("OpenMobileBrowserItem", [this] {
        m_mobileBrowser.Open();
        DockMobileWindow();
    });
    for (const char *item : {"OfficialSiteItem", "DonateItem", "ForumItem", "HelpItem"})
        onItem(item, [this] { m_about.Open(); });
}

void SecondaryWindowCommands::DockMobileWindow()
{
    SideWindowDock::Of(m_mainWindow).Dock();
}
