#pragma once
// The player movie's short-lived file: written before the control loads it, deleted right
// after. It runs as code inside the player, so it is only ever written fresh, and only in a
// folder no other user can write: the program's directory when that is the user's own,
// otherwise a new private folder in the runtime directory (or the temporary one).

#include <QByteArray>
#include <QString>

namespace MovieFile {

inline constexpr const char *FileName = "VAziPlay.Swf";

// The directory the program runs from. A test may point it elsewhere; empty restores it.
QString ProgramDirectory();
void SetProgramDirectory(const QString &directory);

// Writes bytes as a new file of that name and gives its full path; empty when no file
// could be written. A file of that name already in the program's directory is replaced;
// one that cannot be removed is never used, and the movie goes in a private folder. So it
// does while another start from the same directory has its movie there (written, not yet
// removed): that directory is this start's alone until Remove.
QString Write(const QByteArray &bytes);

// Deletes a file Write gave, and the private folder made for it; frees the directory.
void Remove(const QString &path);

}  // namespace MovieFile
