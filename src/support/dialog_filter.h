// File dialog filters in the form the Qt file dialog takes: "Ini Files (*.ini);;All Files (*.*)".
#pragma once

#include <string>
#include <string_view>

// "Ini Files (*.ini)|*.ini|All Files (*.*)|*.*" -> "Ini Files (*.ini);;All Files (*.*)".
std::string DialogFilter(std::string_view filter);
// "doc|rtf" -> "*.doc;*.rtf (*.doc *.rtf);;All files (*.*)"; empty for an empty list.
std::string ExtensionsFilter(std::string_view extensions);
