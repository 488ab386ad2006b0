// SPDX-License-Identifier: MIT
#include "platform/fault_guard.h"

#include <csetjmp>
#include <csignal>
#include <vector>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

// The innermost guarded call of this thread; the handlers jump back to it.
thread_local sigjmp_buf* t_jump = nullptr;

void OnFatalSignal(int signal) {
    if (t_jump) siglongjmp(*t_jump, signal);
    // Not inside a guarded call: behave as if no handler were installed.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// An alternate stack lets the handler run even when the call overflowed its stack.
void EnsureAlternateStack() {
    thread_local std::vector<char> stack;
    if (!stack.empty()) return;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return; // one is in place
    stack.resize(64 * 1024);
    stack_t alt{};
    alt.ss_sp = stack.data();
    alt.ss_size = stack.size();
    alt.ss_flags = 0;
    sigaltstack(&alt, nullptr);
}

} // namespace

bool RunFaultGuarded(const std::function<void()>& call) {
    EnsureAlternateStack();
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    struct sigaction previous[kSignalCount];
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &action, &previous[i]);

    sigjmp_buf jump;
    sigjmp_buf* const outer = t_jump;
    volatile bool returned = false;
    // The saved signal mask is restored by the jump, so the signal is not left blocked.
    if (sigsetjmp(jump, 1) == 0) {
        t_jump = &jump;
        try {
            call();
        } catch (...) {
            t_jump = outer;
            for (int i = 0; i < kSignalCount; ++i)
                sigaction(kFatalSignals[i], &previous[i], nullptr);
            throw;
        }
        returned = true;
    }
    t_jump = outer;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &previous[i], nullptr);
    return returned;
}
