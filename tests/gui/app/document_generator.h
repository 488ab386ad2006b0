// SPDX-License-Identifier: MIT
// Generated plugin configuration documents for the window's property tests: the small
// configuration, a section no group store touches with odd line ends, and a few group sections
// with hostile bytes in every field. One seed gives one document, the same on every run.
#pragma once

#include "app_test_env.h"

#include <random>
#include <sstream>
#include <string>

class Generator {
public:
    Generator(unsigned seed, bool utf8) : rng_(seed), utf8_(utf8) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // A value with hostile bytes: no CR or LF (they end a line), no TAB in a format cell (it
    // separates the cells), no NUL (it ends a value).
    std::string Value(bool cell) {
        std::string v;
        const int length = Below(20) == 0 ? 300 + Below(400) : 1 + Below(24);
        while (static_cast<int>(v.size()) < length) {
            switch (Below(8)) {
            case 0: // a no-break space
                v += utf8_ ? "\xC2\xA0" : "\xA0";
                break;
            case 1: // a control byte or DEL
                v += static_cast<char>(Below(2) ? 1 + Below(31) : 0x7F);
                break;
            case 2: // blanks, inside or at the end
                v += Below(2) ? "  " : "\t";
                break;
            case 3: // a character outside ASCII
                if (utf8_)
                    v += Below(2) ? "\xE2\x82\xAC" : "\xF0\x9F\x98\x80";
                else
                    v += static_cast<char>(0x80 + Below(128)); // every high byte, invalid UTF-8
                break;
            case 4: // quotes and brackets
                v += "\"'[]=;%|"[Below(8)];
                break;
            default:
                v += static_cast<char>('!' + Below(94));
            }
        }
        std::string clean;
        for (char c : v)
            if (c != '\r' && c != '\n' && !(cell && c == '\t')) clean += c;
        return clean.empty() ? "x" : clean;
    }

    std::string GroupName(int i) {
        static const char* const kExt[] = {"DOC", "PDF", "TXT", "ZIP", "ODT", "C", "7Z", "RTF"};
        std::string name = kExt[i % 8] + std::to_string(i);
        if (Below(3) == 0) name += utf8_ ? "|\xC3\x89T\xC3\x89" : "|\xC9T\xC9";
        if (Below(3) == 0) name += "|X" + std::to_string(Below(100));
        return name;
    }

    std::string Document() {
        std::ostringstream d;
        if (!utf8_) d << ";\xE9t\xE9\r\n"; // not UTF-8: the window shows Windows-1252
        d << kSmallConfig;
        // A section no store touches keeps every kind of line end.
        d << "[searchdata]\r\nlone=CR\rmixed=LF\nx=" << Value(false) << "\r\n";
        const int groups = 3 + Below(4);
        for (int g = 0; g < groups; ++g) {
            d << "[" << GroupName(g) << "]\r\n";
            const int patterns = Below(4);
            for (int p = 0; p < patterns; ++p)
                d << (p == 0 ? std::string("StartFile") : "StartFile_" + std::to_string(p + 1)) << "="
                  << Value(false) << "\r\n";
            if (Below(2)) d << "HeaderSize=" << Below(5000) << "\r\n";
            if (Below(2)) d << "PageCount=" << Value(false) << "\r\n";
            if (Below(3) == 0) d << ";" << Value(false) << "\r\n";
            const int lines = 1 + Below(4);
            for (int l = 0; l < lines; ++l)
                d << "Format_"
                  << "TXTRTFPDF"[Below(9)] << l << "=" << Value(true) << "\t" << Value(true) << "\t"
                  << Value(true) << "\r\n";
            if (Below(2)) d << "Default=" << Below(lines) << "\r\n";
            d << "\r\n";
        }
        return d.str();
    }

private:
    std::mt19937 rng_;
    bool utf8_;
};
