// SPDX-License-Identifier: MIT
// One running instance per user: an exclusive, non-blocking lock on a file in the private
// folder. The kernel drops the lock when the process ends, even by a crash, so a stale lock
// can never keep the tool from starting.
#pragma once

#include <string>

enum class InstanceLock { Acquired, HeldByOther, Failed };

// Takes the lock on `lockFile` (created when missing, never through a symbolic link) and
// keeps it until the process ends.
InstanceLock AcquireInstanceLock(const std::string& lockFile);
