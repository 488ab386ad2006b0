// SPDX-License-Identifier: MIT
// One read of the working copy serves both halves of opening a document.
#include "config/opening.h"

#include "file_io/file_io.h"

ListedDocument ListDocument(std::string_view text) {
    ListedDocument listed;
    // The one pass that lists the groups also finds the common sections, so a file that lacks
    // one of them is not searched through again for it.
    SectionQuery common[] = {listed.General, listed.Thumbnails};
    listed.Groups = ListGroups(text, common);
    listed.General = common[0];
    listed.Thumbnails = common[1];
    return listed;
}

OpenedDocument ParseListed(std::string_view text, ListedDocument listed, const CommonSettings& previous) {
    OpenedDocument opened;
    opened.Groups = std::move(listed.Groups);
    opened.Common = ReadCommon(text, listed.General.found, listed.Thumbnails.found, previous);
    return opened;
}

OpenedDocument ParseDocument(std::string_view text, const CommonSettings& previous) {
    return ParseListed(text, ListDocument(text), previous);
}

void StoreOpenedAntialiasing(const std::string& path, const CommonSettings& previous,
                             OpenedDocument& opened) {
    // The antialiasing box stores its state whenever it changes, a load included. When that
    // changed the file, the bytes read are no longer the file's, so the list is taken from the
    // file again; a file that already read so is left as it was, and so is its list.
    if (opened.Common.AA != previous.AA && StoreAntialiasing(path, opened.Common.AA) != KeyStore::Unchanged)
        opened.Groups = ReadExts(path);
}

bool OpeningStoresAntialiasing(std::string_view text, const CommonSettings& previous,
                               const OpenedDocument& opened) {
    return opened.Common.AA != previous.AA && AntialiasingStoreChanges(text, opened.Common.AA);
}

OpenedDocument ReadDocument(const std::string& path, const CommonSettings& previous) {
    OpenedDocument opened;
    {
        // The list and the settings copy what they keep, so the file is given back before
        // anything is written to it.
        const FileRead file = ReadWholeFile(path, {.into = ReadInto::Mapped});
        opened = ParseDocument(file.View(), previous);
    }
    StoreOpenedAntialiasing(path, previous, opened);
    return opened;
}
