// SPDX-License-Identifier: MIT
// File dialog filters in the form the Qt file dialog takes: "Ini Files (*.ini) (*.ini);;All Files (*.*) (*)".
// The dialog hides each entry's last parentheses (the patterns it matches), so the user sees
// the display texts as written.
#pragma once

#include <string>
#include <string_view>

// "Ini Files (*.ini)|*.ini|All Files (*.*)|*.*" -> "Ini Files (*.ini) (*.ini);;All Files (*.*) (*)":
// each entry keeps its display text and ends with the patterns Qt reads; "*.*" becomes "*"
// there, so that an "all files" entry also lists names without a dot.
std::string DialogFilter(std::string_view filter);
// "doc|rtf" -> "*.doc;*.rtf (*.doc *.rtf);;All files (*.*) (*)"; empty for an empty list.
std::string ExtensionsFilter(std::string_view extensions);
