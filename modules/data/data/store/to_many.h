#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace store {

class Store;
namespace detail {
[[noreturn]] void throwStoreClosed();
}

// A to-many relation held by its owner: an ordered list of target objects. A new object starts
// with an empty list; an object read from the store has its list tied to the stored links and
// loads it on first access. Changing the list (set, edit, add) marks it for writing: the next put
// of the owner stores every target in the list and makes the links follow the list's order. A
// list that was never changed leaves the stored links as they are.
template <class T>
class ToMany {
public:
    using Loader = std::function<std::vector<T>()>;

    ToMany() = default;
    ToMany(std::initializer_list<T> items) : items_(std::vector<T>(items)), dirty_(true) {}
    explicit ToMany(std::vector<T> items) : items_(std::move(items)), dirty_(true) {}

    // The targets, loading them from the store first when needed.
    const std::vector<T>& items() const {
        load();
        return *items_;
    }
    // Mutable access; the list will be written at the owner's next put.
    std::vector<T>& edit() {
        load();
        dirty_ = true;
        return *items_;
    }
    void set(std::vector<T> items) {
        items_ = std::move(items);
        dirty_ = true;
    }
    void add(T item) { edit().push_back(std::move(item)); }
    void clear() { set({}); }

    std::size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    const T& operator[](std::size_t i) const { return items()[i]; }
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }

    bool isLoaded() const { return items_.has_value(); }
    bool isDirty() const { return dirty_; }
    // True once the list is tied to stored links (read from the store or put).
    bool isAttached() const { return load_ != nullptr || loader_ != nullptr; }

    void load() const {
        if (items_) return;
        if (load_ != nullptr) {
            std::shared_ptr<Store> store = store_.lock();
            if (!store) detail::throwStoreClosed();
            items_ = load_(*store, relationId_, ownerId_);
        } else if (loader_) {
            items_ = (*loader_)();
        } else {
            items_.emplace();
        }
    }

    // Store side: ties the list to its stored links. Loaded items stay as they are.
    using LoadFn = std::vector<T> (*)(Store&, uint32_t relationId, int64_t ownerId);
    void attach(std::weak_ptr<Store> store, LoadFn load, uint32_t relationId, int64_t ownerId) {
        store_ = std::move(store);
        load_ = load;
        relationId_ = relationId;
        ownerId_ = ownerId;
        loader_.reset();
    }
    void attach(Loader loader) {
        loader_ = std::make_shared<const Loader>(std::move(loader));
        load_ = nullptr;
    }
    void markClean() { dirty_ = false; }
    // Store side: the items to write, in order.
    std::vector<T>& itemsForWrite() {
        load();
        return *items_;
    }

private:
    mutable std::optional<std::vector<T>> items_;
    std::shared_ptr<const Loader> loader_;
    std::weak_ptr<Store> store_;
    LoadFn load_ = nullptr;
    uint32_t relationId_ = 0;
    int64_t ownerId_ = 0;
    bool dirty_ = false;
};

}  // namespace store
