#pragma once
// The two browser windows live in a module of their own (libqinglan-player-web.so) with the
// web engine they need, opened when a browser is first asked for: a player that only plays
// files never loads the web engine's libraries. A build that links the browsers in (the
// tests) has them registered at start and opens no module.

#include <QString>
#include <functional>

class FlashHost;
class QWidget;

struct WebWindowMakers {
    // Each makes a new window; refused is called whenever the window refuses to play a video.
    QWidget *(*siteBrowser)(FlashHost &host, QWidget *mainWindow, std::function<void()> refused);
    QWidget *(*mobileBrowser)(FlashHost &host, std::function<void()> refused);
};

// Called by the browsers' code when it is loaded.
void RegisterWebWindows(const WebWindowMakers &makers);

namespace WebWindows {

// The module's file name, and where it is looked for: beside the program (a build tree),
// then in the program's library folder of an install.
inline constexpr const char *ModuleName = "libqinglan-player-web.so";
QStringList ModuleCandidates();

// Opens the first of paths that loads and registers the browsers; false with every path
// tried and why it failed in *error.
bool OpenModule(const QStringList &paths, QString *error = nullptr);

// The makers, opening the module the first time; null when it cannot be opened, with the
// reason in *error (every path tried is named).
const WebWindowMakers *Makers(QString *error = nullptr);

}  // namespace WebWindows
