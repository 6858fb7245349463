#pragma once
// The player on the desktop's session bus: its media controls (media_controls.h), and the
// screensaver held off while a video plays. Without a session bus the program runs as
// before, silently.

#include <memory>

class PlaybackSession;
class ScreenSaverInhibitor;

// Holds the screensaver off while session plays; null without a session bus.
std::unique_ptr<ScreenSaverInhibitor> HoldOffScreenSaver(PlaybackSession &session);
