// SPDX-License-Identifier: MIT
#include "app/document_prefetch.h"

DocumentPrefetch::DocumentPrefetch(std::string path, QString language)
    : path_(std::move(path)), language_(std::move(language)) {
    thread_ = std::thread([this] {
        // Nothing may escape the thread; a failure leaves nothing prepared, and the load then
        // works out its own list.
        std::optional<PreparedDocument> prepared;
        try {
            read_.emplace(path_);
            if (read_->Ok()) {
                from_ = read_->Bytes();
                prepared.emplace();
                prepared->codec = TextCodec::For(from_);
                prepared->listed = ListDocument(from_);
            }
        } catch (...) {
            prepared.reset();
        }
        // The bytes read are not looked at from here on: the load may take them over while the
        // rest is worked out from the groups listed, which hold their own copies.
        bytesLeft_.count_down();
        if (!prepared) return;
        try {
            prepared->texts = PrepareGroupListTexts(prepared->listed.Groups, prepared->codec, language_);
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

DocumentReadAhead* DocumentPrefetch::Read() {
    bytesLeft_.wait();
    return read_ ? &*read_ : nullptr;
}

void DocumentPrefetch::LetGo() {
    Wait();
    if (read_) read_->Release();
    prepared_.reset();
}

std::optional<PreparedDocument> DocumentPrefetch::Take(std::string_view bytes) {
    Wait();
    std::optional<PreparedDocument> taken;
    // Taken over by the load, the bytes read here are the very bytes it reads (they stay mapped
    // while it does, so no other bytes can lie at the same place), and what was worked out,
    // sections found included, views them.
    if (prepared_ && read_ && read_->TakenOver() && bytes.data() == from_.data() &&
        bytes.size() == from_.size())
        taken = std::move(prepared_);
    prepared_.reset();
    if (read_) read_->Release();
    return taken;
}
