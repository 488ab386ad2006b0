// SPDX-License-Identifier: MIT
// The common sections [General] and [Thumbnails]: load them into CommonSettings and store them
// back, with the font value coding of the two font keys.
#pragma once

#include "config/common_data.h"
#include "support/ini_scan.h"

#include <optional>
#include <string>
#include <string_view>

// Reads every common key over `previous`. CV and FSV keep their previous value when their check
// box ends unchecked; a font and its caption stay when their key is empty. When the loaded
// Antialiasing state differs from previous.AA, Antialiasing is written back as "yes"/"no" at once,
// as the check box's click handler does.
CommonSettings ReadGen(const std::string& path, const CommonSettings& previous);
// The same from the file's bytes, read already; `path` is the file that a changed Antialiasing
// state is written to.
CommonSettings ReadGen(std::string_view text, const std::string& path, const CommonSettings& previous);
// The loading half of ReadGen, which writes nothing: `general` and `thumbnails` must be what
// ini::FindSection gives in `text` for the two common sections.
CommonSettings ReadCommon(std::string_view text, const std::optional<ini::Section>& general,
                          const std::optional<ini::Section>& thumbnails, const CommonSettings& previous);
// The same from the file at `path` (a file that cannot be read reads as empty).
CommonSettings ReadCommon(const std::string& path, const CommonSettings& previous);

// Writes the common settings: the keys of the common pages in their fixed order and both font
// keys always; the remaining editable keys only where the value differs from what the file
// reads back for them, so an unedited document gains no keys. False when the file could not be written.
bool WriteGen(const std::string& path, const CommonSettings& settings);

// The font value text of a font: face name, character set, colour, height, size, pitch and
// style number joined by commas (style: italic 1, underline 2, strikeout 4, bold 8).
std::string FontValueText(const FontValue& font);

// Applies a font value text to `font`: unchanged unless the text holds exactly six commas.
FontValue ApplyFontValue(const FontValue& font, std::string_view text);

enum class FontButton { VF, VFT };

// Stores (load false) the button's font under its key, or loads (load true) the key onto the
// button's font with the current font as default. Returns the settings after the call.
CommonSettings ReadFont(const std::string& path, bool load, FontButton button,
                        const CommonSettings& settings);

// The key of the item-index and word flag thumbnail controls, written at once when they change.
bool WriteAntialiasing(const std::string& path, bool on); // AAClick
// WriteAntialiasing, telling whether the file's bytes changed (a file that already reads so is
// left as it is).
enum class KeyStore { Unchanged, Written, Failed };
KeyStore StoreAntialiasing(const std::string& path, bool on);
// Whether StoreAntialiasing would change a file that holds `bytes`, told without the file.
bool AntialiasingStoreChanges(std::string_view bytes, bool on);
bool WriteColorFormat(const std::string& path, int itemIndex);        // DCFChange
bool WriteTextRepresentation(const std::string& path, int itemIndex); // MRChange
