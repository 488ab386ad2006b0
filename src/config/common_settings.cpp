// SPDX-License-Identifier: MIT
// Loading and storing the common sections [General] and [Thumbnails].
#include "config/common_settings.h"
#include "config/common_keys.h"
#include "config/working_copy.h"
#include "file_io/file_io.h"
#include "support/text.h"

#include <algorithm>

namespace {

constexpr int kItalic = 1, kUnderline = 2, kStrikeOut = 4, kBold = 8;

// The value a row's key reads as, in the row's control's terms.
int32_t Integer(const SectionEdit& s, const CommonKey& row) {
    return TextToIntOrZero(s.Read(row.Key, row.Default).value);
}
bool Flag(const SectionEdit& s, const CommonKey& row) {
    if (row.Kind == KeyKind::NumberFlag) return Integer(s, row) > 0;
    return TextIsTrue(s.Read(row.Key, row.Default).value);
}
int32_t Number(const SectionEdit& s, const CommonKey& row) {
    return std::clamp(Integer(s, row) / row.Scale, row.Low, row.High);
}

// Applies the edits to the file when they changed anything; the file stays as it was otherwise.
bool Store(const std::string& path, const std::string& original, std::string result) {
    return result == original || WriteWorkingCopy(path, std::move(result));
}

// The text the store writes for `row`; nothing where the value names no setting (a value outside
// the row's range) or, for a key written only when edited, where the file already reads as it.
std::optional<std::string> KeyText(const SectionEdit& s, const CommonKey& row,
                                   const CommonSettings& settings) {
    const bool onlyEdited = row.Write == WriteRule::WhenEdited;
    switch (row.Kind) {
    case KeyKind::NumberFlag:
    case KeyKind::WordFlag: {
        const bool on = *FlagOf(settings, row.Field);
        if (onlyEdited && Flag(s, row) == on) return std::nullopt;
        if (row.Kind == KeyKind::NumberFlag) return on ? "1" : "0";
        return BoolToYesNo(on);
    }
    case KeyKind::Integer: {
        const int value = *NumberOf(settings, row.Field);
        if (onlyEdited && Number(s, row) == value) return std::nullopt;
        if (value < row.Low) return std::nullopt;
        return IntText(value * row.Scale);
    }
    case KeyKind::Text: {
        const std::string& value = *TextOf(settings, row.Field);
        if (onlyEdited && s.Read(row.Key, row.Default).value == value) return std::nullopt;
        return value;
    }
    case KeyKind::Font:
        return FontValueText(*FontOf(settings, row.Field));
    case KeyKind::Index: {
        const int value = *NumberOf(settings, row.Field);
        if (row.Write == WriteRule::Always && (value < row.Low || value > row.High)) return std::nullopt;
        return IntText(value);
    }
    case KeyKind::WordIndex:
        return BoolToYesNo(*NumberOf(settings, row.Field) == 1);
    case KeyKind::CheckedInteger:
        return *FlagOf(settings, row.Field) ? IntText(*NumberOf(settings, row.ValueField)) : row.OffText;
    }
    return std::nullopt;
}

// Loads one row's key into `settings`.
void LoadKey(const SectionEdit& s, const CommonKey& row, CommonSettings& settings);

// The key of `field` written into `original` as `settings` hold it.
SectionEdit WithOwnKey(std::string_view original, std::string_view field, const CommonSettings& settings) {
    const CommonKey& row = *FindCommonKey(field);
    SectionEdit keys(original, row.Section);
    if (const std::optional<std::string> text = KeyText(keys, row, settings)) keys.Write(row.Key, *text);
    return keys;
}

// Whether `keys`, made from `original`, gives other bytes. Where the edit stays in its section,
// the rest of the file is as it was: the section alone tells.
bool ChangesBytes(const SectionEdit& keys, std::string_view original) {
    return keys.Confined() ? keys.Section() != keys.Before() : keys.Result() != original;
}

KeyStore StoreOwnKey(const std::string& path, std::string_view field, const CommonSettings& settings) {
    // The file is replaced by a new one, never opened for writing, so its bytes may stay mapped
    // while the new file is written from them; a long file is neither copied nor joined again.
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
    if (file.status == FileRead::Status::Failed) return KeyStore::Failed;
    const std::string_view original = file.View();
    const SectionEdit keys = WithOwnKey(original, field, settings);
    if (keys.Confined()) {
        if (!ChangesBytes(keys, original)) return KeyStore::Unchanged;
        const auto pieces = keys.Pieces();
        return WritePiecesAtomic(path, {pieces[0], pieces[1], pieces[2], pieces[3]}, FileKind::WorkingCopy,
                                 &file)
                       .ok
                   ? KeyStore::Written
                   : KeyStore::Failed;
    }
    // The whole file is made anew once, and compared as ChangesBytes compares it.
    std::string result = keys.Result();
    if (result == original) return KeyStore::Unchanged;
    return WriteWorkingCopy(path, std::move(result)) ? KeyStore::Written : KeyStore::Failed;
}

bool WriteOwnKey(const std::string& path, std::string_view field, const CommonSettings& settings) {
    return StoreOwnKey(path, field, settings) != KeyStore::Failed;
}

// A font key as the load applies it: a whole font value, or a face name alone (no comma at all,
// as a hand-edited file may hold), which takes the place of the button's face and leaves the
// rest of its font. Anything else leaves the font as it is.
FontValue LoadFontValue(const FontValue& font, std::string_view text) {
    if (text.find(',') != std::string_view::npos) return ApplyFontValue(font, text);
    FontValue f = font;
    if (std::string name = TrimBlanks(text); !name.empty()) f.Name = std::move(name);
    return f;
}

void LoadKey(const SectionEdit& s, const CommonKey& row, CommonSettings& settings) {
    switch (row.Kind) {
    case KeyKind::NumberFlag:
    case KeyKind::WordFlag:
        *FlagOf(settings, row.Field) = Flag(s, row);
        return;
    case KeyKind::Integer:
        *NumberOf(settings, row.Field) = Number(s, row);
        return;
    case KeyKind::Text:
        *TextOf(settings, row.Field) = s.Read(row.Key, row.Default).value;
        return;
    case KeyKind::Font:
        // An empty font key keeps the button's font and caption.
        if (const std::string font = s.Read(row.Key, row.Default).value; !font.empty()) {
            FontValue& value = *FontOf(settings, row.Field);
            value = LoadFontValue(value, font);
            *CaptionOf(settings, row.Field) = value.Name;
        }
        return;
    case KeyKind::Index: {
        const int32_t index = Integer(s, row);
        *NumberOf(settings, row.Field) = index >= row.Low && index <= row.High ? index : row.Fallback;
        return;
    }
    case KeyKind::WordIndex:
        *NumberOf(settings, row.Field) = Flag(s, row) ? 1 : 0;
        return;
    case KeyKind::CheckedInteger: {
        // An unchecked box leaves its spin box's value as it was.
        const int32_t number = Integer(s, row);
        *FlagOf(settings, row.Field) = number > 0;
        if (number > 0) *NumberOf(settings, row.ValueField) = std::clamp(number, row.Low, row.High);
        return;
    }
    }
}

} // namespace

std::string FontValueText(const FontValue& font) {
    const int style = (font.Italic ? kItalic : 0) | (font.Underline ? kUnderline : 0) |
                      (font.StrikeOut ? kStrikeOut : 0) | (font.Bold ? kBold : 0);
    return font.Name + "," + IntText(font.Charset) + "," + IntText(font.Color) + "," + IntText(font.Height) +
           "," + IntText(font.Size) + "," + IntText(font.Pitch) + "," + IntText(style);
}

FontValue ApplyFontValue(const FontValue& font, std::string_view text) {
    if (CountChar(text, ',') != 6) return font;
    std::string rest(text);
    FontValue f = font;
    // An empty face name names no font: the button keeps its face, so a store never writes
    // a value without one.
    if (std::string name = CutToken(rest, ','); !name.empty()) f.Name = std::move(name);
    f.Charset = TextToIntOrZero(CutToken(rest, ',')) & 0xFF;
    f.Color = TextToIntOrZero(CutToken(rest, ','));
    f.Height = TextToIntOrZero(CutToken(rest, ','));
    // The size is applied last and decides the character height (at 96 pixels per inch).
    f.Size = TextToIntOrZero(CutToken(rest, ','));
    const int64_t scaled = static_cast<int64_t>(f.Size) * 96;
    f.Height = static_cast<int32_t>(-((scaled + (scaled >= 0 ? 36 : -36)) / 72));
    const int32_t pitch = TextToIntOrZero(CutToken(rest, ','));
    f.Pitch = pitch >= 0 && pitch <= 2 ? pitch : 0;
    const int32_t style = TextToIntOrZero(rest);
    f.Italic = style & kItalic;
    f.Underline = style & kUnderline;
    f.StrikeOut = style & kStrikeOut;
    f.Bold = style & kBold;
    return f;
}

CommonSettings ReadGen(const std::string& path, const CommonSettings& previous) {
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Buffer});
    return ReadGen(file.View(), path, previous);
}

CommonSettings ReadGen(std::string_view text, const std::string& path, const CommonSettings& previous) {
    const CommonSettings s =
        ReadCommon(text, ini::FindSection(text, "General"), ini::FindSection(text, "Thumbnails"), previous);
    // The antialiasing box stores its state whenever it changes, a load included.
    if (s.AA != previous.AA) WriteAntialiasing(path, s.AA);
    return s;
}

CommonSettings ReadCommon(std::string_view text, const std::optional<ini::Section>& general,
                          const std::optional<ini::Section>& thumbnails, const CommonSettings& previous) {
    CommonSettings s = previous;
    const SectionEdit gen(text, "General", general);
    const SectionEdit thumb(text, "Thumbnails", thumbnails);
    for (const CommonKey& row : CommonKeys())
        LoadKey(std::string_view(row.Section) == "General" ? gen : thumb, row, s);
    return s;
}

CommonSettings ReadCommon(const std::string& path, const CommonSettings& previous) {
    // Mapped rather than copied: the two common sections are all that is read of a long file.
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
    const std::string_view text = file.View();
    return ReadCommon(text, ini::FindSection(text, "General"), ini::FindSection(text, "Thumbnails"),
                      previous);
}

bool WriteGen(const std::string& path, const CommonSettings& s) {
    const std::optional<std::string> original = ReadWorkingCopy(path);
    if (!original) return false;
    // [General] is written first; [Thumbnails] is then found in the result.
    std::string text = *original;
    for (const char* section : {"General", "Thumbnails"}) {
        SectionEdit keys(text, section);
        for (const CommonKey& row : CommonKeys()) {
            if (row.Write == WriteRule::OwnHandler || std::string_view(row.Section) != section) continue;
            if (const std::optional<std::string> value = KeyText(keys, row, s)) keys.Write(row.Key, *value);
        }
        text = keys.Result();
    }
    return Store(path, *original, std::move(text));
}

CommonSettings ReadFont(const std::string& path, bool load, FontButton button,
                        const CommonSettings& settings) {
    CommonSettings s = settings;
    FontValue& font = button == FontButton::VF ? s.VF : s.VFT;
    const CommonKey& row = *FindCommonKey(button == FontButton::VF ? "VF" : "VFT");
    const std::string_view section = row.Section, key = row.Key;
    const std::string value = FontValueText(font);
    const std::optional<std::string> original = ReadWorkingCopy(path);
    if (!original) return s;
    SectionEdit keys(*original, section);
    if (load) {
        font = ApplyFontValue(font, keys.Read(key, value).value);
    } else {
        keys.Write(key, value);
        Store(path, *original, keys.Result());
    }
    return s;
}

bool WriteAntialiasing(const std::string& path, bool on) {
    return StoreAntialiasing(path, on) != KeyStore::Failed;
}
bool AntialiasingStoreChanges(std::string_view bytes, bool on) {
    CommonSettings s;
    s.AA = on;
    return ChangesBytes(WithOwnKey(bytes, "AA", s), bytes);
}
KeyStore StoreAntialiasing(const std::string& path, bool on) {
    CommonSettings s;
    s.AA = on;
    return StoreOwnKey(path, "AA", s);
}
bool WriteColorFormat(const std::string& path, int itemIndex) {
    CommonSettings s;
    s.DCF = itemIndex;
    return WriteOwnKey(path, "DCF", s);
}
bool WriteTextRepresentation(const std::string& path, int itemIndex) {
    CommonSettings s;
    s.MR = itemIndex;
    return WriteOwnKey(path, "MR", s);
}
