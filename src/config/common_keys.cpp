// SPDX-License-Identifier: MIT
// The table of the common keys and the lookup of the members its rows bind.
#include "config/common_keys.h"

#include <climits>
#include <type_traits>

// The numeric members declared int32_t are bound below as int members, so the two types must be
// the same for kNumbers to compile.
static_assert(std::is_same_v<int32_t, int>, "the integer controls hold int");

namespace {

using K = KeyKind;
using W = WriteRule;

// The write order is the row order; the readers do not depend on it.
const CommonKey kKeys[] = {
    // [General], "Common" page
    {"LT", "how much the plugin logs", "General", "Logging", K::Index, "0", W::Always, 0, 3, 1, -1},
    {"ODS", "log through the debugger output", "General", "OutputDebugString", K::NumberFlag, "0", W::Always},
    {"PSL", "load the page on an up/down click", "General", "LoadPageOnUpDownClick", K::NumberFlag, "0",
     W::Always},
    {"RPS", "reverse the page selector's buttons", "General", "ReverseUpDown", K::NumberFlag, "0", W::Always},
    {"SIP", "open the viewer at once on file opening", "General", "ShowInProgressOnFirstOpen", K::NumberFlag,
     "0", W::Always},
    {"CFGT", "copy files below CV megabytes to Temp first", "General", "CopyFileToTempBeforeConvert",
     K::CheckedInteger, "0", W::Always, 1, 1000, 1, 0, "CV", "0"},
    {"CFL", "use the console for files above FSV kilobytes", "General", "ConsoleOnAlways", K::CheckedInteger,
     "disabled", W::Always, 1, 100000000, 1, 0, "FSV", "disabled"},
    {"PDFD", "no ActiveX when viewing files", "General", "DisablePDFActiveX", K::NumberFlag, "0", W::Always},
    // A timeout below one minute names none: the file keeps its own.
    {"DT", "applications' timeout in minutes (seconds in the file)", "General", "DefaultTimeout", K::Integer,
     "1", W::Always, 1, 600, 60},
    {"VF", "the text viewer's font", "General", "TextViewerFont", K::Font, "", W::Always},
    // [General], common "Advanced" page
    {"DTG", "no thumbnails at all", "General", "DisableThumbnails", K::WordFlag, "0", W::WhenEdited},
    {"DV", "no viewer mode", "General", "DisableViewer", K::WordFlag, "0", W::WhenEdited},
    {"DFTSP", "no full-text search", "General", "DisableFullTextSearch", K::WordFlag, "0", W::WhenEdited},
    {"AP", "text appended to the search path", "General", "AppendPath", K::Text, "", W::WhenEdited},
    {"MCV", "colour values matched in HTML", "General", "HTMLMatchColors", K::Text, "", W::WhenEdited},
    {"SNIA", "try the next converter on an empty document", "General", "SwitchToNextConvOnEmptyDocIfAvail",
     K::WordFlag, "1", W::WhenEdited},
    // [Thumbnails], thumbnail page
    {"VFT", "the plain-text thumbnails' font", "Thumbnails", "TextViewerFontThumbnail", K::Font, "",
     W::Always},
    {"MSTT", "kilobytes of plain text read for a thumbnail", "Thumbnails", "LimitTXTSizeForThumbnail",
     K::Integer, "0", W::WhenEdited, INT_MIN, INT_MAX},
    {"MCTT", "characters drawn into a text thumbnail", "Thumbnails", "MaxTxtSizeThumbnail", K::Integer, "0",
     W::WhenEdited, INT_MIN, INT_MAX},
    {"ZHT", "zoom percent of HTML thumbnails", "Thumbnails", "HTMLZoomThumbnail", K::Integer, "0",
     W::WhenEdited, INT_MIN, INT_MAX},
    {"IsE", "ignore script errors in HTML mode", "Thumbnails", "TryIgnoreScriptErrorsHTMLModeView",
     K::WordFlag, "1", W::WhenEdited},
    {"AA", "antialiased plain-text thumbnails", "Thumbnails", "Antialiasing", K::WordFlag, "0",
     W::OwnHandler},
    {"DCF", "colour format of plain-text thumbnails", "Thumbnails", "BitsForSimpleText", K::Index, "0",
     W::OwnHandler, 0, 6, 1, 0},
    {"MR", "plain text drawn wrapped (item 1) or line by line", "Thumbnails", "SimpleWrapPlainText",
     K::WordIndex, "0", W::OwnHandler, 0, 1},
};

// Binds a field name to a member of CommonSettings of type T, so one search serves the tables of
// every member type.
template <class T> struct Member {
    std::string_view field;
    T CommonSettings::*member;
};

// Each bool member of CommonSettings has one entry here, as each int member has in kNumbers.
constexpr Member<bool> kFlags[] = {
    {"ODS", &CommonSettings::ODS},     {"PSL", &CommonSettings::PSL},   {"RPS", &CommonSettings::RPS},
    {"SIP", &CommonSettings::SIP},     {"CFGT", &CommonSettings::CFGT}, {"CFL", &CommonSettings::CFL},
    {"PDFD", &CommonSettings::PDFD},   {"SNIA", &CommonSettings::SNIA}, {"IsE", &CommonSettings::IsE},
    {"DFTSP", &CommonSettings::DFTSP}, {"DTG", &CommonSettings::DTG},   {"DV", &CommonSettings::DV},
    {"AA", &CommonSettings::AA}};
constexpr Member<int> kNumbers[] = {
    {"LT", &CommonSettings::LT},   {"DT", &CommonSettings::DT},     {"CV", &CommonSettings::CV},
    {"FSV", &CommonSettings::FSV}, {"MCTT", &CommonSettings::MCTT}, {"MSTT", &CommonSettings::MSTT},
    {"ZHT", &CommonSettings::ZHT}, {"DCF", &CommonSettings::DCF},   {"MR", &CommonSettings::MR}};
// CV and FSV have no row of their own in kKeys; FindCommonKey reaches them through the CFGT and
// CFL rows that name them.
constexpr Member<std::string> kTexts[] = {{"AP", &CommonSettings::AP}, {"MCV", &CommonSettings::MCV}};
constexpr Member<FontValue> kFonts[] = {{"VF", &CommonSettings::VF}, {"VFT", &CommonSettings::VFT}};
// The font field names map to the caption members, so "VF" gives VFCaption here and the font
// itself through kFonts.
constexpr Member<std::string> kCaptions[] = {{"VF", &CommonSettings::VFCaption},
                                             {"VFT", &CommonSettings::VFTCaption}};

// A linear search; the pointer it returns is into `s` and lives as long as `s` does. An unknown
// name, or a name held in another type's table, gives nullptr: NumberOf(s, "ODS") is null because
// ODS is a flag.
template <class T, size_t N> T* Find(const Member<T> (&members)[N], CommonSettings& s, std::string_view f) {
    for (const Member<T>& m : members)
        if (m.field == f) return &(s.*m.member);
    return nullptr;
}

} // namespace

// The span covers the static table in write order and stays valid for the whole run.
std::span<const CommonKey> CommonKeys() {
    return kKeys;
}

// The first row that matches wins. A row matches by its own field or by its value field, which may
// be null and is tested before the comparison, so "CV" gives the CFGT row.
const CommonKey* FindCommonKey(std::string_view field) {
    for (const CommonKey& row : kKeys)
        if (field == row.Field || (row.ValueField && field == row.ValueField)) return &row;
    return nullptr;
}

// Each typed lookup searches only its own table, so the same name can give a pointer from one
// lookup and nullptr from another.
bool* FlagOf(CommonSettings& s, std::string_view field) {
    return Find(kFlags, s, field);
}
int* NumberOf(CommonSettings& s, std::string_view field) {
    return Find(kNumbers, s, field);
}
std::string* TextOf(CommonSettings& s, std::string_view field) {
    return Find(kTexts, s, field);
}
FontValue* FontOf(CommonSettings& s, std::string_view field) {
    return Find(kFonts, s, field);
}
// Takes the font's field name, not a caption name: "VFT" gives VFTCaption.
std::string* CaptionOf(CommonSettings& s, std::string_view field) {
    return Find(kCaptions, s, field);
}
