// SPDX-License-Identifier: MIT
// A document's group list worked out on a thread of its own while the window is built: the
// decoding of its bytes, its groups and common sections, and the list's texts and order. The
// load takes it only when the bytes it read itself are the very bytes prepared; otherwise (the
// file changed, a recovered working copy was opened instead, the read failed) it works out its
// own, so what is shown never depends on when the file was read first.
#pragma once

#include "app/group_list.h"
#include "app/group_list_order.h"
#include "config/opening.h"
#include "file_io/file_io.h"
#include "qt_adapters/text_codec.h"

#include <optional>
#include <string>
#include <string_view>
#include <thread>

struct PreparedDocument {
    TextCodec codec;
    ListedDocument listed;
    GroupListTexts texts;
};

class DocumentPrefetch {
public:
    // `language` names the language of the list's order, taken on the thread that starts it.
    explicit DocumentPrefetch(std::string path, QString language = GroupListLocale().name());
    ~DocumentPrefetch();
    DocumentPrefetch(const DocumentPrefetch&) = delete;
    DocumentPrefetch& operator=(const DocumentPrefetch&) = delete;

    const std::string& Path() const { return path_; }
    // Waits until the thread is done with its work; it still holds the file it read.
    void Wait();
    // Waits for the thread, then gives back the file it read. The prepared document when
    // `bytes` equal the bytes it was prepared from, else nothing; once.
    std::optional<PreparedDocument> Take(std::string_view bytes);

private:
    std::string path_;
    QString language_;
    FileRead read_;
    std::optional<PreparedDocument> prepared_;
    std::thread thread_;
};
