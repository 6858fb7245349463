#pragma once
// Reading a map that libmpv hands back (a command's result, a track-list entry).

#include <mpv/client.h>

// The member named key; null when map is not a map or has no such member.
const mpv_node *MpvMember(const mpv_node &map, const char *key);
