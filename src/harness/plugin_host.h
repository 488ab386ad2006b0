// SPDX-License-Identifier: MIT
// The plugin host (the program started with --plugin-host) makes every viewer plugin call for one
// editor over its standard input and output: it shows the preview windows, hands back feature
// flags and thumbnails, and passes messages to the editor. A crash or hang costs only this
// process, which ends at once when its editor goes away.
#pragma once

int RunPluginHost(int argc, char** argv);
