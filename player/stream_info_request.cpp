#include "player/stream_info_request.h"

#include <iterator>
#include <mpv/client.h>

namespace {

struct Item {
    const char *name;
    mpv_format format;
};

// Replies come back in the order asked.
constexpr Item Items[] = {
    {"duration", MPV_FORMAT_DOUBLE},
    {"file-size", MPV_FORMAT_INT64},
    {"stream-pos", MPV_FORMAT_INT64},
    {"file-format", MPV_FORMAT_STRING},
    {"metadata/by-key/duration", MPV_FORMAT_STRING},
    {"width", MPV_FORMAT_INT64},
    {"height", MPV_FORMAT_INT64},
};
constexpr int ItemCount = int(std::size(Items));
constexpr int IndexBits = 4;
static_assert(ItemCount < (1 << IndexBits));

void Store(StreamInfo &info, int index, const mpv_event_property &value)
{
    if (value.format == MPV_FORMAT_NONE || !value.data)
        return;  // unavailable for this file: the default stays
    switch (index) {
    case 0: info.duration = *static_cast<double *>(value.data); break;
    case 1: info.fileSize = *static_cast<int64_t *>(value.data); break;
    case 2: info.streamPos = *static_cast<int64_t *>(value.data); break;
    case 3: info.fileFormat = QString::fromUtf8(*static_cast<char **>(value.data)); break;
    case 4: info.declaredDuration = QString::fromUtf8(*static_cast<char **>(value.data)); break;
    case 5: info.width = *static_cast<int64_t *>(value.data); break;
    case 6: info.height = *static_cast<int64_t *>(value.data); break;
    }
}

}  // namespace

void StreamInfoRequest::ask(mpv_handle *mpv)
{
    cancel();
    m_info = StreamInfo();
    if (!mpv)
        return;
    for (int i = 0; i < ItemCount; ++i) {
        const uint64_t tag = (m_generation << IndexBits) | uint64_t(i);
        if (mpv_get_property_async(mpv, tag, Items[i].name, Items[i].format) >= 0)
            ++m_pending;
    }
}

void StreamInfoRequest::cancel()
{
    ++m_generation;
    m_pending = 0;
}

bool StreamInfoRequest::take(const mpv_event &event)
{
    if (event.event_id != MPV_EVENT_GET_PROPERTY_REPLY || m_pending == 0
        || (event.reply_userdata >> IndexBits) != m_generation)
        return false;
    const int index = int(event.reply_userdata & ((1u << IndexBits) - 1));
    if (index >= ItemCount)
        return false;
    if (event.error >= 0 && event.data)
        Store(m_info, index, *static_cast<const mpv_event_property *>(event.data));
    return --m_pending == 0;
}
