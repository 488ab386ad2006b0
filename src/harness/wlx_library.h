// SPDX-License-Identifier: MIT
// The viewer plugin module of the plugin host: loading, binding of its entry points, the record
// of default parameters that points it at the working copy, and its feature flags. Only the
// plugin host loads modules; the editor never does. A module is never unloaded from the
// process: freeing forgets its handle and entry points only, because Qt-based modules cannot be
// unloaded safely.
#pragma once

#include "harness/wlx_api.h"

#include <cstdint>
#include <string>

struct TWLXLibrary {
    std::string ModulePath;
    void* Handle = nullptr; // none: not loaded
    ListLoadFn ListLoad = nullptr;
    ListSetDefaultParamsFn ListSetDefaultParams = nullptr;
    ListCloseWindowFn ListCloseWindow = nullptr;
    ListGetPreviewBitmapFn ListGetPreviewBitmap = nullptr;
    int32_t Features = 0; // 0 until a load
    // Kept for the run, so a plugin that holds on to the record's address reads valid memory.
    WlxDefaultParams Params{};

    bool Loaded() const { return Handle != nullptr; }
    bool SupportsLineTest() const { return (Features & kWlxFeatureLineTest) != 0; }
};

struct WlxLoadResult {
    bool ok = false;
    std::string message; // what to tell the user when !ok; empty when ok
};

// Loads and binds lib.ModulePath unless it is loaded already; with `reload` a loaded module is
// freed first. Points the plugin at `iniPath`. On failure the module is not loaded.
WlxLoadResult LoadWlxLibrary(TWLXLibrary& lib, bool reload, const std::string& iniPath);

// Forgets the module (see above); the feature flags stay as last known.
void FreeWlxLibrary(TWLXLibrary& lib);

// The record pointing at `iniPath`; false when the path (with its terminating zero) does not fit.
bool FillWlxDefaultParams(WlxDefaultParams& params, const std::string& iniPath);
