#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <utility>

// A lookup, a registration or a resolution the container refuses.
class ServiceLocatorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The dependency container: services by type (and optional instance name) as lazy singletons
// (made at the first lookup, kept for the run), ready singletons or factories (a new object per
// lookup). Registering a type twice is refused; a lazy singleton's factory runs once, and a
// lookup that comes back to a type still being made is refused instead of looping. Each module's
// initialiser fills the one process-wide instance.
class ServiceLocator {
public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>()>;

    static ServiceLocator& instance();

    template <class T>
    void registerSingleton(std::shared_ptr<T> object, const QString& name = {}) {
        Entry entry;
        entry.kind = Kind::singleton;
        entry.object = std::move(object);
        add(key<T>(name), std::move(entry));
    }

    template <class T>
    void registerLazySingleton(Factory<T> factory, const QString& name = {}) {
        add(key<T>(name), makeEntry<T>(Kind::lazySingleton, std::move(factory)));
    }

    template <class T>
    void registerFactory(Factory<T> factory, const QString& name = {}) {
        add(key<T>(name), makeEntry<T>(Kind::factory, std::move(factory)));
    }

    // Registers only when T has no registration yet; the existing one is kept otherwise.
    // Returns whether it registered.
    template <class T>
    bool registerLazySingletonIfNot(Factory<T> factory) {
        std::lock_guard lock(mutex_);
        if (entries_.count(key<T>({}))) return false;
        add(key<T>({}), makeEntry<T>(Kind::lazySingleton, std::move(factory)));
        return true;
    }

    // The object registered for T; throws ServiceLocatorError when there is none.
    template <class T>
    std::shared_ptr<T> get(const QString& name = {}) {
        return std::static_pointer_cast<T>(resolve(key<T>(name), true));
    }

    // As get, but nullptr (and nothing registered) when T has no registration.
    template <class T>
    std::shared_ptr<T> getOrNull(const QString& name = {}) {
        return std::static_pointer_cast<T>(resolve(key<T>(name), false));
    }

    template <class T>
    bool isRegistered(const QString& name = {}) const {
        std::lock_guard lock(mutex_);
        return entries_.count(key<T>(name)) > 0;
    }

    // Removes T's registration (its singleton is released when no one holds it any more).
    template <class T>
    bool unregister(const QString& name = {}) {
        return remove(key<T>(name));
    }

    // Forgets every registration (tests).
    void reset();

private:
    enum class Kind { singleton, lazySingleton, factory };
    using Key = std::pair<std::type_index, QString>;
    struct Entry {
        Kind kind = Kind::singleton;
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> object;
        bool creating = false;
        QString typeName;
    };

    template <class T>
    static Key key(const QString& name) {
        return {std::type_index(typeid(T)), name};
    }
    template <class T>
    static Entry makeEntry(Kind kind, Factory<T> factory) {
        Entry entry;
        entry.kind = kind;
        if (factory) {
            entry.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
        }
        return entry;
    }

    void add(const Key& key, Entry entry);
    std::shared_ptr<void> resolve(const Key& key, bool required);
    bool remove(const Key& key);
    static QString describe(const Key& key);

    mutable std::recursive_mutex mutex_;
    std::map<Key, Entry> entries_;
};
