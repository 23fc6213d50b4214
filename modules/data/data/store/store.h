#pragma once

#include "data/store/field.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;

namespace store {

struct Model;
struct ModelRelation;
class BoxNotifier;
template <class T>
class Box;
namespace detail {
class BoxCore;
}

// The object store: typed boxes over one SQLite database in WAL mode with synchronous=FULL, so
// that once a write returns its data survives a crash or a power cut. Every box operation is one
// transaction (or joins the transaction of runInTransaction). A store is used from one thread.
//
// Several processes may open the same folder; within one process there is one open store per
// folder and every open() of that folder gets it.
class Store : public std::enable_shared_from_this<Store> {
public:
    // Opens the store in the folder (made when missing) with the model, or returns the store
    // already open in this process at that folder. Throws ModelMismatchException when the
    // database was made with another model, StoreException on any other failure.
    static std::shared_ptr<Store> open(const QString& directory, const Model& model);
    // The store already open in this process at that folder, or null.
    static std::shared_ptr<Store> attach(const QString& directory, const Model& model);
    static bool isOpen(const QString& directory);
    // A connection of its own to the folder's database (which open() must have prepared), for
    // one worker thread: never shared with open() and never registered; made, used and destroyed
    // on that thread. A long write runs on one so that the UI thread keeps reading meanwhile (a
    // reader never waits for a writer in WAL mode); its commit reaches this process's other
    // connections as a commit of another process would.
    static std::shared_ptr<Store> openConnection(const QString& directory, const Model& model);
    // The database file inside the store folder.
    static QString databaseFileName();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const Model& model() const;
    QString directory() const;
    QString databasePath() const;

    // The box of an entity class; made on first request and the same one afterwards. Throws
    // StoreException when the class's binding disagrees with the model. (Defined in box.h.)
    template <StoreEntity T>
    Box<T>& box();

    // Runs fn in one write transaction; a call made inside another transaction joins it as a
    // nested step that rolls back on its own. When fn throws, everything it wrote is rolled back
    // and the exception passes on.
    template <class F>
    auto runInTransaction(F&& fn) -> std::invoke_result_t<F>;

    // Small values kept beside the data, written in the current (or their own) transaction.
    std::optional<QString> metaValue(const QString& key);
    void setMetaValue(const QString& key, const QString& value);

    // Change notifications of one entity's box; its changed() follows every commit that touched
    // the box, including commits of other processes (seen by polling while anyone listens).
    BoxNotifier* notifier(uint32_t entityId);
    void setPollInterval(std::chrono::milliseconds interval);
    // What the poll timer does: looks for commits of other connections and notifies.
    void checkForExternalChanges();

    // "ok", or the problems SQLite's integrity check reports.
    QString integrityCheck();

    // --- for boxes and relations ---
    sqlite3* handle() const;
    void beginWrite();
    void commitWrite();
    void rollbackWrite();
    bool inTransaction() const;
    void markChanged(uint32_t entityId);
    // Within one transaction: an object replaced by key (oldId) now lives under newId.
    void noteReplacement(uint32_t entityId, int64_t oldId, int64_t newId);
    int64_t currentId(uint32_t entityId, int64_t id) const;
    // A box made its table inside an open transaction; a rollback takes the table away again.
    void noteSchemaInTransaction(detail::BoxCore* box);
    detail::BoxCore* findBox(const void* key) const;
    detail::BoxCore& addBox(const void* key, std::unique_ptr<detail::BoxCore> box);
    // Link table of a relation (quoted), and the links of one owner made to follow the list.
    std::string linkTable(uint32_t relationId) const;
    void writeLinks(uint32_t relationId, int64_t ownerId, const std::vector<int64_t>& targetIds);
    void watchersChanged();

private:
    Store(const QString& directory, const Model& model);
    void initialize();
    bool syncModelRecord(bool mayWrite);
    void clearTransactionState();

    struct Private;
    std::unique_ptr<Private> d;
};

// One write transaction (or a nested step); rolls back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(Store& store) : store_(store) { store_.beginWrite(); }
    ~WriteTransaction() {
        if (!done_) store_.rollbackWrite();
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void commit() {
        done_ = true;
        store_.commitWrite();
    }

private:
    Store& store_;
    bool done_ = false;
};

template <class F>
auto Store::runInTransaction(F&& fn) -> std::invoke_result_t<F> {
    WriteTransaction transaction(*this);
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        std::forward<F>(fn)();
        transaction.commit();
    } else {
        auto result = std::forward<F>(fn)();
        transaction.commit();
        return result;
    }
}

}  // namespace store
