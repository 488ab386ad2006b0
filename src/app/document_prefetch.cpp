// SPDX-License-Identifier: MIT
#include "app/document_prefetch.h"

DocumentPrefetch::DocumentPrefetch(std::string path, QString language)
    : path_(std::move(path)), language_(std::move(language)) {
    thread_ = std::thread([this] {
        // Nothing may escape the thread; a failure leaves nothing prepared, and the load then
        // works out its own list.
        try {
            read_ = ReadWholeFile(path_, {.into = ReadInto::Mapped});
            if (read_.status != FileRead::Status::Ok) return;
            const std::string_view bytes = read_.View();
            PreparedDocument prepared;
            prepared.codec = TextCodec::For(bytes);
            prepared.listed = ListDocument(bytes);
            prepared.texts = PrepareGroupListTexts(prepared.listed.Groups, prepared.codec, language_);
            prepared_ = std::move(prepared);
        } catch (...) {
            prepared_.reset();
        }
    });
}

DocumentPrefetch::~DocumentPrefetch() {
    Wait();
}

void DocumentPrefetch::Wait() {
    if (thread_.joinable()) thread_.join();
}

std::optional<PreparedDocument> DocumentPrefetch::Take(std::string_view bytes) {
    Wait();
    std::optional<PreparedDocument> taken;
    const std::string_view read = read_.View();
    if (prepared_ && read == bytes) {
        taken = std::move(prepared_);
        // The sections found name themselves by views into the bytes read here, which go back
        // below: they view the same places of the caller's bytes instead.
        for (SectionQuery* query : {&taken->listed.General, &taken->listed.Thumbnails})
            if (query->found)
                query->found->name = bytes.substr(
                    static_cast<size_t>(query->found->name.data() - read.data()), query->found->name.size());
    }
    prepared_.reset();
    // The mapping and its lease go back at once: the load holds the bytes it read.
    read_.Release();
    return taken;
}
