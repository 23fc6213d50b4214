#include "reservation/reservation_setting_bloc.h"

#include <exception>

ReservationSettingState ReservationSettingState::copyWithDto(const ReservationSettingDto& d) const {
    ReservationSettingState s = *this;
    s.timeFrameFlg = d.timeFrameFlg;
    s.selectedTimeFrameInterval = ReservationTimeIntervals::fromValue(d.timeFrameInterval)
                                      .value_or(ReservationTimeInterval::quarter);
    s.showInputReturnFlg = d.showInputReturnFlg;
    s.showInputGuestCountFlg = d.showInputGuestCountFlg;
    s.showInputRoomCountFlg = d.showInputRoomCountFlg;
    s.expectedDurationValue =
        d.expectedValue && ReservationTimeUnits::allValues(ReservationTimeUnit::hour)
                               .contains(*d.expectedValue)
            ? *d.expectedValue
            : 1;
    s.roomTableDisplayModeFlg = d.roomTableDisplayModeFlg;
    s.roomClassDisplayModeFlg = d.roomClassDisplayModeFlg;
    s.displayByDateTimeFlg = d.displayByDateTimeFlg;
    s.displayByDateRoomFlg = d.displayByDateRoomFlg;
    s.displayByRoomTimeFlg = d.displayByRoomTimeFlg;
    s.displayDuration = d.displayDuration;
    auto normalised = [](int value, ReservationTimeUnit unit) {
        return ReservationTimeUnits::allValues(unit).contains(value)
                   ? value
                   : ReservationTimeUnits::resetValue(unit);
    };
    s.comingInUnit = d.comingInUnit;
    s.comingInValue = normalised(d.comingInValue, d.comingInUnit);
    s.comingOutUnit = d.comingOutUnit;
    s.comingOutValue = normalised(d.comingOutValue, d.comingOutUnit);
    return s;
}

ReservationSettingDto ReservationSettingState::toDto() const {
    ReservationSettingDto d;
    d.timeFrameFlg = timeFrameFlg;
    d.timeFrameInterval = ReservationTimeIntervals::minutes(selectedTimeFrameInterval);
    d.showInputReturnFlg = showInputReturnFlg;
    d.showInputGuestCountFlg = showInputGuestCountFlg;
    d.showInputRoomCountFlg = showInputRoomCountFlg;
    d.roomTableDisplayModeFlg = roomTableDisplayModeFlg;
    d.roomClassDisplayModeFlg = roomClassDisplayModeFlg;
    d.displayByDateTimeFlg = displayByDateTimeFlg;
    d.displayByDateRoomFlg = displayByDateRoomFlg;
    d.displayByRoomTimeFlg = displayByRoomTimeFlg;
    d.displayDuration = displayDuration;
    d.comingInValue = comingInValue;
    d.comingInUnit = comingInUnit;
    d.comingOutValue = comingOutValue;
    d.comingOutUnit = comingOutUnit;
    if (!timeFrameFlg && !showInputReturnFlg) {
        d.expectedValue = expectedDurationValue;
        d.expectedUnit = ReservationTimeUnit::hour;
    }
    return d;
}

ReservationSettingBloc::ReservationSettingBloc(ReservationSettingEnvironment env, QObject* parent)
    : QObject(parent), env_(std::move(env)) {}

namespace reservation_setting_bloc_detail {
// A copy that redraws only the section whose flag is set afterwards.
ReservationSettingState sectionCopy(const ReservationSettingState& s) {
    ReservationSettingState c = s;
    c.rebuildCreate = c.rebuildAddDisplayMode = c.rebuildSettingDisplayMode = c.rebuildComingTime =
        false;
    return c;
}
}  // namespace reservation_setting_bloc_detail

void ReservationSettingBloc::emitState(ReservationSettingState next) {
    state_ = std::move(next);
    Q_EMIT stateChanged();
}

QCoro::Task<ReservationSettingDto> ReservationSettingBloc::loadSetting() {
    const std::optional<QString> text = co_await env_.loadSettingText(shopId_);
    const ReservationSettingDto dto =
        ReservationSettingDto::fromJson(ReservationSettingDto::mapFromOption(text));
    co_return dto;
}

QCoro::Task<void> ReservationSettingBloc::init(std::optional<std::int64_t> branchShopId) {
    shopId_ = branchShopId.value_or(env_.signedInShopId());
    try {
        const ReservationSettingDto dto = co_await loadSetting();
        ReservationSettingState next = state_.copyWithDto(dto);
        next.isInited = true;
        next.rebuildCreate = next.rebuildAddDisplayMode = next.rebuildSettingDisplayMode =
            next.rebuildComingTime = true;
        emitState(next);
    } catch (const std::exception& e) {
        if (env_.showError) env_.showError(QString::fromUtf8(e.what()));
    }
}

void ReservationSettingBloc::changeCreate(std::optional<bool> timeFrameFlg,
                                          std::optional<ReservationTimeInterval> interval,
                                          std::optional<bool> showReturn,
                                          std::optional<bool> showGuestCount,
                                          std::optional<bool> showRoomCount) {
    ReservationSettingState s = reservation_setting_bloc_detail::sectionCopy(state_);
    s.rebuildCreate = true;
    if (timeFrameFlg)
        s.timeFrameFlg = *timeFrameFlg;
    else if (interval)
        s.timeFrameFlg = true;
    if (interval) s.selectedTimeFrameInterval = *interval;
    if (showReturn) s.showInputReturnFlg = *showReturn;
    if (showGuestCount) s.showInputGuestCountFlg = *showGuestCount;
    if (showRoomCount) s.showInputRoomCountFlg = *showRoomCount;
    emitState(s);
}

void ReservationSettingBloc::changeAddDisplayMode(bool roomTableFlg) {
    ReservationSettingState s = reservation_setting_bloc_detail::sectionCopy(state_);
    s.rebuildAddDisplayMode = true;
    s.roomTableDisplayModeFlg = roomTableFlg;
    emitState(s);
}

void ReservationSettingBloc::changeSettingDisplayMode(
    std::optional<bool> byDateTime, std::optional<bool> byDateRoom, std::optional<bool> byRoomTime,
    std::optional<ReservationDisplayDuration> duration) {
    ReservationSettingState s = reservation_setting_bloc_detail::sectionCopy(state_);
    s.rebuildSettingDisplayMode = true;
    if (byDateTime) s.displayByDateTimeFlg = *byDateTime;
    if (byDateRoom) s.displayByDateRoomFlg = *byDateRoom;
    if (byRoomTime) s.displayByRoomTimeFlg = *byRoomTime;
    if (duration) s.displayDuration = *duration;
    emitState(s);
}

void ReservationSettingBloc::changeComingTime(std::optional<int> inValue,
                                              std::optional<ReservationTimeUnit> inUnit,
                                              std::optional<int> outValue,
                                              std::optional<ReservationTimeUnit> outUnit) {
    ReservationSettingState s = reservation_setting_bloc_detail::sectionCopy(state_);
    s.rebuildComingTime = true;
    // A new unit resets the value to that unit's default, whatever value came with it.
    auto apply = [](int& value, ReservationTimeUnit& unit, std::optional<int> newValue,
                    std::optional<ReservationTimeUnit> newUnit) {
        if (newUnit && *newUnit != unit) {
            unit = *newUnit;
            value = ReservationTimeUnits::resetValue(*newUnit);
        } else if (newValue) {
            value = *newValue;
        }
    };
    apply(s.comingInValue, s.comingInUnit, inValue, inUnit);
    apply(s.comingOutValue, s.comingOutUnit, outValue, outUnit);
    emitState(s);
}

QCoro::Task<bool> ReservationSettingBloc::save(std::function<void()> onSaved) {
    try {
        const ReservationSettingDto dto = state_.toDto();
        const QString text = QString::fromStdString(dto.toJson().dump());
        const ReservationSettingDto stored = co_await loadSetting();
        const bool inChanged =
            stored.comingInValue != dto.comingInValue || stored.comingInUnit != dto.comingInUnit;
        const bool outChanged = stored.comingOutValue != dto.comingOutValue ||
                                stored.comingOutUnit != dto.comingOutUnit;
        Json changes{{"appointment_setting", text.toStdString()}, {"shop_id", shopId_}};
        co_await env_.updateShopOptions(std::move(changes));
        // The local record is the signed-in shop's: another branch's text does not belong there.
        if (shopId_ == env_.signedInShopId() && env_.saveLocal) env_.saveLocal(text);
        if (onSaved) onSaved();
        if (env_.showSuccess) env_.showSuccess();
        if (env_.restartNotifier) {
            if (inChanged) env_.restartNotifier(QStringLiteral("event-in"));
            if (outChanged) env_.restartNotifier(QStringLiteral("event-out"));
        }
        co_return true;
    } catch (const std::exception& e) {
        if (env_.showError) env_.showError(QString::fromUtf8(e.what()));
    }
    co_return false;
}
