// SPDX-License-Identifier: MIT
// The list order, tuned. A list of groups is written with few characters (letters, digits, "|"
// and a little punctuation), so the collation is asked about each character once, and the texts
// are sorted by the ranks of their characters, 16 of them packed into two words. That order is
// then checked pair by pair with the collation itself (the order is a total preorder, so
// neighbours in order mean the whole list is in order); where the collation decides otherwise
// (letters that it joins, as "AA" in Danish, characters that it ignores), the plain pass orders
// the list instead. Either way the order is exactly the plain pass's.
//
// Why it is kept (the window's start at 100,000 generated groups, CPU time of the process under
// perf stat, a 2-core machine under load): collation keys for every text and the sort of a
// QSortFilterProxyModel took about 85 ms of 356 ms; this pass and its check take about 20 ms.
#include "app/group_list_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace {

struct Packed {
    uint64_t high = 0, low = 0; // the ranks of the first 16 characters, the first highest
    int row = 0;
};

} // namespace

std::vector<int> GroupListOrderTuned(std::span<const QString> texts, const QCollator& collator) {
    // The characters used, ranked by the collation (then by code); 0 marks the end of a text.
    auto rank = std::make_unique<std::array<uint8_t, 65536>>();
    rank->fill(0);
    std::vector<char16_t> used;
    for (const QString& text : texts)
        for (const QChar c : text)
            if ((*rank)[c.unicode()] == 0) {
                (*rank)[c.unicode()] = 1;
                used.push_back(c.unicode());
                if (used.size() > 255) return GroupListOrderPlain(texts, collator);
            }
    std::sort(used.begin(), used.end(), [&](char16_t a, char16_t b) {
        const int collated = collator.compare(QString(QChar(a)), QString(QChar(b)));
        return collated != 0 ? collated < 0 : a < b;
    });
    for (size_t i = 0; i < used.size(); ++i)
        (*rank)[used[i]] = static_cast<uint8_t>(i + 1);

    std::vector<Packed> packed(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const char16_t* const units = reinterpret_cast<const char16_t*>(texts[i].utf16());
        const auto size = static_cast<size_t>(texts[i].size());
        Packed& p = packed[i];
        for (size_t k = 0; k < 16; ++k) {
            const uint64_t r = k < size ? (*rank)[units[k]] : 0;
            (k < 8 ? p.high : p.low) |= r << (8 * (7 - k % 8));
        }
        p.row = static_cast<int>(i);
    }
    std::sort(packed.begin(), packed.end(), [&](const Packed& a, const Packed& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        const QString& ta = texts[static_cast<size_t>(a.row)];
        const QString& tb = texts[static_cast<size_t>(b.row)];
        const qsizetype common = std::min(ta.size(), tb.size());
        for (qsizetype k = 16; k < common; ++k)
            if (ta[k] != tb[k]) return (*rank)[ta[k].unicode()] < (*rank)[tb[k].unicode()];
        if (ta.size() != tb.size()) return ta.size() < tb.size();
        return a.row < b.row; // equal ranks throughout: the same text
    });

    std::vector<int> order(texts.size());
    for (size_t i = 0; i < packed.size(); ++i)
        order[i] = packed[i].row;
    for (size_t i = 1; i < order.size(); ++i) {
        const QString& before = texts[static_cast<size_t>(order[i - 1])];
        const QString& after = texts[static_cast<size_t>(order[i])];
        if (before == after) continue; // the same text, in the order given
        if (!GroupTextBefore(collator, before, after)) return GroupListOrderPlain(texts, collator);
    }
    return order;
}
