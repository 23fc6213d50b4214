#pragma once

#include <QList>
#include <QSet>

#include <utility>

// Remembers the ids of the list items already shown, so that a list loaded in pages, with items
// prepended or pushed in, never shows an item twice. The seen set has no limit; the owner
// resets it whenever the list is reloaded from its first page. Id needs qHash and ==.
template <class Id>
class Deduplicator {
public:
    // The items whose id was not seen yet, in input order; every id met is marked as seen, so a
    // repeated id within `items` is dropped too.
    template <class T, class IdOf>
    QList<T> deduplicate(const QList<T>& items, IdOf&& idOf) {
        QList<T> out;
        out.reserve(items.size());
        for (const T& item : items) {
            Id id = idOf(item);
            if (seen_.contains(id)) continue;
            seen_.insert(std::move(id));
            out.push_back(item);
        }
        return out;
    }

    void markSeenId(const Id& id) { seen_.insert(id); }
    bool isSeen(const Id& id) const { return seen_.contains(id); }
    void resetDeduplicator() { seen_.clear(); }

private:
    QSet<Id> seen_;
};
