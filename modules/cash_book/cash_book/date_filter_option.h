#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>

#include <optional>

namespace cash_book {

// A period of the voucher lists. The start and end are read from the Clock at the time of use,
// so a list left open over midnight asks for the new day. Kept in this module's namespace: the
// shared period picker of the composite pages may define its own.
class DateFilterOption {
public:
    enum class Type { today, yesterday, thisWeek, lastWeek, thisMonth, lastMonth, customRange };

    static DateFilterOption today() { return DateFilterOption(Type::today); }
    static DateFilterOption customRange(QDateTime start, QDateTime end);
    // The periods a user may page through: every one with the any-time report right, else the
    // two most recent days.
    static QList<DateFilterOption> listB();
    static QList<DateFilterOption> listLimit();
    // The period before (older) or after (newer) `option` within `allowed`; none at the ends
    // or when `option` is not among them.
    static std::optional<DateFilterOption> toPrev(const DateFilterOption& option, const QList<DateFilterOption>& allowed);
    static std::optional<DateFilterOption> toNext(const DateFilterOption& option, const QList<DateFilterOption>& allowed);

    DateFilterOption() = default;
    Type type() const { return type_; }
    QDateTime start() const;
    QDateTime end() const;
    DateFilterOption clone() const { return *this; }

    bool operator==(const DateFilterOption&) const = default;

private:
    explicit DateFilterOption(Type type) : type_(type) {}
    Type type_ = Type::today;
    QDateTime customStart_;
    QDateTime customEnd_;
};

}  // namespace cash_book

Q_DECLARE_METATYPE(cash_book::DateFilterOption)
