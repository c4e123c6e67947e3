// Filling a book library's name index from its package's items; the first item of a name wins.
#pragma once

#include <memory>
#include <vector>

#include "shell/name_map.h"

// True when the index now holds as many names as the library expects.
template <class Item>
bool AddToIndex(NameMap<std::shared_ptr<Item>>& index, const std::vector<std::shared_ptr<Item>>& items,
                size_t expectedCount) {
    for (const auto& item : items) {
        if (item) index.try_emplace(item->Name(), item);
    }
    return index.size() == expectedCount;
}
