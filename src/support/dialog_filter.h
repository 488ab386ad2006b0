// File dialog filters in the form the Qt file dialog takes: "Ini Files (*.ini);;All Files (*.*) (*)".
#pragma once

#include <string>
#include <string_view>

// "Ini Files (*.ini)|*.ini|All Files (*.*)|*.*" -> "Ini Files (*.ini);;All Files (*.*) (*)": each
// entry keeps its display text and ends with the patterns Qt reads; "*.*" becomes "*" there,
// so that an "all files" entry also shows names without a dot.
std::string DialogFilter(std::string_view filter);
// "doc|rtf" -> "*.doc;*.rtf (*.doc *.rtf);;All files (*.*) (*)"; empty for an empty list.
std::string ExtensionsFilter(std::string_view extensions);
