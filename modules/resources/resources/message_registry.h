#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class MessageTable;

// The process-wide message lookup: the tables registered by locale name, the default locale
// that every text lookup uses, and the last locale name resolved with the table it gave.
// Tables are decoded on first use and kept for the rest of the run; registration never
// removes one. Used from the UI thread only.
class MessageRegistry {
public:
    static MessageRegistry& instance();

    // Registers the table of the language that the name or one of its variants names.
    // Returns false, leaving the registry as it was, when no language has a table.
    bool initializeMessages(const QString& localeName);

    // The table for a name, trying its variants; null when no language matches.
    const MessageTable* findGeneratedMessagesFor(const QString& localeName);
    // The table of exactly "en", "ja", "ko", "vi" or "zh", decoded on first use; else null.
    const MessageTable* findExact(const QString& localeName);
    bool messagesExistFor(const QString& localeName);

    // The locale every lookup uses; "en_US" until the first load sets it.
    const QString& defaultLocale() const { return defaultLocale_; }
    void setDefaultLocale(const QString& localeName) { defaultLocale_ = localeName; }

    // The table registered for the default locale (or one of its variants), remembered
    // until the locale changes; null when none is registered.
    const MessageTable* currentTable();
    // The Vietnamese table: the source texts that every other language falls back to.
    const MessageTable& sourceTable();

    bool isInitialized() const { return initialized_; }
    QStringList registeredNames() const;
    // How often a language's table has been decoded (once at most).
    int buildCount(const QString& language) const { return builds_.value(language); }

    // Forgets registrations and the default locale; decoded tables stay decoded.
    void resetForTesting();

private:
    MessageRegistry();

    const MessageTable* tableFor(const QString& localeName);

    QString defaultLocale_;
    bool initialized_ = false;
    QHash<QString, const MessageTable*> registered_;
    QString lastLocale_;
    const MessageTable* lastTable_ = nullptr;
    bool hasLast_ = false;
    QHash<QString, std::shared_ptr<MessageTable>> decoded_;
    QHash<QString, int> builds_;
};
