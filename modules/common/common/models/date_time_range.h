#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// A period between two date-times, as date filters, reports and reservations use it.
struct DateTimeRange {
    QDateTime start;
    QDateTime end;

    bool operator==(const DateTimeRange&) const = default;

    // This end after the other's start and this start before the other's end: ranges that
    // only touch do not conflict.
    bool conflictWith(const DateTimeRange& other) const;
    // Both ends included.
    bool enclose(const QDateTime& date) const;

    // The same kind of period just after (or before) this one. A period of whole calendar
    // months moves by months (March becomes April, not 1 April to 1 May); a period of whole
    // days moves by that many calendar days, so a 23- or 25-hour day changes nothing; any other
    // period moves by the length between its start and end rounded up to full hours.
    DateTimeRange toNext() const;
    DateTimeRange toPrevious() const;

    // The start and each following calendar day at the same clock time, up to the end.
    QList<QDateTime> toDates() const;

    QString formatDate(const QString& format = QStringLiteral("dd/MM/yyyy")) const {
        return formatDateTime(format);
    }
    // Start and end written with the pattern, joined by " ~ ".
    QString formatDateTime(const QString& pattern) const;

    DateTimeRange copyWith(const QDateTime& newEnd) const { return {start, newEnd}; }
};
