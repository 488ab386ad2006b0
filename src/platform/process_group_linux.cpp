// SPDX-License-Identifier: MIT
#include "platform/process_group.h"

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

void LeadNewProcessGroup() {
    ::setpgid(0, 0);
}

void GatherProcessGroup(int64_t) {}

void KillProcessGroup(int64_t leader) {
    // Refused below one: the negated leader names the group for kill, and 0 would signal the
    // caller's own group.
    if (leader <= 0) return;
    ::kill(-static_cast<pid_t>(leader), SIGKILL);
}
