#include "composite/recurring/recurring_date_editor.h"

#include <algorithm>

#include "common/clock.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/text_ref.h"

RecurringDateEditor::RecurringDateEditor(Config config)
    : dto_(std::move(config.recurrence)),
      wasRepeating_(config.wasRepeating),
      hasEarliestStart_(config.earliestStart.has_value()) {
    if (!dto_) {
        start_ = Clock::instance().now();
        return;
    }
    start_ = config.startDate ? *config.startDate : dto_->start;
    type_ = dto_->type;
    interval_ = std::clamp(dto_->interval, 1, 6);
    endType_ = dto_->until ? onDate : dto_->count ? afterCount : never;
    if (dto_->until) endDate_ = dto_->until->date();
    count_ = dto_->count.value_or(1);
    if (type_ == RecurringDateType::monthly)
        monthDays_ = QSet<int>(dto_->monthDays.begin(), dto_->monthDays.end());
    else
        weekdays_ = QSet<DayOfWeek>(dto_->weekdays.begin(), dto_->weekdays.end());
}

void RecurringDateEditor::setDefaultRepeatDate() {
    weekdays_.clear();
    monthDays_.clear();
    if (type_ == RecurringDateType::weekly) weekdays_.insert(dayOfWeekFromDate(start_.date()));
    if (type_ == RecurringDateType::monthly) monthDays_.insert(start_.date().day());
}

void RecurringDateEditor::changeType(RecurringDateType type) {
    if (type == type_) return;
    type_ = type;
    endType_ = never;
    endDate_.reset();
    setDefaultRepeatDate();
}

void RecurringDateEditor::changeInterval(int interval) {
    interval_ = std::clamp(interval, 1, 6);
    // The days the end may fall on depend on the interval.
    if (endType_ == onDate) endDate_.reset();
}

void RecurringDateEditor::pickStartDate(const QDate& day) {
    if (!day.isValid() || day == start_.date()) return;
    start_ = QDateTime(day, QTime(start_.time().hour(), start_.time().minute()));
    if (wasRepeating_) {
        type_ = RecurringDateType::noRepeat;
        weekdays_.clear();
        monthDays_.clear();
    } else {
        setDefaultRepeatDate();
    }
    endType_ = never;
    endDate_.reset();
    count_ = 1;
}

void RecurringDateEditor::selectWeekday(DayOfWeek day, bool checked) {
    if (day == dayOfWeekFromDate(start_.date())) return;
    if (checked)
        weekdays_.insert(day);
    else
        weekdays_.remove(day);
}

void RecurringDateEditor::selectMonthDay(int day) {
    if (day == start_.date().day() || day < 1 || day > 31) return;
    if (!monthDays_.remove(day)) monthDays_.insert(day);
}

void RecurringDateEditor::changeEndType(std::optional<int> endType) {
    if (!endType) return;
    endType_ = std::clamp(*endType, 0, 2);
    endDate_.reset();
}

void RecurringDateEditor::pickEndDate(const QDate& day) {
    if (endType_ != onDate || !repeats() || !selectableEndDay(day)) return;
    endDate_ = day;
}

bool RecurringDateEditor::startDaySelectable(const QDate& day, const QDate& today) const {
    if (dto_) return day == dto_->start.date() || day >= today;
    if (hasEarliestStart_) return day >= today;
    return true;
}

bool RecurringDateEditor::canSelectEndDate(QString* error) const {
    if (endType_ != onDate || !repeats()) return false;
    const bool none = (type_ == RecurringDateType::weekly && weekdays_.isEmpty()) ||
                      (type_ == RecurringDateType::monthly && monthDays_.isEmpty());
    if (none) {
        if (error)
            *error = Texts::text(TextRef{"pleaseSelectAtLeastOneDay", "Vui lòng chọn ít nhất một ngày ở trên"});
        return false;
    }
    return true;
}

bool RecurringDateEditor::selectableEndDay(const QDate& day) const {
    if (!start_.isValid() || !repeats() || day <= start_.date()) return false;
    return recurrenceReachesDay(draft(), day);
}

RecurringDateChoice RecurringDateEditor::draft() const {
    RecurringDateChoice dto;
    dto.type = type_;
    dto.interval = interval_;
    dto.start = start_;
    if (type_ == RecurringDateType::weekly) {
        dto.weekdays = QList<DayOfWeek>(weekdays_.begin(), weekdays_.end());
        std::sort(dto.weekdays.begin(), dto.weekdays.end());
    } else if (type_ == RecurringDateType::monthly) {
        dto.monthDays = QList<int>(monthDays_.begin(), monthDays_.end());
        std::sort(dto.monthDays.begin(), dto.monthDays.end());
    }
    return dto;
}

std::variant<RecurringDateChoice, QString> RecurringDateEditor::apply() const {
    if (repeats() && endType_ == onDate && !endDate_)
        return Texts::text(TextRef{"pleaseSelectEndDate", "Vui lòng chọn ngày kết thúc"});
    RecurringDateChoice dto = draft();
    if (!repeats()) {
        dto.interval = 1;
        dto.singleDate = start_;
        return dto;
    }
    dto.start = DateTimeUtils::toBeginningOfDay(start_);
    if (endType_ == onDate) dto.until = DateTimeUtils::toEndOfDay(QDateTime(*endDate_, QTime(0, 0)));
    if (endType_ == afterCount) dto.count = count_;
    return dto;
}
