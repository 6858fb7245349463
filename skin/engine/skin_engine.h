#pragma once
// The window skin engine's program-wide settings and lists, and its start-up step.

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <cstdint>

class QImage;
struct SkinnedWindow;

namespace SkinEngine {
// When 0 the control installers skin nothing.
extern int SkinControlsEnabled;
// 0x00BBGGRR: the highlight of hot and pressed controls.
extern std::uint32_t AccentColor;
// Alpha of the white wash over the background copied under a toolbar container.
extern int WashAlpha;
// When 1 the track-bar painter draws the bar's rounded body.
extern int TrackBarBodyEnabled;
// 0x00BBGGRR base colour of every frame; never changed.
extern std::uint32_t FrameBaseColor;
// Image file bytes drawn at a frame's top-left; empty draws nothing.
extern QByteArray FrameBackgroundImage;
// Drawn in every caption.
extern QIcon ProgramIcon;

// Every skinned dialog, in skinning order (position + 1 is its index); null until created.
extern QList<SkinnedWindow *> *SkinnedWindowList;
// Background copies handed out by BackgroundUnder and not yet released; null until created.
extern QList<QImage *> *BackgroundCache;
}  // namespace SkinEngine

// Starts the graphics layer and sets the engine's start-up values and the caption icon.
void SkinEngineStartup(const QIcon &programIcon);

// Creates the two lists empty (kept when they exist).
void CreateSkinEngineLists();
// Frees every skinned-window record with what it owns (the dialogs themselves stay), then
// the list; the skinned dialogs still alive lose their skin's procedures.
void ReleaseSkinnedWindowList();
// Frees every cached background copy, then the cache, then FrameBackgroundImage.
void ReleaseBackgroundCache();
