// SPDX-License-Identifier: MIT
#include "editing/application_value.h"

#include <filesystem>
#include <system_error>

namespace {
// Separators are every byte at or below the space, so TAB, CR, LF and other control bytes split
// tokens just as blanks do. NUL is left out here and ends the token in the loops below instead.
// The unsigned cast keeps bytes above 127 from counting as separators.
bool IsSeparator(char c) {
    return static_cast<unsigned char>(c) <= ' ' && c != '\0';
}
} // namespace

std::string FirstCommandLineToken(std::string_view text) {
    size_t pos = 0;
    for (;;) {
        while (pos < text.size() && IsSeparator(text[pos]))
            ++pos;
        // An empty "" pair before the token is skipped along with the blanks. For example, `  ""
        // "C:\a b\x.exe" -p` skips to the second quote pair and yields `C:\a b\x.exe`.
        if (pos + 1 < text.size() && text[pos] == '"' && text[pos + 1] == '"')
            pos += 2;
        else
            break;
    }
    std::string token;
    while (pos < text.size() && !IsSeparator(text[pos]) && text[pos] != '\0') {
        if (text[pos] == '"') {
            ++pos;
            while (pos < text.size() && text[pos] != '"' && text[pos] != '\0')
                token += text[pos++];
            if (pos < text.size() && text[pos] == '"') ++pos;
        } else {
            token += text[pos++];
        }
    }
    return token;
}

std::string ApplicationValue(std::string_view text,
                             const std::function<bool(const std::string&)>& fileExists) {
    const std::string whole(text);
    // The whole text wins when it names an existing file, so an unquoted path with blanks such as
    // `C:\Program Files\x.exe` stays intact instead of being cut at its first blank. Empty text or
    // an empty callback goes straight to the token.
    if (!whole.empty() && fileExists && fileExists(whole)) return whole;
    return FirstCommandLineToken(text);
}

bool IsExistingFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string QuotedWhenBlank(std::string_view path) {
    if (path.find(' ') == std::string_view::npos) return std::string(path);
    return "\"" + std::string(path) + "\"";
}
