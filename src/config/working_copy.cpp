// SPDX-License-Identifier: MIT
#include "config/working_copy.h"

#include "file_io/file_io.h"
#include "support/ini_scan.h"

std::optional<std::string> ReadWorkingCopy(const std::string& path) {
    FileRead file = ReadWholeFile(path);
    if (file.status == FileRead::Status::Failed) return std::nullopt;
    return std::move(file.bytes);
}

bool WriteWorkingCopy(const std::string& path, std::string bytes) {
    return WriteFileAtomic(path, bytes, FileKind::WorkingCopy).ok;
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
        before_ = bytes.substr(found->headerStart, found->end - found->headerStart);
        tail_ = bytes.substr(found->end);
        doc_ = IniDocument(std::string(bytes.substr(found->headerStart, found->end - found->headerStart)));
        confined_ = true;
    } else if (found) {
        doc_ = IniDocument(std::string(bytes));
    } else {
        // A read of an absent section gives its default whatever the text holds; a write adds
        // the section at the end of the text (see Write).
        absentFrom_ = bytes;
        pending_ = true;
    }
}

IniString SectionEdit::Read(std::string_view key, std::string_view defaultValue) const {
    return doc_.Read(section_, key, defaultValue);
}

void SectionEdit::Write(std::string_view key, std::string_view value) {
    if (pending_) {
        // An absent section is added at the end of the text, after a line end when the last
        // line has none. What is added does not depend on the text before it, and the added
        // section ends the text, so it is written into a text of its own: the same first write
        // into an empty text gives exactly the added bytes, and later edits stay inside them.
        pending_ = false;
        confined_ = true;
        prefix_ = absentFrom_;
        const bool lastLineOpen = absentFrom_.size() > ini::BomLength(absentFrom_) &&
                                  absentFrom_.back() != '\r' && absentFrom_.back() != '\n';
        if (lastLineOpen) joint_ = "\r\n";
        tail_ = absentFrom_.substr(absentFrom_.size());
        doc_ = IniDocument(std::string());
    }
    doc_.Write(section_, key, value);
}

std::string SectionEdit::Result() const {
    if (pending_) return std::string(absentFrom_);
    std::string result;
    result.reserve(prefix_.size() + joint_.size() + doc_.Bytes().size() + tail_.size());
    for (const std::string_view piece : Pieces())
        result.append(piece);
    return result;
}
