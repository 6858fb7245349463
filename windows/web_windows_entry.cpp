// Registers the browser windows when their code is loaded: at start in a build that links
// them in, when the module is opened otherwise.

#include "windows/mobile_browser_window.h"
#include "windows/site_browser_window.h"
#include "windows/web_windows.h"

namespace {

QWidget *MakeSiteBrowser(FlashHost &host, QWidget *mainWindow, std::function<void()> refused)
{
    auto *window = new SiteBrowserWindow(host, mainWindow);
    QObject::connect(window, &SiteBrowserWindow::PlayRefused, window, std::move(refused));
    return window;
}

QWidget *MakeMobileBrowser(FlashHost &host, std::function<void()> refused)
{
    auto *window = new MobileBrowserWindow(host);
    QObject::connect(window, &MobileBrowserWindow::PlayRefused, window, std::move(refused));
    return window;
}

const bool Registered = [] {
    RegisterWebWindows({&MakeSiteBrowser, &MakeMobileBrowser});
    return true;
}();

}  // namespace

// Named by the linker options of the static library, so that its users take this file in.
extern "C" void QlWebWindowsEntry() {}
