// SPDX-License-Identifier: MIT
// Deleting a group section, tuned: only the section is rebuilt, in a text of its own, and the
// bytes before and after it are written from the file as they lie. The section's bytes run from
// its header line to the next header line, so the first section of the name in them is the one
// in the whole text, and the marker written and the header cut there give the same bytes as over
// the whole text. Anything else (no such section, one without a header, a name over several
// lines) takes the plain path over the whole text. The unit tests and the config fuzzer compare
// the two.
//
// Why it is kept (bench_window BM_DeleteGroupToRefilledList, Release, 100,000 groups, a 32 MB
// working copy, CPU time on a 2-core machine with another build running): the plain path copies
// the file into a string three times, and the whole delete took 92 ms; with the pieces it takes
// 56-65 ms, of which the write of the file itself is about 28 ms.
#include "config/groups.h"
#include "support/ini_scan.h"

SectionDeletion SectionDeleted(std::string_view text, std::string_view name) {
    return SectionDeleted(text, name, ini::IsOneLine(name) ? ini::FindSection(text, name) : std::nullopt);
}

SectionDeletion SectionDeleted(std::string_view text, std::string_view name,
                               const std::optional<ini::Section>& found) {
    if (ini::IsOneLine(name)) {
        if (found && found->hasHeader) {
            const std::string_view section = text.substr(found->headerStart, found->end - found->headerStart);
            return {text.substr(0, found->headerStart), SectionDeletedPlain(std::string(section), name),
                    text.substr(found->end)};
        }
    }
    return {{}, SectionDeletedPlain(std::string(text), name), {}};
}
