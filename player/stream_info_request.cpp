/*
 * Asks mpv for a fixed list of properties in one go, tagging each request with the ask's
 * generation in the high bits and the item's index in the low four. take uses that tag to route
 * each reply to the field it fills and to drop replies from a cancelled or replaced ask. A count
 * of outstanding requests tells when the last reply has come.
 */
#include "player/stream_info_request.h"

#include <iterator>
#include <mpv/client.h>

namespace {

template <typename T>
T ValueOf(const void *data) { return *static_cast<const T *>(data); }

QString TextOf(const void *data) { return QString::fromUtf8(*static_cast<char *const *>(data)); }

// One property to read: its mpv name, the format to ask in, and the function that copies the reply
// into StreamInfo.
struct Item {
    const char *name;
    mpv_format format;
    void (*store)(StreamInfo &info, const void *data);
};

// Replies come back in the order asked.
constexpr Item Items[] = {
    {"duration", MPV_FORMAT_DOUBLE, [](StreamInfo &i, const void *d) { i.duration = ValueOf<double>(d); }},
    {"file-size", MPV_FORMAT_INT64, [](StreamInfo &i, const void *d) { i.fileSize = ValueOf<int64_t>(d); }},
    {"stream-pos", MPV_FORMAT_INT64, [](StreamInfo &i, const void *d) { i.streamPos = ValueOf<int64_t>(d); }},
    {"file-format", MPV_FORMAT_STRING, [](StreamInfo &i, const void *d) { i.fileFormat = TextOf(d); }},
    {"metadata/by-key/duration", MPV_FORMAT_STRING,
     [](StreamInfo &i, const void *d) { i.declaredDuration = TextOf(d); }},
    {"width", MPV_FORMAT_INT64, [](StreamInfo &i, const void *d) { i.width = ValueOf<int64_t>(d); }},
    {"height", MPV_FORMAT_INT64, [](StreamInfo &i, const void *d) { i.height = ValueOf<int64_t>(d); }},
};
constexpr int ItemCount = int(std::size(Items));
// Four bits hold up to 16 item indices; the static_assert stops the table outgrowing them.
constexpr int IndexBits = 4;
static_assert(ItemCount < (1 << IndexBits));

}  // namespace

void StreamInfoRequest::ask(mpv_handle *mpv)
{
    cancel();
    m_info = StreamInfo();
    if (!mpv)
        return;
    for (int i = 0; i < ItemCount; ++i) {
        // With generation 5 and index 2 the tag is (5 << 4) | 2, which is 82.
        const uint64_t tag = (m_generation << IndexBits) | uint64_t(i);
        if (mpv_get_property_async(mpv, tag, Items[i].name, Items[i].format) >= 0)
            ++m_pending;
    }
}

void StreamInfoRequest::cancel()
{
    // Raising the generation makes every reply still in flight carry a stale tag.
    ++m_generation;
    m_pending = 0;
}

bool StreamInfoRequest::take(const mpv_event &event)
{
    if (event.event_id != MPV_EVENT_GET_PROPERTY_REPLY || m_pending == 0
        || (event.reply_userdata >> IndexBits) != m_generation)
        return false;
    // From tag 82, 82 & 15 gives index 2.
    const int index = int(event.reply_userdata & ((1u << IndexBits) - 1));
    if (index >= ItemCount)
        return false;
    const auto *value = static_cast<const mpv_event_property *>(event.data);
    // An item this file lacks keeps its default.
    if (event.error >= 0 && value && value->format == Items[index].format && value->data)
        Items[index].store(m_info, value->data);
    // Failed replies count down too, so an ask always completes once all its replies have arrived.
    return --m_pending == 0;
}
