// SPDX-License-Identifier: MIT
// Random files and random write sequences. After every write: the key reads back as the read
// rules give the written value, only one line of the file changed (or one was inserted), and
// every section but the written one kept its bytes. At the end: the batch in one IniDocument
// equals the same writes made one at a time, on fresh documents and through a real file.
#include "file_io/file_io.h"
#include "support/ini_profile.h"
#include "support/ini_scan.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Aborts with the property's name on stderr, so the fuzzer reports a failed property as a crash
// with a readable reason.
void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

// Edge cases for section names: case, surrounding spaces, the empty name, brackets, a pipe, bytes
// outside ASCII and a line break inside the name.
const char* const kSections[] = {"s", "S", " s ", "t", "", "a]b", "[x", "DOC|RTF", "\xC4", "\xE4", "s\r\nt"};
// {"k\0x", 3} keeps the NUL and the x that follows it; a plain literal would end the key at the
// NUL.
const std::string kKeys[] = {"k",  "K",    " k ",  "j",   "",    "Format_TXT",
                             ";k", "\xC4", "k\nx", "[t]", "a=b", {"k\0x", 3}};
// Pieces for generated files: headers, key lines, malformed lines, control bytes, a byte order
// mark and blank lines.
const char* const kPieces[] = {"[s]",
                               "[S] ;c",
                               "[t]",
                               "[]",
                               "[a]b]",
                               "  [DOC|RTF]",
                               "[open",
                               "k=v",
                               " k = 1",
                               "j=\"q\"",
                               "k",
                               "=x",
                               ";k=c",
                               "\x1a",
                               "\0",
                               "\xEF\xBB\xBF",
                               "Format_TXT=a\tb",
                               "\xC4=1",
                               "'v'",
                               "[x]=1",
                               "  ",
                               "\t"};
// The last entry adds no line end, so a piece can run into the next one.
const char* const kEnds[] = {"\r\n", "\n", "\r", ""};

// Half the time a name from the pool (n is its size and must be at least 1), otherwise up to 12
// random bytes.
template <typename Pool> std::string Name(FuzzedDataProvider& in, const Pool* pool, std::size_t n) {
    if (in.ConsumeBool()) return pool[in.ConsumeIntegralInRange<std::size_t>(0, n - 1)];
    return in.ConsumeRandomLengthString(12);
}

std::string Value(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        // This long run of 'v' lets a value fall on either side of the read length cut.
        return std::string(in.ConsumeIntegralInRange<std::size_t>(8180, 9000), 'v'); // around the read cut
    case 1:
        return "\"" + in.ConsumeRandomLengthString(8) + "\"";
    default:
        return in.ConsumeRandomLengthString(24);
    }
}

std::string File(FuzzedDataProvider& in) {
    // Either raw random bytes or up to 24 lines built from the pieces.
    if (in.ConsumeBool()) return in.ConsumeRandomLengthString(512);
    std::string text;
    const int lines = in.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < lines; ++i) {
        std::string piece = kPieces[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces) - 1)];
        // The "\0" piece comes out empty, because building a string from a C string stops at the
        // NUL; this puts the NUL byte back.
        if (piece.empty()) piece.assign(1, '\0');
        text += piece + kEnds[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEnds) - 1)];
    }
    return text;
}

// One write: a key write, or, with wholeSection, the replacement of a section by lines; the fields
// the other kind uses stay empty.
struct Op {
    std::string section, key, value;
    std::vector<std::string> lines;
    bool wholeSection = false;
};

void Apply(IniDocument& doc, const Op& op) {
    if (op.wholeSection)
        doc.WriteSection(op.section, op.lines);
    else
        doc.Write(op.section, op.key, op.value);
}

// A key reads back only when its line stays a key line: no `=` inside the key (up to its NUL,
// where a key name ends), and no `[` (or byte order mark) in front that could make the line a
// header.
bool ReadsBack(const std::string& key) {
    const std::string line = ini::OneLine(key);
    const std::string_view k = ini::KeyName(line);
    return k.find('=') == std::string_view::npos && !k.starts_with('[') && !k.starts_with("\xEF\xBB\xBF");
}

// Checks one write: bytes outside the touched section stay, a key write replaces at most one line,
// and the key then reads back.
void CheckOneWrite(const std::string& before, const std::string& after, const Op& op) {
    const auto section = ini::FindSection(before, ini::OneLine(op.section));
    // A missing section is appended, so the old text must be a prefix of the new.
    if (!section) {
        Require(after.starts_with(before), "a new section leaves the file before it alone");
    } else {
        // The comparison runs up to bodyStart, so the header line itself must also keep its bytes.
        Require(after.compare(0, section->bodyStart, before, 0, section->bodyStart) == 0,
                "bytes before the written section stay");
        const std::size_t tail = before.size() - section->end;
        Require(after.size() >= tail &&
                    after.compare(after.size() - tail, tail, before, section->end, tail) == 0,
                "bytes after the written section stay");
    }
    // A section write may change many lines, so only the section bounds are checked for it.
    if (op.wholeSection) return;

    // The common prefix and suffix frame what changed; the suffix is bounded by size minus prefix
    // so the two never overlap. For example, "k=1\n" to "k=22\n" gives prefix 2, suffix 1 and an
    // old middle of "1".
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view oldMiddle =
        std::string_view(before).substr(prefix, before.size() - prefix - suffix);
    // An inserted line leaves an empty old middle, which also passes.
    Require(oldMiddle.find_first_of("\r\n") == std::string_view::npos, "at most one line is replaced");

    IniDocument doc(after);
    if (ReadsBack(op.key)) {
        // Expected value: the value put on one line, read by the value rules and cut to
        // kMaxValueLength; when it comes out empty, the key reads as absent, with found false and
        // the default "<d>".
        const std::string expected(ini::ValueOf(ini::OneLine(op.value)).substr(0, ini::kMaxValueLength));
        const IniString got = doc.Read(op.section, op.key, "<d>");
        Require(got.found == !expected.empty(), "found flag after a write");
        Require(got.value == (expected.empty() ? "<d>" : expected), "value reads back");
    }
}

// Creates one scratch file per process on the first call; the atexit handler removes it and its
// folder, and folderToRemove is static because a lambda without captures can reach only statics.
std::string ScratchFile() {
    static std::string path;
    if (path.empty()) {
        // A memory file system makes the fsync of every write cheap; TMPDIR still wins when set.
        const char* tmp = std::getenv("TMPDIR");
        const char* base = tmp && *tmp ? tmp : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        std::string folder = std::string(base) + "/fuzz_ini_XXXXXX";
        Require(mkdtemp(folder.data()) != nullptr, "scratch folder");
        path = folder + "/t.ini";
        static std::string folderToRemove = folder;
        std::atexit([] {
            ::unlink(path.c_str());
            ::rmdir(folderToRemove.c_str());
        });
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string original = File(in);
    // About one input in eight also replays the writes through a real file, the slow path.
    const bool throughFile = in.ConsumeIntegralInRange(0, 7) == 0;
    std::vector<Op> ops;
    const int count = in.ConsumeIntegralInRange(1, 6);
    // Stops early when the input runs out, so there may be fewer than count writes.
    for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
        Op op;
        op.section = Name(in, kSections, std::size(kSections));
        // About one write in five replaces a whole section.
        op.wholeSection = in.ConsumeIntegralInRange(0, 4) == 0;
        if (op.wholeSection) {
            const int lines = in.ConsumeIntegralInRange(0, 3);
            for (int j = 0; j < lines; ++j)
                op.lines.push_back(in.ConsumeRandomLengthString(16));
        } else {
            op.key = Name(in, kKeys, std::size(kKeys));
            op.value = Value(in);
        }
        ops.push_back(std::move(op));
    }

    // batch takes every write in one document; oneByOne takes each write in a fresh document built
    // from the previous bytes and checks it at every step.
    IniDocument batch(original);
    std::string oneByOne = original;
    for (const Op& op : ops) {
        IniDocument fresh(oneByOne);
        Apply(fresh, op);
        CheckOneWrite(oneByOne, fresh.Bytes(), op);
        Require(fresh.Changed() == (fresh.Bytes() != oneByOne), "Changed() tells whether bytes changed");
        oneByOne = fresh.Bytes();
        // Between writes the batch is also read with random names and asked for its section names,
        // so reads must leave later writes unchanged.
        Apply(batch, op);
        (void)batch.Read(Name(in, kSections, std::size(kSections)), Name(in, kKeys, std::size(kKeys)), "d");
        (void)batch.SectionNames();
    }
    Require(batch.Bytes() == oneByOne, "batch equals one by one");

    if (throughFile) {
        const std::string path = ScratchFile();
        Require(WriteFileAtomic(path, original, {}).ok, "scratch write");
        for (const Op& op : ops) {
            const bool ok = op.wholeSection ? WriteIniSection(op.section, op.lines, path)
                                            : WriteIniString(op.section, op.key, op.value, path);
            Require(ok, "file write");
        }
        // Writing through the file functions must give the same bytes as the documents in memory.
        Require(ReadWholeFile(path).bytes == oneByOne, "file writes equal the batch");
        ::unlink(path.c_str()); // so that a crash later leaves at most an empty folder behind
    }
    return 0;
}
