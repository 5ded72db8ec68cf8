#include "platform/name_order.h"

#include <algorithm>
#include <vector>

namespace velto {

void SortNamesIgnoringCase(QStringList& names)
{
    // Each name is lowered once rather than in every comparison.
    std::vector<NameOrderKey> keys;
    keys.reserve(static_cast<std::size_t>(names.size()));
    for (QString& name : names)
        keys.emplace_back(std::move(name));
    std::sort(keys.begin(), keys.end());
    names.clear();
    for (NameOrderKey& key : keys)
        names.append(std::move(key.exact));
}

}  // namespace velto
