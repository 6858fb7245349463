#pragma once
// The play queue's commands in ContextMenu: 上一个, 下一个 (enabled while there is one to go
// to), the loop modes of 循环, and 播放列表, which opens and closes the playlist window
// docked at the main window's right edge.

class MainWindow;
class PlaylistWindow;

void InstallQueueCommands(MainWindow &window);

// The open playlist window of window, or null.
PlaylistWindow *CurrentPlaylistWindow(const MainWindow &window);
