#pragma once

#include <QDate>
#include <QTime>

#include <functional>
#include <optional>

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// The date and time pickers of the fields: dialogs on the window of `context`. The date picker
// is a month calendar (weeks from Monday) limited to [first, last] where only the days the
// predicate accepts can be confirmed; the time picker takes hours and minutes as text, 24-hour.
// Each answers nothing when closed without a choice. Tests may put their own pickers in place.
class DateTimePickers {
public:
    using DayPredicate = std::function<bool(const QDate&)>;
    using DatePicker = std::function<QCoro::Task<std::optional<QDate>>(
        QWidget* context, QDate initial, QDate first, QDate last, DayPredicate predicate)>;
    using TimePicker =
        std::function<QCoro::Task<std::optional<QTime>>(QWidget* context, QTime initial)>;

    static QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first,
                                                      QDate last, DayPredicate predicate = {});
    static QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, QTime initial);

    // Empty functions restore the dialogs.
    static void setPickers(DatePicker date, TimePicker time);
};
