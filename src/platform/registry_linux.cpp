// SPDX-License-Identifier: MIT
#include "platform/registry.h"

#include "file_io/file_io.h"
#include "support/environment.h"

// Reads each candidate file and parses every file that could be read into one root, so a root with
// no readable files still has a non-null, empty key set.
ClassesRoot OpenClassesRoot() {
    ClassesRoot root;
    RegistrySource& source = root.source;
    std::vector<std::string> candidates;
    if (std::string file = EnvironmentValue("FILTER_CFG_REGISTRY"); !file.empty()) {
        source.kind = RegistrySource::Kind::File;
        source.location = file;
        candidates = {file};
    } else {
        source.kind = RegistrySource::Kind::WinePrefix;
        std::string prefix = EnvironmentValue("WINEPREFIX");
        // With neither WINEPREFIX nor HOME set, the location stays empty and no file is tried.
        if (prefix.empty()) {
            const std::string home = EnvironmentValue("HOME");
            if (!home.empty()) prefix = home + "/.wine";
        }
        source.location = prefix;
        // The machine's classes first; the user's own registrations (user.reg, under
        // Software\Classes of the user) are laid over them, as Windows merges the two.
        if (!prefix.empty()) candidates = {prefix + "/system.reg", prefix + "/user.reg"};
    }
    std::vector<std::string> contents;
    for (const std::string& path : candidates) {
        FileRead file = ReadWholeFile(path);
        if (file.status == FileRead::Status::Ok) {
            source.read.push_back(path);
            contents.push_back(std::move(file.bytes));
        } else if (file.status == FileRead::Status::Failed && source.error.empty()) {
            source.error = file.error;
        }
    }
    // These are views into contents, which outlives the parse. Files later in the list override
    // the default values of earlier ones.
    root.keys = ParseRegistryTexts(std::vector<std::string_view>(contents.begin(), contents.end()));
    return root;
}
