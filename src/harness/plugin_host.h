// The plugin host: the program started with --plugin-host makes every call into the viewer
// plugin module for one editor, which talks to it over the host's standard input and output.
// The host shows the preview and custom thumbnail windows itself and hands back feature flags
// and thumbnail pictures; messages for the user travel to the editor, which shows them and sends
// the answer back. A plugin that crashes or hangs costs this process, never the editor's data.
// The host ends at once, without saving anything, when the editor closes its input.
#pragma once

int RunPluginHost(int argc, char** argv);
