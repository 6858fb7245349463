#pragma once

#include <QUrl>

// True when moving from one address to the other stays on the same video: only the fragment
// or a time to start at ("t", "start", "time_continue") differs, as a page's own chapter
// links and its "share at this time" make. Another path, host or any other query item (as
// "?v=" of another video) is another page.
bool IsSameVideoPage(const QUrl &from, const QUrl &to);
