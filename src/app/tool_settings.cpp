// SPDX-License-Identifier: MIT
#include "app/tool_settings.h"

#include "platform/settings_location.h"
#include "support/environment.h"
#include "support/ini_profile.h"

namespace {

// Both '\' and '/' count as a delimiter, so a path in either style is left as it is; empty text
// has none.
bool EndsInDelimiter(const std::string& text) {
    return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

} // namespace

std::string ReadPluginSetting(const std::string& settingsFile) {
    return ReadIniString("General", "Plugin", "filter.dll", settingsFile).value;
}

// The settings file's folder is dealt with before the write, so the write does not rest on an
// earlier run having made it.
void WritePluginSetting(const std::string& settingsFile, const std::string& value) {
    EnsureFolderOf(settingsFile);
    WriteIniString("General", "Plugin", value, settingsFile);
}

std::string ReadHostSetting(const std::string& settingsFile) {
    return ReadIniString("General", "SubstTCPathIfEmpty", "", settingsFile).value;
}

void WriteHostSetting(const std::string& settingsFile, const std::string& value) {
    EnsureFolderOf(settingsFile);
    WriteIniString("General", "SubstTCPathIfEmpty", value, settingsFile);
}

// `programFolder` is joined without a delimiter of its own, so it must already end in one. For
// example, "viewer.dll" in folder "C:\Tools\" gives "C:\Tools\viewer.dll", while "D:x.dll" and
// "%APPDATA%\x.dll" keep their own folder.
std::string ResolvePluginPath(const std::string& value, const std::string& programFolder) {
    std::string path = value;
    const bool hasFolder = value.find_first_of("\\/:") != std::string::npos;
    if (!hasFolder && value.find('%') == std::string::npos) path = programFolder + value;
    return ExpandEnvRefs(path);
}

std::string WithTrailingDelimiter(const std::string& path) {
    if (path.empty() || EndsInDelimiter(path)) return path;
    // For example, "/opt/tc" gets '/', while "C:\tc" and the mixed "C:\tc/x" get '\'.
    const bool unixStyle = path.find('/') != std::string::npos && path.find('\\') == std::string::npos;
    return path + (unixStyle ? '/' : '\\');
}

// Expansion comes first, so a reference whose value already ends in a delimiter gets no second
// one.
std::string HostVariableValue(const std::string& hostPath) {
    return WithTrailingDelimiter(ExpandEnvRefs(hostPath));
}
