#pragma once

#include "folders/native_path.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace velto {

// The order in which the file list and the folder tree show names: by the lower-case form of
// their text (QString::toLower), ties by the exact text, then by the bytes, since two names
// can read the same (both "\uFFFD.jpg", say). The order is total and the same on every
// machine whatever its locale.
struct NameOrderKey {
    explicit NameOrderKey(const NativePath& name) : lower(name.text.toLower()), text(name.text), bytes(name.bytes) {}
    QString lower;
    QString text;
    QByteArray bytes;
    friend bool operator<(const NameOrderKey& a, const NameOrderKey& b)
    {
        return std::tie(a.lower, a.text, a.bytes) < std::tie(b.lower, b.text, b.bytes);
    }
};

// Sorts items in the order of the names that nameOf gives for them; each name is lowered
// once rather than in every comparison.
template <typename Item, typename NameOf>
void SortInNameOrder(std::vector<Item>& items, NameOf nameOf)
{
    std::vector<std::pair<NameOrderKey, Item>> keyed;
    keyed.reserve(items.size());
    for (Item& item : items) {
        NameOrderKey key(nameOf(item));
        keyed.emplace_back(std::move(key), std::move(item));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& [key, item] : keyed)
        items.push_back(std::move(item));
}

}  // namespace velto
