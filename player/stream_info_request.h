#pragma once
// What a stream reads about a file once it is loaded, asked for without blocking. The core
// may still be opening the audio and video outputs then, and the first frame needs the
// UI thread to draw it: a blocking read there would hold both up until mpv gives up
// waiting for that frame.

#include <QString>
#include <QtGlobal>

struct mpv_event;
struct mpv_handle;

struct StreamInfo {
    double duration = -1;  // mpv's duration, estimated or declared; -1 unknown
    qint64 fileSize = 0;
    qint64 streamPos = 0;
    QString fileFormat;
    QString declaredDuration;  // the container's own "duration" metadata, as text
    qint64 width = 0;
    qint64 height = 0;
};

class StreamInfoRequest {
public:
    // Asks for every item at once; replies to an earlier ask are ignored from now on.
    void ask(mpv_handle *mpv);
    // Replies that arrive after this are ignored.
    void cancel();
    // Takes an MPV_EVENT_GET_PROPERTY_REPLY; true when it was the last reply of the ask.
    bool take(const mpv_event &event);
    bool pending() const { return m_pending > 0; }
    const StreamInfo &info() const { return m_info; }

private:
    quint64 m_generation = 0;
    int m_pending = 0;
    StreamInfo m_info;
};
