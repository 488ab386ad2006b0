// SPDX-License-Identifier: MIT
// The exported entry points of the sample viewer plugin. Test variants are built from this
// file with definitions that leave an entry out or make it fail:
//   SV_NO_CLOSE, SV_NO_BITMAP, SV_NO_FEATURES   leave out that entry point
//   SV_CRASH_LOAD, SV_THROW_LOAD                ListLoad faults (SIGSEGV) or throws, after it
//                                               put a half-made window into the parent
//   SV_CRASH_BITMAP, SV_THROW_BITMAP            ListGetPreviewBitmap faults or throws
//   SV_ORPHAN_WINDOW                            ListLoad returns a window without a parent
//   SV_BOGUS_WINDOW                             ListLoad returns a value that is no widget
//   SV_ABORT_LOAD                               ListLoad aborts the process (no guard catches it)
//   SV_STDOUT_NOISE                             every entry point prints to standard output
//   SV_HANG_LOAD, SV_HANG_BITMAP,               that entry point never returns; it first writes
//   SV_HANG_PARAMS, SV_HANG_FEATURES            its process id to the file $SV_HANG_MARKER names
//                                               (when set), then waits for signals forever, so
//                                               SIGKILL ends it
//   SV_SPAWN_CHILD                              ListLoad starts a child process that never
//                                               ends by itself and writes its process id to the
//                                               file $SV_CHILD_MARKER names (when set)
#include "harness/wlx_api.h"
#include "sample_viewer_core.h"

#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

int32_t g_closeCount = 0;
[[maybe_unused]] int64_t g_notAWidget[4] = {-1, -1, -1, -1};

[[maybe_unused]] void Noise(const char* entry) {
#if defined(SV_STDOUT_NOISE)
    std::printf("sample viewer: %s called\n", entry);
    std::fflush(stdout);
#else
    (void)entry;
#endif
}

[[maybe_unused]] void Fault() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 42;
}

// Never returns. The marker is written under another name and renamed, so a reader sees either
// no file or the whole process id.
[[maybe_unused]] void Hang() {
    if (const char* marker = std::getenv("SV_HANG_MARKER")) {
        const std::string partial = std::string(marker) + ".partial";
        if (FILE* f = std::fopen(partial.c_str(), "w")) {
            std::fprintf(f, "%ld\n", static_cast<long>(getpid()));
            std::fclose(f);
            std::rename(partial.c_str(), marker);
        }
    }
    for (;;)
        pause();
}

// A child of the plugin that outlives the call: it waits for signals forever. Between fork and
// its end the child makes only async-signal-safe calls, as a child of a threaded process must.
[[maybe_unused]] void SpawnChild() {
    const pid_t child = fork();
    if (child == 0)
        for (;;)
            pause();
    if (child < 0) return;
    if (const char* marker = std::getenv("SV_CHILD_MARKER")) {
        const std::string partial = std::string(marker) + ".partial";
        if (FILE* f = std::fopen(partial.c_str(), "w")) {
            std::fprintf(f, "%ld\n", static_cast<long>(child));
            std::fclose(f);
            std::rename(partial.c_str(), marker);
        }
    }
}

} // namespace

extern "C" {

WLX_EXPORT WlxWindow WLX_CALL ListLoad(WlxWindow parent, const char* file, int32_t showFlags) {
    Noise("ListLoad");
#if defined(SV_HANG_LOAD)
    Hang();
#elif defined(SV_ABORT_LOAD)
    std::abort();
#elif defined(SV_SPAWN_CHILD)
    SpawnChild();
#endif
#if defined(SV_CRASH_LOAD) || defined(SV_THROW_LOAD)
    (new QWidget(static_cast<QWidget*>(parent)))->setObjectName("HalfMade");
#endif
#if defined(SV_CRASH_LOAD)
    Fault();
#elif defined(SV_THROW_LOAD)
    throw std::runtime_error("sample viewer: ListLoad failed");
#endif
    if (!file) return nullptr;
#if defined(SV_BOGUS_WINDOW)
    (void)parent;
    (void)showFlags;
    return g_notAWidget;
#elif defined(SV_ORPHAN_WINDOW)
    (void)parent;
    return sample_viewer::CreateViewer(nullptr, file, showFlags);
#else
    return sample_viewer::CreateViewer(static_cast<QWidget*>(parent), file, showFlags);
#endif
}

WLX_EXPORT void WLX_CALL ListSetDefaultParams(WlxDefaultParams* params) {
    Noise("ListSetDefaultParams");
#if defined(SV_HANG_PARAMS)
    Hang();
#endif
    if (!params || params->size < static_cast<int32_t>(sizeof(WlxDefaultParams))) return;
    sample_viewer::SetIniPath(std::string(params->iniPath, strnlen(params->iniPath, sizeof params->iniPath)));
}

#if !defined(SV_NO_CLOSE)
WLX_EXPORT void WLX_CALL ListCloseWindow(WlxWindow window) {
    ++g_closeCount;
    if (window != static_cast<void*>(g_notAWidget)) delete static_cast<QWidget*>(window);
}
#endif

#if !defined(SV_NO_BITMAP)
WLX_EXPORT intptr_t WLX_CALL ListGetPreviewBitmap(const char* file, int32_t width, int32_t height, char*,
                                                  int32_t) {
    Noise("ListGetPreviewBitmap");
#if defined(SV_HANG_BITMAP)
    Hang();
#elif defined(SV_CRASH_BITMAP)
    Fault();
#elif defined(SV_THROW_BITMAP)
    throw std::runtime_error("sample viewer: ListGetPreviewBitmap failed");
#endif
    if (!file) return 0;
    return sample_viewer::ToBitmapBlock(sample_viewer::RenderThumbnail(file, width, height));
}
#endif

#if !defined(SV_NO_FEATURES)
WLX_EXPORT int32_t WLX_CALL ZTFeaturesSupported() {
#if defined(SV_HANG_FEATURES)
    Hang();
#endif
    return kWlxFeatureLineTest;
}
#endif

// Not part of the plugin ABI: lets tests see how often ListCloseWindow ran.
WLX_EXPORT int32_t SampleViewerCloseCount() {
    return g_closeCount;
}

} // extern "C"
