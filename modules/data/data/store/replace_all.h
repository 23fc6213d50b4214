#pragma once

#include "data/store/box.h"

#include <cstdint>
#include <vector>

namespace store {

// Replaces every stored object of the box with `objects` in one write transaction: the rows the
// server sent in place of the rows kept, or, when anything fails on the way, the old rows
// untouched (the failure passes on). Master-data syncs download first and then call this, so
// neither a failed download nor a failed write ever leaves the box empty or half-written, and
// readers, in this process or another, see the old rows or the new ones, never a mixture.
// Returns the ids of the new objects in order.
template <class T>
std::vector<int64_t> replaceAll(Box<T>& box, std::vector<T>& objects) {
    return box.store().runInTransaction([&] {
        box.removeAll();
        return box.putMany(objects);
    });
}

template <class T>
int64_t replaceAll(Box<T>& box, T& object) {
    std::vector<T> objects{object};
    const std::vector<int64_t> ids = replaceAll(box, objects);
    object = std::move(objects.front());
    return ids.front();
}

}  // namespace store
