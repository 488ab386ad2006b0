// SPDX-License-Identifier: MIT
#include "support/ini_profile.h"

#include "file_io/file_io.h"
#include "support/ini_scan.h"

namespace {

// Names and values that hold a line break are written, and looked up, as one line.
class OneLineText {
public:
    explicit OneLineText(std::string_view s) : view_(s) {
        if (!ini::IsOneLine(s)) {
            owned_ = ini::OneLine(s);
            view_ = owned_;
        }
    }
    std::string_view view() const { return view_; }

private:
    std::string owned_;
    std::string_view view_;
};

// The read of `key` in `section` (the located section, or nothing when absent).
IniString ReadIn(std::string_view text, const std::optional<ini::Section>& section, std::string_view key,
                 std::string_view defaultValue) {
    const OneLineText k(ini::CutAtNul(key));
    std::string_view value;
    bool present = false;
    if (section) {
        if (const auto hit = ini::FindKeyForRead(text, *section, k.view())) {
            present = true;
            value = ini::ValueOf(hit->rawValue);
        }
    }
    // An absent key reads as the default, as the profile functions shape it; a present key
    // with an empty value, like an absent key whose shaped default is empty, gives the
    // caller's default unchanged and false.
    if (!present) value = ini::DefaultOf(defaultValue);
    if (value.empty()) return IniString{std::string(defaultValue), false};
    return IniString{std::string(value.substr(0, ini::kMaxValueLength)), true};
}

IniString ReadFrom(std::string_view text, std::string_view section, std::string_view key,
                   std::string_view defaultValue) {
    const OneLineText sec(section);
    return ReadIn(text, ini::FindSection(text, sec.view()), key, defaultValue);
}

std::vector<std::string> SectionNamesOf(std::string_view text) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (const auto header = ini::NextHeader(text, pos)) {
        const std::string_view name = *ini::HeaderName(text, *header);
        if (!name.empty()) names.emplace_back(name);
        pos = header->end;
    }
    return names;
}

// A new section goes at the end of the text; a last line without a line end gets one first.
// Gives the offset of the new header line.
std::size_t AppendSection(std::string& text, std::string_view section, std::string_view body) {
    if (text.size() > ini::BomLength(text) && text.back() != '\r' && text.back() != '\n') text += "\r\n";
    const std::size_t header = text.size();
    text.reserve(text.size() + section.size() + body.size() + 4);
    text += '[';
    text += section;
    text += "]\r\n";
    text += body;
    return header;
}

} // namespace

IniDocument::IniDocument(std::string bytes) : bytes_(std::move(bytes)) {}

std::optional<IniDocument> IniDocument::Load(const std::string& path) {
    FileRead file = ReadWholeFile(path);
    if (file.status == FileRead::Status::Failed) return std::nullopt;
    return IniDocument(std::move(file.bytes));
}

IniString IniDocument::Read(std::string_view section, std::string_view key,
                            std::string_view defaultValue) const {
    const OneLineText sec(section);
    const auto s = Locate(sec.view());
    if (s) Remember(s->name, s->headerStart);
    return ReadIn(bytes_, s, key, defaultValue);
}

std::optional<ini::Section> IniDocument::Locate(std::string_view section) const {
    const std::string_view wanted = ini::TrimName(section);
    if (hint_.valid && !wanted.empty() && ini::NamesEqual(wanted, hint_.name))
        return ini::SectionFrom(bytes_, ini::LineAt(bytes_, hint_.headerStart));
    return ini::FindSection(bytes_, section);
}

void IniDocument::Remember(std::string_view name, std::size_t headerStart) const {
    hint_.name.assign(ini::TrimName(name));
    hint_.headerStart = headerStart;
    hint_.valid = !hint_.name.empty();
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
    // A key name ends at NUL, in the file as from the caller: "b\0c" writes and finds the key "b".
    const OneLineText sec(section), k(ini::CutAtNul(key)), v(value);
    const auto s = Locate(sec.view());
    if (!s) {
        std::string body;
        body.reserve(k.view().size() + v.view().size() + 3);
        body.append(k.view()).append("=").append(v.view()).append("\r\n");
        Remember(sec.view(), AppendSection(bytes_, sec.view(), body));
        changed_ = true;
        return;
    }
    Remember(s->name, s->headerStart);
    const ini::WriteSite site = ini::FindWriteSite(bytes_, *s, k.view());
    // The file is left alone when a read after the write would give what it gives now.
    if (site.readHit && ini::ValueOf(site.readHit->rawValue) == ini::ValueOf(v.view())) return;

    if (site.target) {
        std::string line;
        line.reserve(site.target->key.size() + 1 + v.view().size());
        line.append(site.target->key).append("=").append(v.view());
        const ini::Line& old = site.target->line;
        bytes_.replace(old.start, old.contentEnd - old.start, line);
    } else {
        std::string line;
        line.reserve(k.view().size() + v.view().size() + 5);
        if (site.insertNeedsLineEnd) line += "\r\n";
        line.append(k.view()).append("=").append(v.view()).append("\r\n");
        bytes_.insert(site.insertAt, line);
    }
    changed_ = true;
}

void IniDocument::WriteSection(std::string_view section, const std::vector<std::string>& lines) {
    const OneLineText sec(section);
    std::string body;
    for (const std::string& line : lines) {
        if (ini::IsOneLine(line))
            body += line;
        else
            body += ini::OneLine(line);
        body += "\r\n";
    }
    const auto s = Locate(sec.view());
    if (!s) {
        Remember(sec.view(), AppendSection(bytes_, sec.view(), body));
        changed_ = true;
        return;
    }
    Remember(s->name, s->headerStart);
    // The header line stays as it is; it gains a line end only when it ends the text.
    const std::size_t from = s->bodyStart;
    if (s->hasHeader && from == bytes_.size() && from > 0 && bytes_.back() != '\r' && bytes_.back() != '\n') {
        if (body.empty()) return;
        body.insert(0, "\r\n");
    }
    if (std::string_view(bytes_).substr(from, s->end - from) == body) return;
    bytes_.replace(from, s->end - from, body);
    changed_ = true;
}

std::vector<std::string> IniDocument::SectionNames() const {
    return SectionNamesOf(bytes_);
}

const std::string& IniDocument::Bytes() const {
    return bytes_;
}

bool IniDocument::Changed() const {
    return changed_;
}

bool IniDocument::Save(const std::string& path, bool force) const {
    if (!changed_ && !force) return true;
    // The profile functions write the tool's settings and nothing else.
    return WriteFileAtomic(path, bytes_, FileKind::ToolSettings).ok;
}

IniString ReadIniString(std::string_view section, std::string_view key, std::string_view defaultValue,
                        const std::string& path) {
    const FileRead file = ReadWholeFile(path, {.into = ReadInto::Buffer});
    return ReadFrom(file.View(), section, key, defaultValue);
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::string& path) {
    auto doc = IniDocument::Load(path);
    if (!doc) return false;
    doc->Write(section, key, value);
    return doc->Save(path);
}

std::vector<std::string> IniSectionNames(const std::string& path) {
    return SectionNamesOf(ReadWholeFile(path, {.into = ReadInto::Buffer}).View());
}

bool WriteIniSection(std::string_view section, const std::vector<std::string>& lines,
                     const std::string& path) {
    auto doc = IniDocument::Load(path);
    if (!doc) return false;
    doc->WriteSection(section, lines);
    return doc->Save(path);
}
