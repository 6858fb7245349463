/*
 * Implements the MprisRootAdaptor methods: a translated identity and a fixed desktop-entry name,
 * the URI schemes taken from MprisUriSchemes, a fixed list of video MIME types, and Raise and Quit
 * passed to the media controls.
 */
#include "app/mpris_root_adaptor.h"

#include "app/media_controls.h"
#include "app/mpris_uri.h"

MprisRootAdaptor::MprisRootAdaptor(MediaControls *controls)
    : QDBusAbstractAdaptor(controls), m_controls(controls)
{
}

QString MprisRootAdaptor::Identity() const
{
    return tr("青岚播放器");
}

QString MprisRootAdaptor::DesktopEntry() const
{
    return QStringLiteral("qinglan-player");
}

QStringList MprisRootAdaptor::SupportedUriSchemes() const
{
    return MprisUriSchemes();
}

QStringList MprisRootAdaptor::SupportedMimeTypes() const
{
    // The common ones of the desktop entry's list.
    return {QStringLiteral("video/mp4"), QStringLiteral("video/x-flv"), QStringLiteral("video/webm"),
            QStringLiteral("video/x-matroska"), QStringLiteral("video/quicktime"),
            QStringLiteral("video/mpeg"), QStringLiteral("video/3gpp")};
}

void MprisRootAdaptor::Raise()
{
    m_controls->Raise();
}

void MprisRootAdaptor::Quit()
{
    m_controls->Quit();
}
