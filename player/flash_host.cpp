/*
 * Sets up the player control. The built-in movie is read from the Qt resources, written to a file
 * by MovieFile, loaded into the control, and the file is removed. Right clicks on the control's
 * parent window are then hooked, so Init must run before the control is used.
 */
#include "player/flash_host.h"

#include "player/movie_file.h"
#include "player/right_click_hook.h"

#include <QFile>

namespace {

QByteArray PlayerMovieBytes()
{
    QFile movie(QStringLiteral(":/assets/movie/player_movie.qml"));
    // A missing resource gives empty bytes, which are still written and loaded.
    return movie.open(QIODevice::ReadOnly) ? movie.readAll() : QByteArray();
}

}  // namespace

FlashHost::FlashHost() = default;
FlashHost::~FlashHost() = default;
// Copies take the control and the movie path as they are.
FlashHost::FlashHost(const FlashHost &other) = default;
FlashHost &FlashHost::operator=(const FlashHost &other) = default;

void FlashHost::Init(QWidget *parent, int x, int y, int width, int height,
                     RightClickCallback callback)
{
    m_moviePath = MovieFile::Write(PlayerMovieBytes());
    m_control.Create(parent, x, y, width, height);
    m_control.SetAllowFullScreen(QStringLiteral("true"));
    m_control.SetMovie(m_moviePath);
    // Removed right after SetMovie; m_moviePath keeps the name even though the file is gone.
    MovieFile::Remove(m_moviePath);
    InstallRightClickHook(m_control.ParentWindow(), callback);
}

QWidget *FlashHost::ParentWindow() const
{
    return m_control.ParentWindow();
}

void FlashHost::Move(int x, int y, int width, int height)
{
    m_control.Move(x, y, width, height);
}
