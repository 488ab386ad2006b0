// SPDX-License-Identifier: MIT
// The stores of the working copy as steps that Undo takes back and Redo makes again. A step
// keeps only the bytes a store changed (from the first byte that differs to the last), so a
// store of one section of a large file costs that section alone; the steps kept never hold more
// than a cap of bytes together, the oldest going first. A step is taken back or made again
// through the working copy's own writer, and only while the file still holds at the step's place
// what the step expects there: otherwise nothing is written.
#pragma once

#include "file_io/file_io.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// What a store touched, so the window can show it once the store is taken back or made again.
struct StoreSubject {
    enum class Pages { Common, Thumbnails, Group } pages = Pages::Common;
    std::string groupBefore; // the group's section before the store (empty: none)
    std::string groupAfter;  // the group's section after it (empty: none)
};

// The bytes at `offset` were `before` and became `after`; the rest of the file stayed.
struct StoreStep {
    std::size_t offset = 0;
    std::string before;
    std::string after;
    StoreSubject subject;
};

// The step that turns `before` into `after`: their common start and end left out.
StoreStep StepBetween(std::string_view before, std::string_view after);

class StoreHistory {
public:
    static constexpr std::size_t kDefaultCap = std::size_t(64) << 20;
    explicit StoreHistory(std::size_t capBytes = kDefaultCap) : cap_(capBytes) {}

    // Runs `store`, which writes the file at `path` and tells whether it succeeded. A store
    // that succeeded and changed the file becomes the newest step, and the steps taken back
    // before it are dropped; a store that failed or changed nothing keeps nothing.
    bool Record(const std::string& path, StoreSubject subject, const std::function<bool()>& store);
    // The same for a store that may tell what it changed (`made`: the bytes at its offset
    // before and after, the rest of the file unchanged), so the file is not read again.
    using TellingStore = std::function<bool(std::optional<StoreStep>& made)>;
    bool Record(const std::string& path, StoreSubject subject, const TellingStore& store);

    enum class Outcome {
        Done,
        Nothing,    // no step to take back or make again
        Changed,    // the file no longer holds what the step expects: the history is dropped
        WriteFailed // the file could not be written; it and the history are as they were
    };
    // Takes back the newest step (Undo) or makes the last one taken back again (Redo); `subject`
    // receives what it touched.
    Outcome Undo(const std::string& path, StoreSubject* subject);
    Outcome Redo(const std::string& path, StoreSubject* subject);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    void Clear();
    // The bytes the steps hold together.
    std::size_t Bytes() const { return bytes_; }

private:
    Outcome Apply(const std::string& path, std::deque<StoreStep>& from, std::deque<StoreStep>& to, bool back,
                  StoreSubject* subject);
    void Add(StoreStep step);
    // Lets go of the mapping of a file that a store replaced, on a thread of its own: its last
    // mapping holds the whole replaced file, which the system frees as it goes, at about the cost
    // of comparing the file once. The bytes are no part of the working copy any more.
    void LetGo(FileRead replaced);

    std::deque<StoreStep> undo_; // oldest first
    std::deque<StoreStep> redo_; // the next to make again last
    std::size_t bytes_ = 0;
    std::size_t cap_;
    // The last mapping let go (LetGo). Last, so it is waited for before the rest goes.
    std::jthread letGo_;
};
