// SPDX-License-Identifier: MIT
#include "app/program.h"
#include "harness/host_protocol.h"
#include "harness/plugin_host.h"

#include <cstring>

int main(int argc, char** argv) {
    // The plugin host serves one editor: it takes no instance lock and no private folder.
    if (argc > 1 && std::strcmp(argv[1], kPluginHostOption) == 0) return RunPluginHost(argc, argv);
    return RunProgram(argc, argv);
}
