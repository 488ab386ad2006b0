// SPDX-License-Identifier: MIT
// A child process as the leader of its own process group, so that it and every process it
// starts can be ended as a whole, whatever became of the leader.
#pragma once

#include <cstdint>

// Makes the calling process the leader of a new process group. Async-signal-safe: meant for a
// child between its fork and its exec. Where processes are not forked (Windows) it does
// nothing, and GatherProcessGroup forms the group instead.
void LeadNewProcessGroup();

// Called by the parent once `leader` has started. On Windows it puts the leader in a job object
// of its own, which takes in every process it starts from then on and ends them all when the
// parent ends; on Linux nothing, as the leader formed its group itself.
void GatherProcessGroup(int64_t leader);

// Ends every process of the group that `leader` led (SIGKILL, which none can ignore; on
// Windows the job is terminated), the leader included while it lives. Nothing for a leader of 0
// or less.
void KillProcessGroup(int64_t leader);
