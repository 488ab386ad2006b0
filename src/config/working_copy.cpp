#include "config/working_copy.h"

#include "platform/file_io.h"
#include "support/ini_scan.h"

std::optional<std::string> ReadWorkingCopy(const std::string& path) {
    FileRead file = ReadWholeFile(path);
    if (file.status == FileRead::Status::Failed) return std::nullopt;
    return std::move(file.bytes);
}

bool WriteWorkingCopy(const std::string& path, std::string bytes) {
    return WriteFileAtomic(path, bytes, kWorkingCopyWrite).ok;
}

SectionEdit::SectionEdit(std::string_view bytes, std::string_view section)
    : SectionEdit(bytes, section, ini::FindSection(bytes, section)) {}

SectionEdit::SectionEdit(std::string_view bytes, std::string_view section,
                         const std::optional<ini::Section>& found)
    : section_(section) {
    if (found && found->hasHeader) {
        // Keys are looked up and added only inside the first section of the name, so the
        // section's bytes alone give the same result as the whole file.
        prefix_ = bytes.substr(0, found->headerStart);
        tail_ = bytes.substr(found->end);
        doc_ = IniDocument(std::string(bytes.substr(found->headerStart, found->end - found->headerStart)));
        confined_ = true;
    } else if (found) {
        doc_ = IniDocument(std::string(bytes));
    } else {
        // A read of an absent section gives its default whatever the text holds; only a write
        // needs the whole text, as the new section goes at its end.
        absentFrom_ = bytes;
        pending_ = true;
    }
}

IniString SectionEdit::Read(std::string_view key, std::string_view defaultValue) const {
    return doc_.Read(section_, key, defaultValue);
}

void SectionEdit::Write(std::string_view key, std::string_view value) {
    if (pending_) {
        doc_ = IniDocument(std::string(absentFrom_));
        pending_ = false;
    }
    doc_.Write(section_, key, value);
}

std::string SectionEdit::Result() const {
    if (pending_) return std::string(absentFrom_);
    std::string result;
    result.reserve(prefix_.size() + doc_.Bytes().size() + tail_.size());
    result.append(prefix_).append(doc_.Bytes()).append(tail_);
    return result;
}
