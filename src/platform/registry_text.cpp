// SPDX-License-Identifier: MIT
// Parser of the registry text format. The file is read line by line; the first line that
// cannot be understood ends the reading, and the key it belonged to is marked unreadable, so
// a reader never takes half a key for a whole one.
#include "platform/registry.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// ASCII only: bytes of UTF-8 sequences pass through unchanged, so case is ignored for Latin
// letters alone.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

// Compares only the first prefix.size() characters: "DWORD:0001" starts with "dword:".
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

// Encodes one code point as UTF-8. Example: 0xE9 is below 0x800, so it gives 0xC0|(0xE9>>6) =
// 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    // Steps two bytes at a time; an odd byte at the end is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint32_t unit = static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
        // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const uint32_t low =
                static_cast<uint8_t>(bytes[i + 2]) | (static_cast<uint8_t>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // The high surrogate alone becomes U+FFFD; the unit after it is read on the next
                // pass.
                unit = 0xFFFD;
            }
        } else if (unit >= 0xD800 && unit < 0xE000) {
            // A low surrogate with no high one before it, or a high one in the last unit.
            unit = 0xFFFD;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

// Returns -1 for a character that is not a hex digit, and every caller checks for it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Set by the file's signature line. It chooses the escapes, the key separator, the accepted root
// names and how hex(1) and hex(2) bytes are decoded.
enum class Dialect { Regedit4, Regedit5, Wine };

// One key. Its map sub runs from the lower-case subkey name to the lower-case full path that keys
// nodes_, so lookups ignore case while name keeps the spelling first seen.
struct Node {
    std::string name;                       // as spelled
    std::map<std::string, std::string> sub; // lower-case name -> lower-case full path
    RegistryValue defaultValue;
    // Set when a line of this key could not be parsed; every read of the key then gives nothing.
    bool unreadable = false;
};

class TextRegistry final : public RegistryKeys {
public:
    // at() cannot throw here, because add creates each node in the same step that lists it in its
    // parent's sub.
    std::optional<std::vector<std::string>> SubKeys(std::string_view path) const override {
        const Node* node = find(path);
        if (!node || node->unreadable) return std::nullopt;
        std::vector<std::string> names;
        names.reserve(node->sub.size());
        // The registry enumerates subkeys ordered by name without regard to letter case.
        for (const auto& [lower, full] : node->sub)
            names.push_back(nodes_.at(full).name);
        return names;
    }

    // A key that exists but was never given an @ value gives Type::None, not nothing.
    std::optional<RegistryValue> DefaultValue(std::string_view path) const override {
        const Node* node = find(path);
        if (!node || node->unreadable) return std::nullopt;
        return node->defaultValue;
    }

    // Creates the key and its parents; returns its lower-case path.
    std::string add(const std::vector<std::string>& parts) {
        // Each missing level is made once: the parts TypeLib and {X} give "typelib", then
        // "typelib\{x}", and each is listed under its parent.
        std::string path;
        for (const std::string& part : parts) {
            const std::string parent = path;
            path += (path.empty() ? "" : "\\") + LowerAscii(part);
            auto [it, inserted] = nodes_.try_emplace(path);
            if (inserted) {
                it->second.name = part;
                // The parent exists: it is the root "" or the level made on the previous pass.
                nodes_[parent].sub.emplace(LowerAscii(part), path);
            }
        }
        return path;
    }

    // Expects a lower-case path, such as add returns; null when there is no such key.
    Node* node(const std::string& lowerPath) {
        auto it = nodes_.find(lowerPath);
        return it == nodes_.end() ? nullptr : &it->second;
    }

private:
    const Node* find(std::string_view path) const {
        std::string lower = LowerAscii(path);
        while (!lower.empty() && lower.back() == '\\')
            lower.pop_back();
        auto it = nodes_.find(lower);
        return it == nodes_.end() ? nullptr : &it->second;
    }

    std::map<std::string, Node> nodes_{{std::string(), Node{}}}; // "" is the classes root
};

// A quoted string starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view text, size_t& pos, Dialect dialect) {
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the string open, so the line counts as damaged.
        if (++pos >= text.size()) return std::nullopt;
        const char e = text[pos];
        if (dialect == Dialect::Wine) {
            switch (e) {
            case 'n':
                out += '\n';
                continue;
            case 'r':
                out += '\r';
                continue;
            case 't':
                out += '\t';
                continue;
            case '0':
                // An escaped NUL is kept inside the string.
                out += '\0';
                continue;
            // \x takes up to four hex digits as one code point, stored as UTF-8: \x263a gives
            // U+263A. An \x with no digit is damage.
            case 'x': {
                uint32_t cp = 0;
                int digits = 0;
                while (digits < 4 && pos + 1 < text.size() && HexDigit(text[pos + 1]) >= 0) {
                    cp = cp * 16 + static_cast<uint32_t>(HexDigit(text[++pos]));
                    ++digits;
                }
                if (digits == 0) return std::nullopt;
                AppendUtf8(out, cp);
                continue;
            }
            default:
                break;
            }
        }
        out += e; // \\ and \" and any other escaped character stand for themselves
    }
    return std::nullopt; // no closing quote: the line was cut
}

// Reads hex pairs separated by commas, spaces or tabs in any mix: "41,00, 42" gives 0x41 0x00
// 0x42. An empty text gives no bytes.
std::optional<std::string> ParseHexBytes(std::string_view text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == ','))
            ++pos;
        if (pos >= text.size()) break;
        // A lone digit or a character that is not hex ends the parse with nothing.
        if (pos + 1 >= text.size() || HexDigit(text[pos]) < 0 || HexDigit(text[pos + 1]) < 0)
            return std::nullopt;
        out += static_cast<char>(HexDigit(text[pos]) * 16 + HexDigit(text[pos + 1]));
        pos += 2;
        // Digits run together, as in 4142, are refused: each pair must be followed by a separator
        // or by the end.
        if (pos < text.size() && text[pos] != ',' && text[pos] != ' ' && text[pos] != '\t')
            return std::nullopt;
    }
    return out;
}

// Drops trailing spaces, tabs and carriage returns; TrimLeft drops only leading spaces and tabs.
std::string TrimRight(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return std::string(text.substr(0, end));
}

std::string TrimLeft(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return std::string(text.substr(start));
}

// Gives nothing for data it cannot read, which the caller treats as damage. Text is kept only for
// strings and expandable strings.
std::optional<RegistryValue> ParseValueData(std::string_view data, Dialect dialect) {
    RegistryValue value;
    size_t pos = 0;
    if (!data.empty() && data[0] == '"') {
        auto text = ParseQuoted(data, pos, dialect);
        // Anything other than blanks after the closing quote is damage.
        if (!text || !TrimLeft(data.substr(pos)).empty()) return std::nullopt;
        value.type = RegistryValue::Type::String;
        value.text = *text;
        return value;
    }
    // Wine's str(n):"..." form: 2 is an expandable string, 7 a multi-string and any other number
    // Other. Only the expandable kind keeps its text.
    if (StartsWithNoCase(data, "str(")) {
        const size_t close = data.find("):");
        if (close == std::string_view::npos || close + 2 >= data.size() || data[close + 2] != '"')
            return std::nullopt;
        const std::string kind(data.substr(4, close - 4));
        pos = close + 2;
        auto text = ParseQuoted(data, pos, dialect);
        if (!text || !TrimLeft(data.substr(pos)).empty()) return std::nullopt;
        value.type = kind == "2"   ? RegistryValue::Type::ExpandString
                     : kind == "7" ? RegistryValue::Type::MultiString
                                   : RegistryValue::Type::Other;
        if (value.type == RegistryValue::Type::ExpandString) value.text = *text;
        return value;
    }
    // Up to eight hex digits are checked but their value is not kept; only the type is recorded.
    if (StartsWithNoCase(data, "dword:")) {
        const std::string digits = TrimRight(data.substr(6));
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        for (char c : digits)
            if (HexDigit(c) < 0) return std::nullopt;
        value.type = RegistryValue::Type::Dword;
        return value;
    }
    // A bare hex: is binary (kind 3), while hex(n): names the type. In a REGEDIT4 file,
    // hex(2):41,00 is the expandable string A once its trailing NUL is dropped.
    if (StartsWithNoCase(data, "hex")) {
        size_t colon = data.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        std::string kind = "3";
        // A colon past index 3 means something stands between hex and the colon, and it must be a
        // kind in parentheses. The kind is lower-cased, so hex(B) matches b.
        if (colon > 3) {
            if (data[3] != '(' || data[colon - 1] != ')') return std::nullopt;
            kind = LowerAscii(data.substr(4, colon - 5));
        }
        auto bytes = ParseHexBytes(data.substr(colon + 1));
        if (!bytes) return std::nullopt;
        if (kind == "2" || kind == "1") {
            value.type = kind == "2" ? RegistryValue::Type::ExpandString : RegistryValue::Type::String;
            // REGEDIT4 keeps string bytes as they are, while the other dialects hold UTF-16LE: 41
            // 00 42 00 gives AB.
            value.text = dialect == Dialect::Regedit4 ? *bytes : Utf16LeToUtf8(*bytes);
            while (!value.text.empty() && value.text.back() == '\0')
                value.text.pop_back();
        } else if (kind == "7") {
            value.type = RegistryValue::Type::MultiString;
        } else if (kind == "b") {
            value.type = RegistryValue::Type::Qword;
        } else if (kind == "3") {
            value.type = RegistryValue::Type::Binary;
        } else {
            value.type = RegistryValue::Type::Other;
        }
        return value;
    }
    return std::nullopt;
}

// The key path below HKEY_CLASSES_ROOT, or nothing for keys elsewhere in the registry.
std::optional<std::vector<std::string>> ClassesPath(const std::string& rawPath, Dialect dialect) {
    std::vector<std::string> parts;
    std::string part;
    // Splits at backslashes. In Wine files the separator is a doubled backslash, and a single one
    // keeps itself and the next character for the unescaping done in ParseInto.
    for (size_t i = 0; i < rawPath.size(); ++i) {
        const char c = rawPath[i];
        if (c == '\\' && dialect == Dialect::Wine) {
            // Wine doubles the separator; a single backslash starts an escape inside a name.
            if (i + 1 < rawPath.size() && rawPath[i + 1] == '\\') {
                ++i;
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
                if (i + 1 < rawPath.size()) part += rawPath[++i];
            }
        } else if (c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    // Regedit files name the root HKEY_CLASSES_ROOT or HKEY_LOCAL_MACHINE\Software\Classes, and
    // Wine files name it Software\Classes. The two dialect checks below keep only the forms that
    // fit the dialect.
    const std::vector<std::vector<std::string>> roots = {
        {"hkey_classes_root"}, {"hkey_local_machine", "software", "classes"}, {"software", "classes"}};
    for (const auto& root : roots) {
        if (dialect == Dialect::Wine && root.size() != 2) continue;
        if (dialect != Dialect::Wine && root.size() == 2) continue;
        if (parts.size() < root.size()) continue;
        bool match = true;
        for (size_t i = 0; i < root.size() && match; ++i)
            match = LowerAscii(parts[i]) == root[i];
        if (!match) continue;
        parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(root.size()));
        // An empty part, left by a doubled or trailing separator in a regedit file, rejects the
        // key. The root itself, with no parts left, is accepted.
        for (const std::string& p : parts)
            if (p.empty()) return std::nullopt;
        return parts;
    }
    return std::nullopt;
}

// Splits at \n and strips one \r from each line, so CRLF and LF files read alike. A final newline
// adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}

// Reads one file's keys into `registry`, over the keys it holds already.
void ParseInto(TextRegistry* registry, std::string_view bytes) {
    std::string text;
    // A UTF-16LE byte order mark converts the whole file to UTF-8, a UTF-8 mark is dropped, and
    // anything else is taken as it is.
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE)
        text = Utf16LeToUtf8(bytes.substr(2));
    else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        text = std::string(bytes.substr(3));
    else
        text = std::string(bytes);

    const std::vector<std::string> lines = SplitLines(text);
    size_t at = 0;
    // Blank lines before the signature are skipped. A file that is all blanks, or that begins with
    // some other line, adds no keys and marks nothing damaged.
    while (at < lines.size() && TrimRight(lines[at]).empty())
        ++at;
    if (at >= lines.size()) return;
    const std::string signature = TrimRight(lines[at]);
    Dialect dialect;
    if (signature == "REGEDIT4")
        dialect = Dialect::Regedit4;
    else if (signature == "Windows Registry Editor Version 5.00")
        dialect = Dialect::Regedit5;
    else if (signature == "WINE REGISTRY Version 2")
        dialect = Dialect::Wine;
    else
        return; // not a registry file

    std::optional<std::string> current; // lower-case path of the key being read; nothing: skipped
    // False until the first section header, so a value line before any header is damage.
    bool inSection = false;
    for (++at; at < lines.size(); ++at) {
        std::string line = TrimLeft(lines[at]);
        // Blank lines and ; comments are skipped in every dialect, # comments only in Wine files.
        if (TrimRight(line).empty() || line[0] == ';' || (dialect == Dialect::Wine && line[0] == '#'))
            continue;
        bool damaged = false;
        if (line[0] == '[') {
            // The last ] closes the name, so brackets inside a key name are kept. Any text after
            // that ] is ignored.
            const size_t close = line.rfind(']');
            if (close == std::string::npos) {
                damaged = true;
            } else {
                std::string raw = line.substr(1, close - 1);
                inSection = true;
                // Reset before the checks, so the values of a deletion entry or of a key outside
                // the classes root are still parsed but stored nowhere.
                current.reset();
                if (!raw.empty() && raw[0] == '-') continue; // a deletion entry names no key
                if (auto parts = ClassesPath(raw, dialect)) {
                    if (dialect == Dialect::Wine) {
                        // Wine escapes characters of key names as in its strings.
                        for (std::string& part : *parts) {
                            // Each part is wrapped in quotes and run through ParseQuoted, so
                            // escapes in names are decoded. A part that fails to unescape keeps
                            // its raw spelling.
                            std::string quoted = "\"" + part + "\"";
                            size_t pos = 0;
                            if (auto unescaped = ParseQuoted(quoted, pos, dialect)) part = *unescaped;
                        }
                    }
                    // A key that appears again, in this file or a later one, gets the same node,
                    // so its subkeys and default value merge.
                    current = registry->add(*parts);
                }
                continue;
            }
        } else if (!inSection) {
            damaged = true;
        } else {
            // A value line, perhaps continued on the following lines with a trailing backslash.
            std::string full = TrimRight(line);
            // Only hex data is continued; a string value whose last character is a backslash stays
            // on one line.
            while (!full.empty() && full.back() == '\\' && full.find("=hex") != std::string::npos) {
                full.pop_back();
                // A continuation that runs past the last line is damage.
                if (++at >= lines.size()) {
                    damaged = true;
                    break;
                }
                full += TrimRight(TrimLeft(lines[at]));
            }
            if (!damaged) {
                std::optional<std::string> name;
                size_t pos = 0;
                // @ names the default value and a quoted name any other value. Anything else
                // leaves no name, which counts as damage below.
                if (full[0] == '@') {
                    name = std::string();
                    pos = 1;
                } else if (full[0] == '"') {
                    name = ParseQuoted(full, pos, dialect);
                }
                while (pos < full.size() && (full[pos] == ' ' || full[pos] == '\t'))
                    ++pos;
                if (!name || pos >= full.size() || full[pos] != '=') {
                    damaged = true;
                } else {
                    const std::string data = TrimLeft(std::string_view(full).substr(pos + 1));
                    // A deleted value leaves any earlier value of that key in place.
                    if (data == "-") continue; // a deleted value
                    auto value = ParseValueData(data, dialect);
                    // Only the default value of a kept key is stored. Named values, and values of
                    // skipped keys, are parsed only to check the line.
                    if (!value)
                        damaged = true;
                    else if (name->empty() && current)
                        registry->node(*current)->defaultValue = *value;
                }
            }
        }
        if (damaged) {
            // Marks the key being read and stops this file; keys finished earlier stay readable.
            // The mark is never cleared, even if a later file names that key again. Damage under a
            // skipped key marks nothing.
            if (current) registry->node(*current)->unreadable = true;
            break;
        }
    }
}

} // namespace

// A single file is the one-element case of the layered parse.
std::unique_ptr<RegistryKeys> ParseRegistryText(std::string_view bytes) {
    return ParseRegistryTexts({bytes});
}

// Files are parsed in order into one registry, so a later file's default value replaces an earlier
// one's. An empty list gives a root that exists and has no subkeys.
std::unique_ptr<RegistryKeys> ParseRegistryTexts(const std::vector<std::string_view>& files) {
    auto registry = std::make_unique<TextRegistry>();
    for (std::string_view bytes : files)
        ParseInto(registry.get(), bytes);
    return registry;
}
