// SPDX-License-Identifier: MIT
#include "harness/wlx_library.h"

#include "harness/plugin_guard.h"
#include "platform/module_loader.h"
#include "qt_adapters/translations.h"

#include <cstring>

namespace {

template <class Fn> Fn Resolve(void* module, const char* name) {
    return reinterpret_cast<Fn>(ModuleEntry(module, name));
}

// Binds the entry points and hands the plugin its record; an empty text on success.
std::string Bind(TWLXLibrary& lib, const std::string& iniPath) {
    // Built once, this message is returned for whichever of the three required entry points is
    // absent.
    const std::string invalid = TranslatedBytes(
        "WlxLibrary", QT_TRANSLATE_NOOP("WlxLibrary", "Invalid WLX plugin %1!"), {lib.ModulePath});
    lib.ListLoad = Resolve<ListLoadFn>(lib.Handle, "ListLoad");
    if (!lib.ListLoad) return invalid;
    lib.ListSetDefaultParams = Resolve<ListSetDefaultParamsFn>(lib.Handle, "ListSetDefaultParams");
    if (!lib.ListSetDefaultParams) return invalid;
    lib.ListCloseWindow = Resolve<ListCloseWindowFn>(lib.Handle, "ListCloseWindow");
    if (!lib.ListCloseWindow) return invalid;
    // ListGetPreviewBitmap is optional and may stay null.
    lib.ListGetPreviewBitmap = Resolve<ListGetPreviewBitmapFn>(lib.Handle, "ListGetPreviewBitmap");

    // A cut path would point the plugin at some other file, so a long one is refused.
    if (!FillWlxDefaultParams(lib.Params, iniPath))
        return TranslatedBytes(
            "WlxLibrary",
            QT_TRANSLATE_NOOP("WlxLibrary",
                              "The path of the working copy is too long for the WLX plugin: %1"),
            {iniPath});
    // A fault inside the plugin yields kPluginCallError, and LoadWlxLibrary then forgets the
    // module.
    if (!GuardedPluginCall([&lib] { lib.ListSetDefaultParams(&lib.Params); })) return kPluginCallError;

    int32_t features = 0;
    // ZTFeaturesSupported is optional; when it is absent or its call faults, the flags stay 0.
    if (auto supported = Resolve<ZTFeaturesSupportedFn>(lib.Handle, "ZTFeaturesSupported")) {
        if (!GuardedPluginCall([&] { features = supported(); })) features = 0;
    }
    lib.Features = features;
    return std::string();
}

} // namespace

bool FillWlxDefaultParams(WlxDefaultParams& params, const std::string& iniPath) {
    // A 259-byte path fits with its terminating zero in the 260-byte field; a 260-byte one is
    // refused before the record is touched.
    if (iniPath.size() >= sizeof params.iniPath) return false;
    // Zeroing first leaves every byte after the terminator zero.
    params = WlxDefaultParams{};
    params.size = static_cast<int32_t>(sizeof(WlxDefaultParams));
    params.versionLow = 0;
    params.versionHigh = 2;
    std::memcpy(params.iniPath, iniPath.data(), iniPath.size());
    params.iniPath[iniPath.size()] = '\0';
    return true;
}

void FreeWlxLibrary(TWLXLibrary& lib) {
    // Only the handle and entry points are dropped; the module stays mapped, and Features and
    // Params keep their values.
    lib.Handle = nullptr;
    lib.ListLoad = nullptr;
    lib.ListSetDefaultParams = nullptr;
    lib.ListCloseWindow = nullptr;
    lib.ListGetPreviewBitmap = nullptr;
}

WlxLoadResult LoadWlxLibrary(TWLXLibrary& lib, bool reload, const std::string& iniPath) {
    // After this the handle is null, so the check below goes on to load the module anew.
    if (reload && lib.Loaded()) FreeWlxLibrary(lib);
    if (lib.Loaded()) return {true, {}};

    std::string reason;
    lib.Handle = LoadModule(lib.ModulePath, reason);
    if (!lib.Handle)
        return {false,
                TranslatedBytes("WlxLibrary",
                                QT_TRANSLATE_NOOP("WlxLibrary", "Unable to load the WLX plugin, Error %1"),
                                {reason})};

    const std::string failure = Bind(lib, iniPath);
    // A failed bind leaves the module unloaded, so Loaded() is false on every failure.
    if (!failure.empty()) {
        FreeWlxLibrary(lib);
        return {false, failure};
    }
    return {true, {}};
}
