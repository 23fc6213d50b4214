#pragma once

#include "common/controls/fields/input_decoration.h"
#include "common/input/date_field_rules.h"

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CTextFormField;
class SpacingRow;

// Which picker the field opens ("_InputType" in the other naming).
enum class DateTimeFieldType { date, time };

struct CDateTimeFormFieldFields {
    DateTimeFieldType type = DateTimeFieldType::date;
    std::optional<QDateTime> value;
    std::optional<QString> title;
    bool enabled = true;
    bool readOnly = false;  // taps open nothing
    std::function<void(const QDateTime&)> onChanged;
    std::function<std::optional<QString>(const std::optional<QDateTime>&)> validator;
    std::optional<QDate> firstDate;  // 1 January 1900
    std::optional<QDate> lastDate;   // 31 December 2100 (2200 once 2100 has ended)
    std::optional<EdgeInsets> contentPadding;
    std::optional<QPointF> suffixIconOffset;  // (0, 10)
    DateFieldRules::DayPredicate selectableDayPredicate;
    std::function<std::optional<bool>()> canOpenPicker;  // only a false answer stops the picker
    std::optional<InputDecoration> decoration;
};

struct CDateTimePairArgs {
    bool enabled = true;
    std::optional<QDate> firstDate;
    bool readOnly = false;
    bool reversed = false;  // the time field first
    DateFieldRules::DayPredicate selectableDayPredicate;
    std::function<std::optional<QString>(const std::optional<QDateTime>&)> validatorDate;
    std::function<std::optional<QString>(const std::optional<QDateTime>&)> validatorTime;
};

// A read-only field showing a date ("dd/MM/yyyy") or a time ("HH:mm") that opens its picker
// when tapped. The picker opens inside its range, also for a value outside it. The owner keeps
// the value: a picked value is reported and shown once the owner passes it back.
class CDateTimeFormField : public QWidget {
    Q_OBJECT

public:
    using Fields = CDateTimeFormFieldFields;
    explicit CDateTimeFormField(Fields fields, QWidget* parent = nullptr);

    // A date field and a time field side by side (30 apart, each half the width), both
    // reporting to `onChanged`.
    using PairArgs = CDateTimePairArgs;
    static SpacingRow* datetime(std::function<void(const QDateTime&)> onChanged,
                                const std::optional<QString>& dateTitle,
                                const std::optional<QString>& timeTitle,
                                const std::optional<QDateTime>& value, PairArgs args = {});

    const Fields& fields() const { return f_; }
    std::optional<QDateTime> value() const { return value_; }
    QString text() const;
    CTextFormField* field() const { return field_; }
    // The owner rebuilt the field with a value (applied after the current frame when it
    // differs).
    void setValue(const std::optional<QDateTime>& value);
    // What a tap does: opens the picker unless read-only or refused.
    void tap();

private:
    void show(const std::optional<QDateTime>& value);

    Fields f_;
    std::optional<QDateTime> value_;
    CTextFormField* field_ = nullptr;
    bool picking_ = false;
};
