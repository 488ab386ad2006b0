// One read of the working copy serves both halves of opening a document.
#include "config/opening.h"

#include "support/ini_file.h"

OpenedDocument ReadDocument(const std::string& path, const CommonSettings& previous) {
    OpenedDocument opened;
    const ini::RawFile file = ini::ReadRawFile(path);
    opened.Common = ReadGen(file.View(), path, previous);
    // A changed Antialiasing state has just been written, so the bytes read are no longer the
    // file's; the list is taken from the file again rather than from the older bytes.
    opened.Groups = opened.Common.AA != previous.AA ? ReadExts(path) : ReadExts(file.View());
    return opened;
}
