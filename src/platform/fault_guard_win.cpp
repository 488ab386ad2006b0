// SPDX-License-Identifier: MIT
// Faults on Windows come as structured exceptions. A vectored handler sees them first; inside a
// guarded call it sends the faulting thread on to a resumption routine, which jumps back to the
// guard from ordinary code (never from within the handler), as the Linux guard jumps from its
// signal handler.
#include "platform/fault_guard.h"

#include <windows.h>

#include <csetjmp>

namespace {

// The innermost guarded call of this thread; the resumption routine jumps back to it.
thread_local jmp_buf* t_jump = nullptr;

bool IsFault(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_STACK_OVERFLOW:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void ResumeAtGuard() {
    std::longjmp(*t_jump, 1);
}

LONG CALLBACK OnFault(EXCEPTION_POINTERS* info) {
    if (!t_jump || !IsFault(info->ExceptionRecord->ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    CONTEXT* context = info->ContextRecord;
#if defined(_M_X64) || defined(__x86_64__)
    // The routine starts as if called: an aligned stack with room for a return address.
    context->Rsp = (context->Rsp & ~DWORD64{15}) - 8;
    context->Rip = reinterpret_cast<DWORD64>(&ResumeAtGuard);
#elif defined(_M_IX86) || defined(__i386__)
    context->Esp = (context->Esp & ~DWORD{15}) - 4;
    context->Eip = reinterpret_cast<DWORD>(&ResumeAtGuard);
#elif defined(_M_ARM64) || defined(__aarch64__)
    context->Sp &= ~DWORD64{15};
    context->Pc = reinterpret_cast<DWORD64>(&ResumeAtGuard);
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

bool RunFaultGuarded(const std::function<void()>& call) {
    // A stack overflow leaves the guard page used up; room for the resumption is kept aside.
    ULONG reserve = 64 * 1024;
    SetThreadStackGuarantee(&reserve);
    void* const handler = AddVectoredExceptionHandler(1, OnFault);
    jmp_buf jump;
    jmp_buf* const outer = t_jump;
    volatile bool returned = false;
    if (setjmp(jump) == 0) {
        t_jump = &jump;
        try {
            call();
        } catch (...) {
            t_jump = outer;
            RemoveVectoredExceptionHandler(handler);
            throw;
        }
        returned = true;
    }
    t_jump = outer;
    RemoveVectoredExceptionHandler(handler);
    return returned;
}
