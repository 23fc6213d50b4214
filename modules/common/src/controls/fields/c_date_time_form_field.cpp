#include "common/controls/fields/c_date_time_form_field.h"

#include "common/clock.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/fields/date_time_pickers.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/layout/spacing_layout.h"
#include "common/services/log_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace date_time_field_detail {
QCoro::Task<void> dateTimeFieldPick(QPointer<CDateTimeFormField> field) {
    if (!field) co_return;
    const auto f = field->fields();
    const std::optional<QDateTime> value = field->value();
    const QDate today = Clock::instance().now().date();
    if (f.type == DateTimeFieldType::date) {
        const auto range = DateFieldRules::pickerRange(f.firstDate, f.lastDate, today);
        const QDate initial =
            DateFieldRules::initialPickerDate(value, range, f.selectableDayPredicate);
        const std::optional<QDate> day = co_await DateTimePickers::pickDate(
            field, initial, range.first, range.last, f.selectableDayPredicate);
        if (!day || !field) co_return;
        const QDateTime result = DateFieldRules::joinPickedDay(*day, value);
        if (f.onChanged) f.onChanged(result);
    } else {
        const QDateTime base = value && value->isValid() ? *value : Clock::instance().now();
        const std::optional<QTime> time = co_await DateTimePickers::pickTime(
            field, QTime(base.time().hour(), base.time().minute()));
        if (!time || !field) co_return;
        // The day is read again once the picker has closed.
        const QDateTime result = DateFieldRules::joinPickedTime(
            time->hour(), time->minute(), field->value(), Clock::instance().now().date());
        if (f.onChanged) f.onChanged(result);
    }
}
}  // namespace date_time_field_detail

CDateTimeFormField::CDateTimeFormField(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)), value_(f_.value) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool date = f_.type == DateTimeFieldType::date;
    CTextFormField::Fields ff;
    ff.title = f_.title;
    ff.readOnly = true;
    ff.enabled = f_.enabled;
    ff.contentPadding = f_.contentPadding;
    ff.decoration = f_.decoration;
    ff.suffixIcon = new CIcon(CIconSpec::svg(
        date ? QStringLiteral("assets/svg/calendar.svg") : QStringLiteral("assets/svg/clock.svg"),
        16, 16, QColor::fromRgba(0xFF979797)));
    ff.suffixIconOffset = f_.suffixIconOffset.value_or(QPointF(0, 10));
    ff.validator = [this](const QString&) -> std::optional<QString> {
        return f_.validator ? f_.validator(value_) : std::nullopt;
    };
    ff.onTap = [this] { tap(); };
    field_ = new CTextFormField(std::move(ff));
    layout->addWidget(field_);
    show(value_);
}

QString CDateTimeFormField::text() const {
    return field_->text();
}

void CDateTimeFormField::show(const std::optional<QDateTime>& value) {
    value_ = value;
    if (!value || !value->isValid()) {
        field_->setText(QString());
        return;
    }
    field_->setText(f_.type == DateTimeFieldType::date ? DateFieldRules::formatDate(*value)
                                                       : DateFieldRules::formatTime(*value));
}

void CDateTimeFormField::setValue(const std::optional<QDateTime>& value) {
    if (value == f_.value) return;
    f_.value = value;
    QPointer<CDateTimeFormField> self(this);
    QTimer::singleShot(0, this, [self, value] {
        if (self) self->show(value);
    });
}

void CDateTimeFormField::tap() {
    if (f_.readOnly || !f_.enabled) return;
    if (f_.canOpenPicker) {
        const std::optional<bool> answer = f_.canOpenPicker();
        if (answer && !*answer) return;
    }
    runGuarded(date_time_field_detail::dateTimeFieldPick(QPointer<CDateTimeFormField>(this)),
               "CDateTimeFormField.tap");
}

SpacingRow* CDateTimeFormField::datetime(std::function<void(const QDateTime&)> onChanged,
                                         const std::optional<QString>& dateTitle,
                                         const std::optional<QString>& timeTitle,
                                         const std::optional<QDateTime>& value, PairArgs a) {
    auto* date = new CDateTimeFormField({.type = DateTimeFieldType::date,
                                         .value = value,
                                         .title = dateTitle,
                                         .enabled = a.enabled,
                                         .readOnly = a.readOnly,
                                         .onChanged = onChanged,
                                         .validator = a.validatorDate,
                                         .firstDate = a.firstDate,
                                         .selectableDayPredicate = a.selectableDayPredicate});
    auto* time = new CDateTimeFormField({.type = DateTimeFieldType::time,
                                         .value = value,
                                         .title = timeTitle,
                                         .enabled = a.enabled,
                                         .readOnly = a.readOnly,
                                         .onChanged = onChanged,
                                         .validator = a.validatorTime});
    std::vector<QWidget*> children =
        a.reversed ? std::vector<QWidget*>{time, date} : std::vector<QWidget*>{date, time};
    auto* row =
        new SpacingRow(children, {.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 30});
    for (QWidget* w : children) w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return row;
}
