#include "config/working_copy.h"

#include "support/ini_scan.h"

#include <cerrno>
#include <cstdio>

std::optional<std::string> ReadWorkingCopy(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT) return std::string();
        return std::nullopt;
    }
    std::string bytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) bytes.reserve(static_cast<size_t>(size));
        std::rewind(file);
    }
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

bool WriteWorkingCopy(const std::string& path, std::string bytes) {
    return IniDocument(std::move(bytes)).Save(path, true);
}

SectionEdit::SectionEdit(std::string_view bytes, std::string_view section) : section_(section) {
    const auto found = ini::FindSection(bytes, section);
    if (found && found->hasHeader) {
        // Keys are looked up and added only inside the first section of the name, so the
        // section's bytes alone give the same result as the whole file.
        prefix_ = bytes.substr(0, found->headerStart);
        tail_ = bytes.substr(found->end);
        doc_ = IniDocument(std::string(bytes.substr(found->headerStart, found->end - found->headerStart)));
    } else {
        // A new section goes at the end of the file, which depends on the whole text.
        doc_ = IniDocument(std::string(bytes));
    }
}

IniString SectionEdit::Read(std::string_view key, std::string_view defaultValue) const {
    return doc_.Read(section_, key, defaultValue);
}

void SectionEdit::Write(std::string_view key, std::string_view value) {
    doc_.Write(section_, key, value);
}

std::string SectionEdit::Result() const {
    std::string result;
    result.reserve(prefix_.size() + doc_.Bytes().size() + tail_.size());
    result.append(prefix_).append(doc_.Bytes()).append(tail_);
    return result;
}
