// SPDX-License-Identifier: MIT
// Rules of the group editing commands that need no window: the extension field's text and
// caption, appending a picked extension, and reading a header pattern from a sample file.
#pragma once

#include "qt_adapters/text_codec.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kMaxExtLength = 255;

// Cut to 255 characters, then upper case: ASCII letters always; other letters only in a
// Windows-1252 document, by the code page's own letter pairs as UpperText upper-cases stored
// names (so "µ" and "ß" stay, and "ÿ" becomes "Ÿ"), because a UTF-8 document's stored names
// keep their non-ASCII characters as they are. The field then names the very section the group
// list shows and the store finds.
QString ExtFieldDisplayText(const QString& text, const TextCodec& codec);
// "General settings for Group [" + text + "]", or "[NOT DEFINED]" for an empty text.
QString GenECaption(const QString& text);
// True when the general settings may be edited for this group name.
bool GroupIsEditable(const QString& text);
// The extension field after picking a file whose extension (no dot) is `extension`: "|" and
// the extension appended; an empty field takes the extension alone, so no name begins with "|".
QString AppendPickedExtension(const QString& field, const QString& extension);
// The extension of a picked file without its dot; empty when it has none.
std::string PickedExtension(const std::string& path);
// The header pattern line of the file's first 21 bytes; nothing when the file cannot be read.
std::optional<std::string> ReadHeaderPattern(const std::string& path);
