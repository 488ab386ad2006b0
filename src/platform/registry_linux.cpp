// SPDX-License-Identifier: MIT
#include "platform/registry.h"

#include "support/environment.h"

#include <fstream>
#include <iterator>

std::string RegistryFilePath() {
    const std::string explicitFile = EnvironmentValue("FILTER_CFG_REGISTRY");
    if (!explicitFile.empty()) return explicitFile;
    std::string prefix = EnvironmentValue("WINEPREFIX");
    if (prefix.empty()) {
        const std::string home = EnvironmentValue("HOME");
        if (home.empty()) return {};
        prefix = home + "/.wine";
    }
    return prefix + "/system.reg";
}

std::unique_ptr<RegistryKeys> OpenClassesRoot() {
    std::string bytes;
    const std::string path = RegistryFilePath();
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return ParseRegistryText(bytes);
}
