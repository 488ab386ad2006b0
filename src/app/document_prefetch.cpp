// SPDX-License-Identifier: MIT
#include "app/document_prefetch.h"

#include "qt_adapters/file_icons.h"

#include <algorithm>
#include <vector>

DocumentPrefetch::DocumentPrefetch(std::string path, QString language)
    : path_(std::move(path)), language_(std::move(language)) {
    thread_ = std::thread([this] {
        // Nothing may escape the thread; a failure leaves nothing prepared, and the load then
        // works out its own list.
        std::string names; // the groups' names, one after the other
        std::vector<std::string_view> views;
        std::vector<size_t> extensionSizes; // per group, the size of the first extension of its name
        TextCodec codec;
        try {
            read_.emplace(path_);
            if (read_->Ok()) {
                from_ = read_->Bytes();
                PreparedDocument prepared;
                prepared.codec = codec = TextCodec::For(from_);
                prepared.listed = ListDocument(from_);
                // The texts are worked out from a copy of the names, so the groups may go to the
                // load at once.
                for (const GroupEntry& group : prepared.listed.Groups)
                    names.append(group.Name);
                views.reserve(prepared.listed.Groups.size());
                extensionSizes.reserve(prepared.listed.Groups.size());
                size_t at = 0;
                for (const GroupEntry& group : prepared.listed.Groups) {
                    views.push_back(std::string_view(names).substr(at, group.Name.size()));
                    // An icon name is "*." and the first extension of the group's name.
                    extensionSizes.push_back(group.IconName.size() -
                                             std::min<size_t>(2, group.IconName.size()));
                    at += group.Name.size();
                }
                prepared_ = std::move(prepared);
            }
        } catch (...) {
            prepared_.reset();
        }
        // Neither the bytes read nor the groups are looked at from here on: the load may take
        // them over.
        const bool listed = prepared_.has_value();
        bytesLeft_.count_down();
        if (!listed) {
            textsLeft_.count_down();
            return;
        }
        std::vector<int> top; // the groups at the top of the list, where it first shows
        try {
            texts_ = PrepareGroupListTexts(views, codec, language_);
            top.assign(texts_->rows.begin(),
                       texts_->rows.begin() + std::min<size_t>(kTopRows, texts_->rows.size()));
        } catch (...) {
            texts_.reset();
        }
        textsLeft_.count_down();
        // The file types of the icons the list shows first: the window's first icons then do
        // not wait for the MIME database.
        try {
            for (const int row : top) {
                const auto group = static_cast<size_t>(row);
                const std::string_view extension = views[group].substr(0, extensionSizes[group]);
                FileTypeFor(codec.ToUi("*." + std::string(extension)));
            }
        } catch (...) {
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
    bytesLeft_.wait();
    if (read_) read_->Release();
    prepared_.reset();
}

std::optional<PreparedDocument> DocumentPrefetch::Take(std::string_view bytes) {
    bytesLeft_.wait();
    std::optional<PreparedDocument> taken;
    // Taken over by the load, the bytes read here are the very bytes it reads (they stay mapped
    // while it does, so no other bytes can lie at the same place), and what was worked out,
    // sections found included, views them.
    if (prepared_ && read_ && read_->TakenOver() && bytes.data() == from_.data() &&
        bytes.size() == from_.size()) {
        taken = std::move(prepared_);
        taken_ = true;
    }
    prepared_.reset();
    if (read_) read_->Release();
    return taken;
}

std::optional<GroupListTexts> DocumentPrefetch::TakeTexts() {
    textsLeft_.wait();
    if (!taken_) return std::nullopt;
    taken_ = false;
    return std::exchange(texts_, std::nullopt);
}
