// SPDX-License-Identifier: MIT
// What a write flushed behind leaves beside the file until it is flushed, and how a later run
// makes the file again from it. The same on every system: only the unit's own calls are used.
#include "file_io/file_io.h"

#include <charconv>

namespace {

constexpr std::string_view kRecordHead = "filter_cfg pieces 1\n";

void AppendNumber(std::string& out, std::size_t n) {
    out += std::to_string(n);
}

// Reads a decimal number ending at `end` from the front of `text`, and the end byte.
std::optional<std::size_t> TakeNumber(std::string_view& text, char end) {
    std::size_t n = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || at == text.data() || at == text.data() + text.size() || *at != end)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(at - text.data()) + 1);
    return n;
}

} // namespace

std::string PiecesRecord(std::initializer_list<std::string_view> pieces, std::string_view source) {
    std::string record(kRecordHead);
    AppendNumber(record, source.size());
    record += '\n';
    const char* const first = source.data();
    for (const std::string_view piece : pieces) {
        if (piece.empty()) continue;
        // Compared as addresses: a piece inside the source's bytes is a range of them.
        const auto at = reinterpret_cast<std::uintptr_t>(piece.data());
        const auto begin = reinterpret_cast<std::uintptr_t>(first);
        if (first && at >= begin && at - begin <= source.size() &&
            piece.size() <= source.size() - (at - begin)) {
            record += '=';
            AppendNumber(record, at - begin);
            record += ',';
            AppendNumber(record, piece.size());
            record += '\n';
        } else {
            record += '+';
            AppendNumber(record, piece.size());
            record += '\n';
            record += piece;
        }
    }
    record += ".\n";
    return record;
}

std::optional<std::string> BytesFromRecord(std::string_view record, std::string_view source) {
    if (!record.starts_with(kRecordHead)) return std::nullopt;
    record.remove_prefix(kRecordHead.size());
    const auto size = TakeNumber(record, '\n');
    if (!size || *size != source.size()) return std::nullopt;
    std::string bytes;
    while (!record.empty()) {
        const char kind = record.front();
        record.remove_prefix(1);
        if (kind == '.') return record == "\n" ? std::optional(std::move(bytes)) : std::nullopt;
        if (kind == '=') {
            const auto offset = TakeNumber(record, ',');
            const auto length = offset ? TakeNumber(record, '\n') : std::nullopt;
            if (!length || *offset > source.size() || *length > source.size() - *offset) return std::nullopt;
            bytes += source.substr(*offset, *length);
        } else if (kind == '+') {
            const auto length = TakeNumber(record, '\n');
            if (!length || *length > record.size()) return std::nullopt;
            bytes += record.substr(0, *length);
            record.remove_prefix(*length);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt; // the end mark is missing
}

WriteBehindPaths WriteBehindPathsOf(const std::string& path) {
    return {path + ".replaced", path + ".pieces"};
}

WriteBehindLeft FinishWriteBehind(const std::string& path) {
    const WriteBehindPaths left = WriteBehindPathsOf(path);
    const FileRead record = ReadWholeFile(left.record);
    const FileRead replaced = ReadWholeFile(left.replaced, {.into = ReadInto::Buffer});
    if (record.status == FileRead::Status::Missing && replaced.status == FileRead::Status::Missing)
        return WriteBehindLeft::Nothing;
    WriteBehindLeft result = WriteBehindLeft::Discarded;
    // A file that is gone was removed on purpose (a window closed): nothing is made again.
    if (record.status == FileRead::Status::Ok && replaced.status == FileRead::Status::Ok &&
        ReadWholeFile(path, {.maxBytes = 0}).status == FileRead::Status::Ok) {
        const std::optional<std::string> bytes = BytesFromRecord(record.bytes, replaced.View());
        // The file keeps its own permission bits.
        if (bytes && WriteFileAtomic(path, *bytes, WritePolicy(Flush::ToDisk, Links::Replace)).ok)
            result = WriteBehindLeft::Rebuilt;
        else if (bytes)
            return WriteBehindLeft::Kept;
    }
    RemoveFile(left.record);
    RemoveFile(left.replaced);
    return result;
}
