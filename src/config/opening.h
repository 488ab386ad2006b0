// SPDX-License-Identifier: MIT
// Opening a document: its common settings and its group list from one read of the working copy,
// the same results as ReadGen followed by ReadExts on the file.
#pragma once

#include "config/common_settings.h"
#include "config/groups.h"

#include <string>
#include <string_view>
#include <vector>

struct OpenedDocument {
    CommonSettings Common;
    GroupList Groups;
};

// Reads the file once for both. When loading the common settings writes the Antialiasing state
// back, the group list is read from the file as that write left it.
OpenedDocument ReadDocument(const std::string& path, const CommonSettings& previous);

// The two halves of ReadDocument, for a caller that holds the file's bytes already. The reading
// half writes nothing and touches no file: `text` are the bytes of the file that the writing
// half, given the same `previous`, then brings up to date (the Antialiasing state written back,
// the list read again when that changed the file). Both together give what ReadDocument gives.
OpenedDocument ParseDocument(std::string_view text, const CommonSettings& previous);
// The reading half in two steps: the first needs nothing but the bytes (so it may run anywhere,
// ahead of the rest); the second, given the first's result for the same `text`, completes what
// ParseDocument gives.
struct ListedDocument {
    GroupList Groups;
    SectionQuery General{"General", std::nullopt};
    SectionQuery Thumbnails{"Thumbnails", std::nullopt};
};
ListedDocument ListDocument(std::string_view text);
OpenedDocument ParseListed(std::string_view text, ListedDocument listed, const CommonSettings& previous);
void StoreOpenedAntialiasing(const std::string& path, const CommonSettings& previous, OpenedDocument& opened);
// Whether the writing half, given the same `previous`, changes the file that holds `text`, read
// into `opened` by the reading half: told from the bytes, without touching the file.
bool OpeningStoresAntialiasing(std::string_view text, const CommonSettings& previous,
                               const OpenedDocument& opened);
