// SPDX-License-Identifier: MIT
// The plugin host (the program started with --plugin-host) makes every viewer plugin call for one
// editor over its standard input and output: it shows the preview windows, hands back feature
// flags and thumbnails, and passes messages to the editor. A crash or hang costs only this
// process, which ends at once when its editor goes away.
#pragma once

#include <functional>
#include <memory>

class Dialogs;

int RunPluginHost(int argc, char** argv);

// Gives the dialogs the host uses in place of its own, which it is handed (and which outlive
// the result): a test build of the host watches the windows it shows this way.
using HostDialogsWrapper = std::function<std::unique_ptr<Dialogs>(Dialogs& hostDialogs)>;
int RunPluginHost(int argc, char** argv, const HostDialogsWrapper& wrap);
