#pragma once
// The keys of the main window, shown beside their ContextMenu items: Space play/pause, Left and
// Right seek 5 s, Up and Down volume (as 增大 and 减小), M mute, F full screen (while that
// item is enabled; a double click on the video does the same), Esc leaves full screen,
// Ctrl+O open a file, Ctrl+U open an address, Ctrl+Q exit (which asks, as the menu does),
// Page Up and Page Down (and the previous and next media keys) the play queue's previous
// and next item, L the playlist window.

#include <functional>

class FlashHost;
class QMenu;
class QWidget;

constexpr int SeekKeySeconds = 5;

// The keys work in window, on menu's items (see context_menu.h) and on host; Esc runs
// escape.
void InstallKeyBindings(QWidget &window, QMenu *menu, FlashHost &host, std::function<void()> escape);
