// SPDX-License-Identifier: MIT
// Runs a call so that a hardware fault inside it (Linux: SIGSEGV, SIGBUS, SIGFPE, SIGILL;
// Windows: an access violation, an illegal instruction, a division by zero, a stack overflow)
// ends that call instead of the process. Guards nest; a fault outside any guard behaves as if
// none were installed. What the call left half done is its caller's to abandon.
#pragma once

#include <functional>

// Runs `call`; true when it returned, false when a fault ended it. An exception leaving `call`
// passes through untouched.
bool RunFaultGuarded(const std::function<void()>& call);
