// A child process as the leader of its own process group, so that it and every process it
// starts can be ended as a whole, whatever became of the leader.
#pragma once

#include <cstdint>

// Makes the calling process the leader of a new process group. Async-signal-safe: meant for a
// child between its fork and its exec.
void LeadNewProcessGroup();

// Ends every process of the group that `leader` led (SIGKILL, which none can ignore), the
// leader included while it lives. Nothing for a leader of 0 or less.
void KillProcessGroup(int64_t leader);
