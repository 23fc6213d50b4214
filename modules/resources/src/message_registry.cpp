#include "resources/message_registry.h"

#include "message_table_data.h"
#include "resources/locale_names.h"
#include "resources/message_table.h"

namespace {
const RawMessageTable* registryRawTable(const QString& language) {
    static const struct {
        const char* name;
        const RawMessageTable* table;
    } kTables[] = {{"en", &kRawMessagesEn},
                   {"ja", &kRawMessagesJa},
                   {"ko", &kRawMessagesKo},
                   {"vi", &kRawMessagesVi},
                   {"zh", &kRawMessagesZh}};
    for (const auto& t : kTables) {
        if (language == QLatin1String(t.name)) return t.table;
    }
    return nullptr;
}
}  // namespace

MessageRegistry& MessageRegistry::instance() {
    static MessageRegistry registry;
    return registry;
}

MessageRegistry::MessageRegistry() : defaultLocale_(QStringLiteral("en_US")) {}

const MessageTable* MessageRegistry::findExact(const QString& localeName) {
    const RawMessageTable* raw = registryRawTable(localeName);
    if (!raw) return nullptr;
    auto& slot = decoded_[localeName];
    if (!slot) {
        slot = std::make_shared<MessageTable>(*raw);
        builds_[localeName] += 1;
    }
    return slot.get();
}

bool MessageRegistry::messagesExistFor(const QString& localeName) {
    return registryRawTable(localeName) != nullptr;
}

const MessageTable* MessageRegistry::findGeneratedMessagesFor(const QString& localeName) {
    for (const QString& name : LocaleNames::variants(localeName)) {
        if (messagesExistFor(name)) return findExact(name);
    }
    return nullptr;
}

bool MessageRegistry::initializeMessages(const QString& localeName) {
    bool available = false;
    for (const QString& name : LocaleNames::variants(localeName)) {
        if (registryRawTable(name)) {
            available = true;
            break;
        }
    }
    if (!available) return false;
    // The tables are part of the program: the language's loader has nothing to fetch.
    initialized_ = true;
    if (!registered_.contains(localeName)) {
        const QString canonical = LocaleNames::canonicalized(localeName);
        if (const MessageTable* table = findGeneratedMessagesFor(canonical)) {
            registered_.insert(localeName, table);
            registered_.insert(canonical, table);
            if (hasLast_ && lastLocale_ == localeName) {
                hasLast_ = false;
                lastTable_ = nullptr;
            }
        }
    }
    return true;
}

const MessageTable* MessageRegistry::tableFor(const QString& localeName) {
    for (const QString& name : LocaleNames::variants(localeName)) {
        if (const auto it = registered_.constFind(name); it != registered_.constEnd()) {
            return it.value();
        }
    }
    return nullptr;
}

const MessageTable* MessageRegistry::currentTable() {
    if (hasLast_ && lastLocale_ == defaultLocale_) return lastTable_;
    lastLocale_ = defaultLocale_;
    lastTable_ = initialized_ ? tableFor(defaultLocale_) : nullptr;
    hasLast_ = true;
    return lastTable_;
}

const MessageTable& MessageRegistry::sourceTable() {
    return *findExact(QStringLiteral("vi"));
}

QStringList MessageRegistry::registeredNames() const {
    QStringList names = registered_.keys();
    names.sort();
    return names;
}

void MessageRegistry::resetForTesting() {
    defaultLocale_ = QStringLiteral("en_US");
    initialized_ = false;
    registered_.clear();
    hasLast_ = false;
    lastTable_ = nullptr;
    lastLocale_.clear();
}
