#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>

#include "composite/recurring/recurring_date_dto.h"

// The decisions of the recurring-date editor, apart from its widgets: which start, repeat,
// days and end the user has chosen, which days each date field offers, and the schedule that
// applying makes. Every change comes through one of the handlers below.
class RecurringDateEditor {
public:
    enum EndType { never = 0, onDate = 1, afterCount = 2 };

    struct Config {
        std::optional<RecurringDateChoice> recurrence;  // absent for a new schedule
        std::optional<QDateTime> startDate;          // overrides the record's start
        bool wasRepeating = false;
        std::optional<QDateTime> earliestStart;  // only its presence matters
    };

    explicit RecurringDateEditor(Config config);

    RecurringDateType type() const { return type_; }
    const QDateTime& start() const { return start_; }
    const QSet<DayOfWeek>& weekdays() const { return weekdays_; }
    const QSet<int>& monthDays() const { return monthDays_; }
    int interval() const { return interval_; }
    int endType() const { return endType_; }
    const std::optional<QDate>& endDate() const { return endDate_; }
    int count() const { return count_; }
    bool repeats() const { return isRepeat(type_); }

    void changeType(RecurringDateType type);
    void changeInterval(int interval);
    // A picked day keeps the start's time of day.
    void pickStartDate(const QDate& day);
    void selectWeekday(DayOfWeek day, bool checked);
    void selectMonthDay(int day);
    void changeEndType(std::optional<int> endType);
    void pickEndDate(const QDate& day);
    void setCount(int count) { count_ = count; }

    // Days the start field offers: the record's own start day and today on while editing a
    // record, today on for a new one with an earliest start, else every day.
    bool startDaySelectable(const QDate& day, const QDate& today) const;
    // Whether the end-date picker may open; when no day is chosen yet, `error` gets the text to
    // show.
    bool canSelectEndDate(QString* error = nullptr) const;
    // Days the end-date field offers: the later days on which the schedule recurs.
    bool selectableEndDay(const QDate& day) const;

    // The schedule, or the text of why it cannot be made yet.
    std::variant<RecurringDateChoice, QString> apply() const;

private:
    void setDefaultRepeatDate();
    RecurringDateChoice draft() const;

    std::optional<RecurringDateChoice> dto_;
    bool wasRepeating_;
    bool hasEarliestStart_;
    RecurringDateType type_ = RecurringDateType::noRepeat;
    QDateTime start_;
    QSet<DayOfWeek> weekdays_;
    QSet<int> monthDays_;
    int interval_ = 1;
    int endType_ = never;
    std::optional<QDate> endDate_;
    int count_ = 1;
};
