/*
 * Finds a member of a libmpv node map by comparing its keys in order, so the first matching key
 * wins.
 */
#include "player/mpv_node_map.h"

#include <QByteArray>

const mpv_node *MpvMember(const mpv_node &map, const char *key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i)
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    return nullptr;
}
