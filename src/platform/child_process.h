// SPDX-License-Identifier: MIT
// What a process started to serve its parent (the plugin host) needs of the system: to end
// together with that parent, and a message stream over its standard input and output into
// which nothing else writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// From now on this process ends when the one that started it ends: the system ends it even
// while it hangs and reads nothing. False when that process has ended already.
bool EndWithParent();

// The ends of the message stream: standard input, read without waiting, and a private copy of
// standard output. Standard output itself now leads to standard error, so what anything else in
// the process prints never reaches the stream, and the copy is not inherited by processes
// started later. Nothing when the streams cannot be set up so.
struct MessageStreamEnds {
    intptr_t in = -1;
    intptr_t out = -1;
};
std::optional<MessageStreamEnds> TakeStandardStreams();

// Reads what has arrived, without waiting: the count read (> 0), 0 at the end of the stream
// (the other side closed it, or it failed), -1 when nothing more has arrived yet.
int64_t ReadArrived(intptr_t in, char* buffer, size_t size);

// Writes all `size` bytes, waiting while the other side is slow; false when it is gone.
bool WriteAll(intptr_t out, const char* data, size_t size);
