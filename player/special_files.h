#pragma once
// Local files that are no files to play: a fifo, a socket or a device.

#include <QString>

// True when address (a path or a file: address) names an existing fifo, socket or device:
// opening one to read may wait for as long as nothing writes to it, which would hold every
// later file back too.
bool IsSpecialLocalFile(const QString &address);
