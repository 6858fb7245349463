#pragma once

#include "player/stream_features.h"

#include <QString>

// A track as the sound and subtitle menus name it, with what a user chooses by: its number,
// its language (as its speakers write it, with the file's code), its title, and the codec
// with channels and sample rate for sound or the format for subtitles, as
// "1: aac, 1 ch, 44100 Hz" or "2: 中文 (chi) — ASS". Ampersands are doubled, so none is taken
// for a menu's shortcut marker.
QString TrackCaption(const StreamTrack &track, TrackKind kind);

// A subtitle codec as users know the format: "subrip" is "SRT", "hdmv_pgs_subtitle" "PGS".
QString SubtitleFormatName(const QString &codec);
