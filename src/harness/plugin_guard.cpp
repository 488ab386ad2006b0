// SPDX-License-Identifier: MIT
#include "harness/plugin_guard.h"

#include "platform/fault_guard.h"

bool GuardedPluginCall(const std::function<void()>& call) {
    // The exception is caught inside the fault guard, so a fault and an exception both end only
    // the call and leave the guard as they found it.
    bool returned = false;
    const bool finished = RunFaultGuarded([&] {
        try {
            call();
            returned = true;
        } catch (...) {
        }
    });
    return finished && returned;
}
