/*
 * Implements the org.mpris.MediaPlayer2.Player interface by passing each property read, property
 * write and method call unchanged to the MediaControls that owns this adaptor, so all checks and
 * unit conversions are done there. Only MinimumRate and MaximumRate answer on their own, from the
 * StreamFeatures speed limits.
 */
#include "app/mpris_player_adaptor.h"

#include "app/media_controls.h"
#include "player/stream_features.h"

// The controls are the parent, so the adaptor is deleted with them and m_controls stays valid for
// as long as it lives.
MprisPlayerAdaptor::MprisPlayerAdaptor(MediaControls *controls)
    : QDBusAbstractAdaptor(controls), m_controls(controls)
{
}

QString MprisPlayerAdaptor::PlaybackStatus() const
{
    return m_controls->PlaybackStatusText();
}

double MprisPlayerAdaptor::Rate() const
{
    return m_controls->Rate();
}

void MprisPlayerAdaptor::SetRate(double rate)
{
    m_controls->SetRate(rate);
}

double MprisPlayerAdaptor::MinimumRate() const
{
    return StreamFeatures::MinimumSpeed;
}

double MprisPlayerAdaptor::MaximumRate() const
{
    return StreamFeatures::MaximumSpeed;
}

QVariantMap MprisPlayerAdaptor::Metadata() const
{
    return m_controls->Metadata();
}

double MprisPlayerAdaptor::Volume() const
{
    return m_controls->Volume();
}

void MprisPlayerAdaptor::SetVolume(double volume)
{
    m_controls->SetVolume(volume);
}

qlonglong MprisPlayerAdaptor::Position() const
{
    // Microseconds, always a multiple of one second, because the host reports whole seconds.
    return m_controls->PositionUs();
}

bool MprisPlayerAdaptor::CanGoNext() const
{
    return m_controls->CanGoNext();
}

bool MprisPlayerAdaptor::CanGoPrevious() const
{
    return m_controls->CanGoPrevious();
}

QString MprisPlayerAdaptor::LoopStatus() const
{
    return m_controls->LoopStatusText();
}

void MprisPlayerAdaptor::SetLoopStatus(const QString &status)
{
    m_controls->SetLoopStatus(status);
}

void MprisPlayerAdaptor::Next()
{
    m_controls->Next();
}

void MprisPlayerAdaptor::Previous()
{
    m_controls->Previous();
}

void MprisPlayerAdaptor::PlayPause()
{
    m_controls->PlayPause();
}

void MprisPlayerAdaptor::Play()
{
    m_controls->Play();
}

void MprisPlayerAdaptor::Pause()
{
    m_controls->Pause();
}

void MprisPlayerAdaptor::Stop()
{
    m_controls->Stop();
}

void MprisPlayerAdaptor::Seek(qlonglong offset)
{
    // The offset is relative and in microseconds; a negative value seeks backwards.
    m_controls->Seek(offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &trackId, qlonglong position)
{
    m_controls->SetPosition(trackId, position);
}

void MprisPlayerAdaptor::OpenUri(const QString &uri)
{
    m_controls->OpenUri(uri);
}
