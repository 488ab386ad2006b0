// SPDX-License-Identifier: MIT
#include "config/store_history.h"

#include "config/working_copy.h"
#include "file_io/file_io.h"
#include "file_io/file_stamp.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t Size(const StoreStep& step) {
    return step.before.size() + step.after.size() + step.subject.groupBefore.size() +
           step.subject.groupAfter.size() + sizeof(StoreStep);
}

// How many bytes `a` and `b` share at their start; compared in blocks, as the files are large
// and a store changes one small part of them.
std::size_t CommonStart(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    constexpr std::size_t kBlock = 4096;
    std::size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0)
        i += kBlock;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::size_t CommonEnd(std::string_view a, std::string_view b, std::size_t limit) {
    constexpr std::size_t kBlock = 4096;
    std::size_t i = 0;
    while (i + kBlock <= limit &&
           std::memcmp(a.data() + a.size() - i - kBlock, b.data() + b.size() - i - kBlock, kBlock) == 0)
        i += kBlock;
    while (i < limit && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

} // namespace

StoreStep StepBetween(std::string_view before, std::string_view after) {
    const std::size_t start = CommonStart(before, after);
    // The common end never reaches into the common start: a byte belongs to one of them.
    const std::size_t end = CommonEnd(before, after, std::min(before.size(), after.size()) - start);
    StoreStep step;
    step.offset = start;
    step.before = std::string(before.substr(start, before.size() - start - end));
    step.after = std::string(after.substr(start, after.size() - start - end));
    return step;
}

bool StoreHistory::Record(const std::string& path, StoreSubject subject, const std::function<bool()>& store) {
    return Record(path, std::move(subject), [&store](std::optional<StoreStep>&) { return store(); });
}

bool StoreHistory::Record(const std::string& path, StoreSubject subject, const TellingStore& store) {
    // The bytes before the store stay mapped while it runs: the store replaces the file by a new
    // one and never writes into it, so they remain the old bytes without being copied. They are
    // read only when the store wrote, so their pages are not mapped before.
    FileRead before = ReadWholeFile(path, {.into = ReadInto::Mapped, .mapAtOnce = false});
    const FileStamp stampBefore = StampOf(path);
    std::optional<StoreStep> made;
    const bool stored = store(made);
    if (!stored || before.status == FileRead::Status::Failed) return stored;
    // A store that wrote replaced the file by another one: a file still in place, unchanged in
    // every stamp, was not written, and there is no step to compare for.
    if (StampOf(path) == stampBefore) return stored;
    StoreStep step;
    if (made) {
        // What the store told, without the bytes it wrote again as they were.
        step = StepBetween(made->before, made->after);
        step.offset += made->offset;
    } else {
        const FileRead after = ReadWholeFile(path, {.into = ReadInto::Mapped});
        if (after.status == FileRead::Status::Failed) return stored;
        step = StepBetween(before.View(), after.View());
    }
    LetGo(std::move(before));
    if (step.before == step.after) return stored;
    step.subject = std::move(subject);
    Add(std::move(step));
    return stored;
}

void StoreHistory::Add(StoreStep step) {
    redo_.clear();
    bytes_ = 0;
    for (const StoreStep& kept : undo_)
        bytes_ += Size(kept);
    // A step larger than the cap on its own is not kept; the older ones cannot be reached
    // without it, so they go too.
    if (Size(step) > cap_) {
        Clear();
        return;
    }
    bytes_ += Size(step);
    undo_.push_back(std::move(step));
    while (bytes_ > cap_) {
        bytes_ -= Size(undo_.front());
        undo_.pop_front();
    }
}

StoreHistory::Outcome StoreHistory::Undo(const std::string& path, StoreSubject* subject) {
    return Apply(path, undo_, redo_, true, subject);
}

StoreHistory::Outcome StoreHistory::Redo(const std::string& path, StoreSubject* subject) {
    return Apply(path, redo_, undo_, false, subject);
}

StoreHistory::Outcome StoreHistory::Apply(const std::string& path, std::deque<StoreStep>& from,
                                          std::deque<StoreStep>& to, bool back, StoreSubject* subject) {
    if (from.empty()) return Outcome::Nothing;
    const StoreStep& step = from.back();
    const std::string& expected = back ? step.after : step.before;
    const std::string& wanted = back ? step.before : step.after;
    {
        // Replaced, never written into, so the mapped bytes are the pieces of the new file.
        FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
        if (file.status == FileRead::Status::Failed) return Outcome::WriteFailed;
        const std::string_view bytes = file.View();
        // Anything else that changed the file since the step would be garbled by writing the
        // step's bytes at its place: nothing is written, and no older step can be trusted.
        if (step.offset > bytes.size() || bytes.size() - step.offset < expected.size() ||
            bytes.substr(step.offset, expected.size()) != expected) {
            Clear();
            return Outcome::Changed;
        }
        if (!WritePiecesAtomic(
                 path, {bytes.substr(0, step.offset), wanted, bytes.substr(step.offset + expected.size())},
                 FileKind::WorkingCopy, &file)
                 .ok)
            return Outcome::WriteFailed;
        LetGo(std::move(file));
    }
    if (subject) *subject = step.subject;
    to.push_back(std::move(from.back()));
    from.pop_back();
    return Outcome::Done;
}

void StoreHistory::LetGo(FileRead replaced) {
    // One at a time: a mapping still being let go is waited for first (seldom, as a store takes
    // longer than that).
    letGo_ = std::jthread([bytes = std::move(replaced)]() mutable { bytes.Release(); });
}

void StoreHistory::Clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}
