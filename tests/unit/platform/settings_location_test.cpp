// SPDX-License-Identifier: MIT
// The tool's folders follow the XDG base directory rules: an absolute XDG_CONFIG_HOME,
// XDG_STATE_HOME or XDG_RUNTIME_DIR names the base folder; a relative or empty one is ignored
// and the default applies (~/.config, ~/.local/state, the temporary folder).
#include "platform/private_folder.h"
#include "platform/settings_location.h"

#include "common/test_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

struct EnvCase {
    const char* name;
    std::optional<std::string> config, state, runtime, home; // "$T" stands for a real folder
    std::string settingsFile, stateFolder, runtimeFolder;
};

std::string Expand(std::string text, const std::string& folder) {
    for (auto at = text.find("$T"); at != std::string::npos; at = text.find("$T"))
        text.replace(at, 2, folder);
    return text;
}

void Set(TestFolder& test, const char* variable, const std::optional<std::string>& value,
         const std::string& folder) {
    test.Set(variable, value ? std::optional<std::string>(Expand(*value, folder)) : std::nullopt);
}

std::string AccountHome() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

} // namespace

TEST(XdgFolders, AbsoluteValuesNameTheFoldersOthersAreIgnored) {
    TestFolder test; // holds run/
    const std::string folder = test.Path().substr(0, test.Path().size() - 1);
    const std::string uid = std::to_string(getuid());
    const std::string account = AccountHome();
    const EnvCase cases[] = {
        {"unset: the defaults under HOME", std::nullopt, std::nullopt, std::nullopt, "/h",
         "/h/.config/filter_cfg/filt_cfg.ini", "/h/.local/state/filter_cfg", "$T/filter_cfg-" + uid},
        {"absolute values", "/c", "/s/", "$T/run", "/h", "/c/filter_cfg/filt_cfg.ini", "/s/filter_cfg",
         "$T/run/filter_cfg"},
        {"relative values are ignored", "c", "./s", "run", "/h", "/h/.config/filter_cfg/filt_cfg.ini",
         "/h/.local/state/filter_cfg", "$T/filter_cfg-" + uid},
        {"empty values are ignored", "", "", "", "/h", "/h/.config/filter_cfg/filt_cfg.ini",
         "/h/.local/state/filter_cfg", "$T/filter_cfg-" + uid},
        {"a relative HOME gives the account's home folder", std::nullopt, std::nullopt, std::nullopt, "h",
         account + "/.config/filter_cfg/filt_cfg.ini", account + "/.local/state/filter_cfg",
         "$T/filter_cfg-" + uid},
    };
    // The runtime folder's fallback is the temporary folder: TMPDIR, here the test's folder,
    // which is also the current folder, so a relative "run" names a folder that exists.
    test.Set("TMPDIR", folder);
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    for (const EnvCase& c : cases) {
        Set(test, "XDG_CONFIG_HOME", c.config, folder);
        Set(test, "XDG_STATE_HOME", c.state, folder);
        Set(test, "XDG_RUNTIME_DIR", c.runtime, folder);
        Set(test, "HOME", c.home, folder);
        EXPECT_EQ(ToolSettingsFile(""), c.settingsFile) << c.name;
        EXPECT_EQ(StateFolderPath(), c.stateFolder) << c.name;
        EXPECT_EQ(RuntimeFolderPath(), Expand(c.runtimeFolder, folder)) << c.name;
    }
    std::filesystem::current_path(current);
}
