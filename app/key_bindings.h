#pragma once
// The keys of MainWindow, shown beside their ContextMenu items: Space play/pause, Left and
// Right seek 5 s, Up and Down volume (as 增大 and 减小), M mute, F full screen (while that
// item is enabled; a double click on the video does the same), Esc leaves full screen,
// Ctrl+O open a file, Ctrl+U open an address, Ctrl+Q exit (which asks, as the menu does),
// Page Up and Page Down (and the previous and next media keys) the play queue's previous
// and next item, L the playlist window.

class MainWindow;

constexpr int SeekKeySeconds = 5;

void InstallKeyBindings(MainWindow &window);
