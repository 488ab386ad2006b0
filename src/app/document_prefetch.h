// SPDX-License-Identifier: MIT
// A document read ahead, and its group list worked out, on a thread of its own while the
// window is built: the decoding of its bytes, its groups and common sections, and the list's
// texts and order. The first load takes over the bytes read ahead when they are still the
// file's (DocumentReadAhead), and with them the list worked out from them. Otherwise (the file
// changed or was opened for writing, a recovered working copy was opened instead, the read
// failed) it reads the file again and works out its own list, so what is shown never depends
// on when the file was read first.
#pragma once

#include "app/document_file.h"
#include "app/group_list.h"
#include "app/group_list_order.h"
#include "config/opening.h"
#include "qt_adapters/text_codec.h"

#include <latch>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

struct PreparedDocument {
    TextCodec codec;
    ListedDocument listed;
};

class DocumentPrefetch {
public:
    // `language` names the language of the list's order, taken on the thread that starts it.
    explicit DocumentPrefetch(std::string path, QString language = GroupListLocale().name());
    ~DocumentPrefetch();
    DocumentPrefetch(const DocumentPrefetch&) = delete;
    DocumentPrefetch& operator=(const DocumentPrefetch&) = delete;

    // Waits until the thread is done.
    void Wait();
    // The document read ahead, for the load to take over (see DocumentFile::Load), once the
    // thread no longer reads it (the list's texts may still be worked out, from a copy of the
    // names). Stays valid as long as this object.
    DocumentReadAhead* Read();
    // Gives the file read ahead back, and with it what was worked out: the load then reads the
    // file itself. For a load that may be far off (the user is asked something first).
    void LetGo();
    // The decoding and the groups when `bytes` are the bytes they were worked out from, taken
    // over by the load that is reading them; else nothing; once. Gives the file back.
    std::optional<PreparedDocument> Take(std::string_view bytes);
    // The list's texts and order for the groups Take gave; nothing when it gave none. Waits
    // until they are worked out. The thread goes on to look up the file types of the icons at
    // the top of the list; it ends when this object does, or with Wait.
    std::optional<GroupListTexts> TakeTexts();

private:
    std::string path_;
    QString language_;
    std::optional<DocumentReadAhead> read_;
    std::string_view from_; // the bytes the document was prepared from
    std::optional<PreparedDocument> prepared_;
    std::optional<GroupListTexts> texts_;
    bool taken_ = false;
    static constexpr size_t kTopRows = 64; // rows a tall window shows at once
    std::latch bytesLeft_{1};              // counted down once the thread no longer reads the bytes
    std::latch textsLeft_{1};              // counted down once the texts are worked out
    std::thread thread_;
};
