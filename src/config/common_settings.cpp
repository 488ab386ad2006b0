// Loading and storing the common sections [General] and [Thumbnails].
#include "config/common_settings.h"
#include "config/working_copy.h"
#include "support/ini_file.h"
#include "support/text.h"

#include <algorithm>

namespace {

constexpr int kItalic = 1, kUnderline = 2, kStrikeOut = 4, kBold = 8;

bool NumberFlag(const SectionEdit& s, std::string_view key) {
    return TextToIntOrZero(s.Read(key, "0").value) > 0;
}
bool WordFlag(const SectionEdit& s, std::string_view key, std::string_view dflt) {
    return TextIsTrue(s.Read(key, dflt).value);
}
int32_t Integer(const SectionEdit& s, std::string_view key, std::string_view dflt) {
    return TextToIntOrZero(s.Read(key, dflt).value);
}
std::string NumberFlagText(bool on) {
    return on ? "1" : "0";
}

// Applies the edits to the file when they changed anything; the file stays as it was otherwise.
bool Store(const std::string& path, const std::string& original, std::string result) {
    return result == original || WriteWorkingCopy(path, std::move(result));
}

bool WriteThumbnailKey(const std::string& path, std::string_view key, const std::string& value) {
    const std::optional<std::string> original = ReadWorkingCopy(path);
    if (!original) return false;
    SectionEdit thumbnails(*original, "Thumbnails");
    thumbnails.Write(key, value);
    return Store(path, *original, thumbnails.Result());
}

// Keys shown on the common pages that the fixed store order leaves out: each is written only
// when its control differs from what the file reads back, so an unedited document gains nothing.
void WriteEditedWordFlag(SectionEdit& s, std::string_view key, std::string_view dflt, bool value) {
    if (WordFlag(s, key, dflt) != value) s.Write(key, BoolToYesNo(value));
}
void WriteEditedInteger(SectionEdit& s, std::string_view key, int32_t value) {
    if (Integer(s, key, "0") != value) s.Write(key, IntText(value));
}
void WriteEditedText(SectionEdit& s, std::string_view key, const std::string& value) {
    if (s.Read(key, "").value != value) s.Write(key, value);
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
    const ini::RawFile file = ini::ReadRawFile(path);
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

    const int32_t logging = Integer(gen, "Logging", "0");
    s.LT = logging >= 0 && logging <= 3 ? logging : -1;
    s.ODS = NumberFlag(gen, "OutputDebugString");
    s.PSL = NumberFlag(gen, "LoadPageOnUpDownClick");
    s.RPS = NumberFlag(gen, "ReverseUpDown");
    s.SIP = NumberFlag(gen, "ShowInProgressOnFirstOpen");
    // An unchecked box leaves its spin box's value as it was.
    if (const int32_t mb = Integer(gen, "CopyFileToTempBeforeConvert", "0"); mb > 0) {
        s.CFGT = true;
        s.CV = std::clamp(mb, 1, 1000);
    } else {
        s.CFGT = false;
    }
    if (const int32_t kb = Integer(gen, "ConsoleOnAlways", "disabled"); kb > 0) {
        s.CFL = true;
        s.FSV = std::clamp(kb, 1, 100000000);
    } else {
        s.CFL = false;
    }
    s.PDFD = NumberFlag(gen, "DisablePDFActiveX");
    s.DT = std::clamp(Integer(gen, "DefaultTimeout", "1") / 60, 1, 600);
    s.DTG = WordFlag(gen, "DisableThumbnails", "0");
    s.DV = WordFlag(gen, "DisableViewer", "0");
    s.DFTSP = WordFlag(gen, "DisableFullTextSearch", "0");
    s.AP = gen.Read("AppendPath", "").value;
    s.MCV = gen.Read("HTMLMatchColors", "").value;
    s.MSTT = Integer(thumb, "LimitTXTSizeForThumbnail", "0");
    s.MCTT = Integer(thumb, "MaxTxtSizeThumbnail", "0");
    s.ZHT = Integer(thumb, "HTMLZoomThumbnail", "0");
    // An empty font key keeps the button's font and caption.
    if (const std::string font = gen.Read("TextViewerFont", "").value; !font.empty()) {
        s.VF = LoadFontValue(s.VF, font);
        s.VFCaption = s.VF.Name;
    }
    if (const std::string font = thumb.Read("TextViewerFontThumbnail", "").value; !font.empty()) {
        s.VFT = LoadFontValue(s.VFT, font);
        s.VFTCaption = s.VFT.Name;
    }
    s.AA = WordFlag(thumb, "Antialiasing", "0");
    s.IsE = WordFlag(thumb, "TryIgnoreScriptErrorsHTMLModeView", "1");
    s.SNIA = WordFlag(gen, "SwitchToNextConvOnEmptyDocIfAvail", "1");
    const int32_t bits = Integer(thumb, "BitsForSimpleText", "0");
    s.DCF = bits >= 0 && bits <= 6 ? bits : 0;
    s.MR = WordFlag(thumb, "SimpleWrapPlainText", "0") ? 1 : 0;
    return s;
}

bool WriteGen(const std::string& path, const CommonSettings& s) {
    const std::optional<std::string> original = ReadWorkingCopy(path);
    if (!original) return false;
    SectionEdit gen(*original, "General");
    // A level the list cannot show (no item chosen) stays as the file has it, rather than
    // being replaced by "-1", which no control ever set.
    if (s.LT >= 0 && s.LT <= 3) gen.Write("Logging", IntText(s.LT));
    gen.Write("OutputDebugString", NumberFlagText(s.ODS));
    gen.Write("LoadPageOnUpDownClick", NumberFlagText(s.PSL));
    gen.Write("ReverseUpDown", NumberFlagText(s.RPS));
    gen.Write("ShowInProgressOnFirstOpen", NumberFlagText(s.SIP));
    gen.Write("CopyFileToTempBeforeConvert", s.CFGT ? IntText(s.CV) : "0");
    gen.Write("ConsoleOnAlways", s.CFL ? IntText(s.FSV) : "disabled");
    gen.Write("DisablePDFActiveX", NumberFlagText(s.PDFD));
    if (s.DT > 0) gen.Write("DefaultTimeout", IntText(s.DT * 60));
    gen.Write("TextViewerFont", FontValueText(s.VF));
    WriteEditedWordFlag(gen, "DisableThumbnails", "0", s.DTG);
    WriteEditedWordFlag(gen, "DisableViewer", "0", s.DV);
    WriteEditedWordFlag(gen, "DisableFullTextSearch", "0", s.DFTSP);
    WriteEditedText(gen, "AppendPath", s.AP);
    WriteEditedText(gen, "HTMLMatchColors", s.MCV);
    WriteEditedWordFlag(gen, "SwitchToNextConvOnEmptyDocIfAvail", "1", s.SNIA);
    const std::string afterGeneral = gen.Result();

    SectionEdit thumb(afterGeneral, "Thumbnails");
    thumb.Write("TextViewerFontThumbnail", FontValueText(s.VFT));
    WriteEditedInteger(thumb, "LimitTXTSizeForThumbnail", s.MSTT);
    WriteEditedInteger(thumb, "MaxTxtSizeThumbnail", s.MCTT);
    WriteEditedInteger(thumb, "HTMLZoomThumbnail", s.ZHT);
    WriteEditedWordFlag(thumb, "TryIgnoreScriptErrorsHTMLModeView", "1", s.IsE);
    return Store(path, *original, thumb.Result());
}

CommonSettings ReadFont(const std::string& path, bool load, FontButton button,
                        const CommonSettings& settings) {
    CommonSettings s = settings;
    FontValue& font = button == FontButton::VF ? s.VF : s.VFT;
    const std::string_view section = button == FontButton::VF ? "General" : "Thumbnails";
    const std::string_view key = button == FontButton::VF ? "TextViewerFont" : "TextViewerFontThumbnail";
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
    return WriteThumbnailKey(path, "Antialiasing", BoolToYesNo(on));
}
bool WriteColorFormat(const std::string& path, int itemIndex) {
    return WriteThumbnailKey(path, "BitsForSimpleText", IntText(itemIndex));
}
bool WriteTextRepresentation(const std::string& path, int itemIndex) {
    return WriteThumbnailKey(path, "SimpleWrapPlainText", BoolToYesNo(itemIndex == 1));
}
