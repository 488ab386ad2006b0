// SPDX-License-Identifier: MIT
// Deterministic plugin configurations of any size, with the variety a hand-kept file shows:
// comments, keys at and off their defaults, ActiveX lines, default numbers, blank lines and
// headers in lower case.
#pragma once

#include <random>
#include <string>

// Cycles through the eight extensions by index. Every third index adds a second extension, "|X"
// plus the index: 0 gives "DOC0|X0", 3 gives "XLS3|X3" and 10 gives "TXT10".
inline std::string GeneratedGroupName(int i) {
    static const char* const kExts[] = {"DOC", "PDF", "TXT", "XLS", "PPT", "ODT", "HTM", "EML"};
    return std::string(kExts[i % 8]) + std::to_string(i) + (i % 3 == 0 ? "|X" + std::to_string(i) : "");
}

// The same group count and seed always give the same text. Draws are taken in a fixed order, so
// adding or moving a pick call changes every later group.
inline std::string GeneratedConfig(int groups, unsigned seed = 1) {
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    static const char* const kTypes[] = {"TXT", "HTML", "IMAGE", "ACTIVEX"};
    // A fixed start: settings sections and the COMMONCONV group come before the generated groups.
    std::string text = "; generated configuration\r\n[General]\r\nLogging=1\r\nDefaultTimeout=120\r\n"
                       "TextViewerFont=Consolas,0,0,-13,10,2,0\r\n\r\n[Thumbnails]\r\nAntialiasing=yes\r\n"
                       "BitsForSimpleText=6\r\n\r\n[searchdata]\r\nq=1\r\n\r\n"
                       "[COMMONCONV]\r\nFormat_TXT=strings.exe\t%fn%\tStrings\r\n\r\n";
    for (int i = 0; i < groups; ++i) {
        std::string name = GeneratedGroupName(i);
        // About one header in ten is lower-cased. Only A-Z bytes change; digits and "|" stay as
        // they are.
        if (pick(10) == 0)
            for (char& c : name)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        text += "[" + name + "]\r\n";
        if (pick(4) == 0) text += "; converters for " + name + ", see [PDF0] for the viewer\r\n";
        if (pick(2)) text += "StartFile=%hex%" + std::to_string(rnd()) + " *\r\n";
        // Half the groups use 1024; the rest use a number from 0 to 8999.
        text += "HeaderSize=" + std::string(pick(2) ? "1024" : std::to_string(pick(9000))) + "\r\n";
        if (pick(2)) text += "Resolution=" + std::to_string(100 + 50 * pick(3)) + "\r\n";
        if (pick(3) == 0) text += "PageCount=%p1%\r\n";
        if (pick(3) == 0) text += "Fitpage=" + std::to_string(pick(4)) + "\r\n";
        if (pick(4) == 0)
            text += "PreferredThumbnailType=" + std::string(pick(2) ? "html" : "Image") + "\r\n";
        if (pick(4) == 0) text += "DisableViewer=" + std::string(pick(2) ? "yes" : "0") + "\r\n";
        if (pick(5) == 0) text += "Custom" + std::to_string(i) + "=kept as it is\r\n";
        const int lines = 1 + pick(5);
        // Default is a number from 0 to lines, one past the last format row's index, or in a
        // quarter of cases the word ActiveX.
        if (pick(2))
            text += "Default=" + std::string(pick(4) ? std::to_string(pick(lines + 1)) : "ActiveX") + "\r\n";
        if (pick(3) == 0) text += "DefaultForThumbnail=" + std::to_string(pick(lines)) + "\r\n";
        for (int k = 0; k < lines; ++k) {
            // Now and then a commented-out format line comes before a real one.
            if (pick(8) == 0) text += ";Format_TXT=old.exe\t%fn%\tretired\r\n";
            text += std::string("Format_") + kTypes[pick(4)] + "=%tcc%\\bin\\conv" + std::to_string(k) +
                    ".exe\t-in %fn% -out %o% -r %res%\tConverter " + std::to_string(k) + "\r\n";
        }
        // Two groups in three end with a blank line.
        if (pick(3)) text += "\r\n";
    }
    return text;
}
