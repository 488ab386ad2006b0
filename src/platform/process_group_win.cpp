// SPDX-License-Identifier: MIT
// Process groups on Windows are job objects held by the parent: one job per leader, terminated
// as a whole, and set to end its processes when its last handle closes, so a parent that ends
// in any way takes its groups with it.
#include "platform/process_group.h"

#include <windows.h>

#include <map>
#include <mutex>

namespace {

std::mutex& JobsLock() {
    static std::mutex lock;
    return lock;
}

std::map<int64_t, HANDLE>& Jobs() {
    static std::map<int64_t, HANDLE> jobs;
    return jobs;
}

} // namespace

void LeadNewProcessGroup() {}

void GatherProcessGroup(int64_t leader) {
    if (leader <= 0) return;
    HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(leader));
    if (!process) return;
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job && SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
        AssignProcessToJobObject(job, process)) {
        const std::lock_guard<std::mutex> hold(JobsLock());
        HANDLE& slot = Jobs()[leader];
        if (slot) CloseHandle(slot);
        slot = job;
    } else if (job) {
        CloseHandle(job);
    }
    CloseHandle(process);
}

void KillProcessGroup(int64_t leader) {
    if (leader <= 0) return;
    HANDLE job = nullptr;
    {
        const std::lock_guard<std::mutex> hold(JobsLock());
        auto found = Jobs().find(leader);
        if (found == Jobs().end()) return;
        job = found->second;
        Jobs().erase(found);
    }
    TerminateJobObject(job, 1);
    CloseHandle(job);
}
