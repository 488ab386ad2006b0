// SPDX-License-Identifier: MIT
// Calls into a plugin module run guarded: a C++ exception or a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL) raised inside the call ends the call instead of the plugin host, which reports
// the fault to the editor and goes on. What the plugin left half done is its own. Faults no
// guard can catch (an abort, a hang) cost the host process, never the editor.
#pragma once

#include <functional>

// Runs `call`; true when it returned normally, false when it raised an exception or a fatal signal.
bool GuardedPluginCall(const std::function<void()>& call);

// The message shown when a guarded call failed.
inline constexpr const char* kPluginCallError = "Error calling the plugin function";
