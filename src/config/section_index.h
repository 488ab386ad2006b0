// SPDX-License-Identifier: MIT
// Where the sections of one file begin, by name: a section of a large working copy is found
// without a pass over the whole text, and a store that tells the bytes it changed keeps the
// index in step without one.
//
// The index describes the file of one stamp (FileRead::Stamp): the bytes read under a lease,
// known by device, node, size and both times, at one path that this process has not changed
// since (FileChangesSoFar). Any other file (another path or stamp, or a write of this process
// that did not tell the index its step) is indexed again, in one pass, when it is next
// searched; a file read without a stamp is searched plainly. What it finds is what
// ini::FindSection finds.
#pragma once

#include "config/store_history.h"
#include "file_io/file_io.h"
#include "support/ini_scan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SectionIndex {
public:
    // ini::FindSection(file.View(), name), where `file` was read from `path`.
    std::optional<ini::Section> Find(const std::string& path, const FileRead& file, std::string_view name);

    // `before` was read from `path`, and the file there now was written from its bytes with
    // `step`'s bytes in place of the ones it names, by the one change of that path this process
    // made since. The index then describes the file written, when it described `before`;
    // otherwise it describes nothing.
    void Follow(const std::string& path, const FileRead& before, const StoreStep& step);

    // Whether it describes the file of `stamp` at `path`.
    bool Describes(const std::string& path, const FileStamp& stamp) const {
        return valid_ && path == path_ && stamp == stamp_ && FileChangesSoFar(path) == changes_;
    }

private:
    void Make(std::string_view text);
    void Add(std::string_view name, std::size_t start);
    // Puts header `number` into the table of names (made larger first when it fills up).
    void Place(std::uint32_t number);
    // Makes the table anew, for headers 0 to `last`.
    void PlaceAll(std::uint32_t last);

    bool valid_ = false;
    std::string path_;
    FileStamp stamp_;
    std::uint64_t changes_ = 0;         // FileChangesSoFar() when it last described stamp_
    std::vector<std::size_t> starts_;   // per header, the start of its line, or kGone
    std::vector<std::uint64_t> hashes_; // per header, the hash of its name (trimmed, ASCII folded)
    // Open addressing by hash: each slot holds a header's number + 1, or 0 when empty. Never
    // more than half full; a header that has gone keeps its slot.
    std::vector<std::uint32_t> slots_;
    std::size_t gone_ = 0; // headers no longer in the file
};
