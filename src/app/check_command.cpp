// SPDX-License-Identifier: MIT
#include "app/check_command.h"

#include "config/config_check.h"

#include <cstdio>

int RunCheckCommand(const std::string& file, const std::string& hostPath) {
    std::string error;
    const auto findings = CheckConfigurationFile(file, hostPath, &error);
    if (!findings) {
        std::fprintf(stderr, "filter_cfg: cannot read %s: %s\n", file.c_str(), error.c_str());
        return 2;
    }
    for (const Finding& finding : *findings) {
        // Bytes as the file holds them: a group name need not be valid text.
        const std::string line = FindingLine(finding, file) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::fflush(stdout);
    return findings->empty() ? 0 : 1;
}
