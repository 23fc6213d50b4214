#include "common/di/service_locator.h"

#include <cxxabi.h>

#include <cstdlib>

ServiceLocator& ServiceLocator::instance() {
    static ServiceLocator locator;
    return locator;
}

QString ServiceLocator::describe(const Key& key) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(key.first.name(), nullptr, nullptr, &status);
    QString text = QString::fromLatin1(status == 0 && demangled ? demangled : key.first.name());
    std::free(demangled);
    if (!key.second.isEmpty()) text += QStringLiteral(" (instance name \"%1\")").arg(key.second);
    return text;
}

void ServiceLocator::add(const Key& key, Entry entry) {
    std::lock_guard lock(mutex_);
    if (entries_.count(key)) {
        throw ServiceLocatorError(
            QStringLiteral("%1 is already registered").arg(describe(key)).toStdString());
    }
    if (entry.kind != Kind::singleton && !entry.factory) {
        throw ServiceLocatorError(
            QStringLiteral("%1 registered without a factory").arg(describe(key)).toStdString());
    }
    entries_.emplace(key, std::move(entry));
}

std::shared_ptr<void> ServiceLocator::resolve(const Key& key, bool required) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (!required) return nullptr;
        throw ServiceLocatorError(
            QStringLiteral("%1 is not registered").arg(describe(key)).toStdString());
    }
    Entry& entry = it->second;
    switch (entry.kind) {
        case Kind::singleton:
            return entry.object;
        case Kind::factory:
            return entry.factory();
        case Kind::lazySingleton:
            break;
    }
    if (entry.object) return entry.object;
    if (entry.creating) {
        throw ServiceLocatorError(
            QStringLiteral("%1 depends on itself while being made").arg(describe(key)).toStdString());
    }
    entry.creating = true;
    std::shared_ptr<void> made;
    try {
        made = entry.factory();
    } catch (...) {
        // The entry may be gone if the factory unregistered it; look it up again.
        auto again = entries_.find(key);
        if (again != entries_.end()) again->second.creating = false;
        throw;
    }
    auto again = entries_.find(key);
    if (again == entries_.end()) return made;  // unregistered meanwhile: hand it out, keep nothing
    again->second.creating = false;
    if (!made) {
        throw ServiceLocatorError(
            QStringLiteral("the factory of %1 made nothing").arg(describe(key)).toStdString());
    }
    again->second.object = made;
    return made;
}

bool ServiceLocator::remove(const Key& key) {
    std::shared_ptr<void> released;  // released after the lock
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    released = std::move(it->second.object);
    entries_.erase(it);
    return true;
}

void ServiceLocator::reset() {
    std::map<Key, Entry> released;
    std::lock_guard lock(mutex_);
    released.swap(entries_);
}
