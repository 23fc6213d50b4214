#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The kitchen jobs queued and not yet finished, kept in one small JSON file that is rewritten
// atomically (and synced) on every change, so that it survives a crash at any moment. The file
// is read only at start-up, within a size limit; an unreadable file counts as empty.
class PrintJournal {
public:
    struct Entry {
        std::int64_t id = 0;
        QString orderId;
        QStringList lineIds;
        QString staff;
        QString orderCode;
    };

    explicit PrintJournal(QString path) : path_(std::move(path)) {}

    // Notes a job; answers its id (0 when the journal is off).
    std::int64_t add(Entry entry);
    void remove(std::int64_t id);
    // What an earlier run left, and forgets it.
    QList<Entry> takeLeftovers();

    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

private:
    // What an earlier run left stays in the file until taken, whatever this run notes meanwhile.
    void load();
    void write();

    QString path_;
    QList<Entry> entries_;
    QList<Entry> leftovers_;
    bool loaded_ = false;
    std::int64_t nextId_ = 1;
};
