#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "reservation/reservation_setting_dto.h"

// What the settings page edits, section by section.
struct ReservationSettingState {
    bool isInited = false;
    bool rebuildCreate = false;
    bool rebuildAddDisplayMode = false;
    bool rebuildSettingDisplayMode = false;
    bool rebuildComingTime = false;
    bool timeFrameFlg = false;
    ReservationTimeInterval selectedTimeFrameInterval = ReservationTimeInterval::quarter;
    bool showInputReturnFlg = true;
    bool showInputGuestCountFlg = true;
    bool showInputRoomCountFlg = true;
    int expectedDurationValue = 1;
    bool roomTableDisplayModeFlg = true;
    bool roomClassDisplayModeFlg = true;
    bool displayByDateTimeFlg = true;
    bool displayByDateRoomFlg = true;
    bool displayByRoomTimeFlg = true;
    ReservationDisplayDuration displayDuration = ReservationDisplayDuration::today;
    int comingInValue = 15;
    ReservationTimeUnit comingInUnit = ReservationTimeUnit::minute;
    int comingOutValue = 2;
    ReservationTimeUnit comingOutUnit = ReservationTimeUnit::hour;

    // Lead times that are not offered for their unit fall back to the unit's reset value.
    ReservationSettingState copyWithDto(const ReservationSettingDto& dto) const;
    ReservationSettingDto toDto() const;
};

// Where the page reads and writes the settings of one shop (a branch or the signed-in shop).
struct ReservationSettingEnvironment {
    std::function<std::int64_t()> signedInShopId;
    // The "appointment_setting" text of the shop: the signed-in shop's from the local store,
    // another branch's from the server.
    std::function<QCoro::Task<std::optional<QString>>(std::int64_t shopId)> loadSettingText;
    // Posts the changed shop options ("shop_id" names the shop).
    std::function<QCoro::Task<void>(Json changes)> updateShopOptions;
    // Keeps the text in the signed-in shop's stored options.
    std::function<void(const QString& text)> saveLocal;
    std::function<void(const QString& processKey)> restartNotifier;
    std::function<void(const QString& message)> showError;
    std::function<void()> showSuccess;
};

// The reservation settings page's state machine. Loading and saving name the same shop: the
// branch the board shows, else the signed-in shop, so a page opened for a branch never shows
// one shop's record and writes it over another's.
class ReservationSettingBloc : public QObject {
    Q_OBJECT
public:
    explicit ReservationSettingBloc(ReservationSettingEnvironment env, QObject* parent = nullptr);

    const ReservationSettingState& state() const { return state_; }
    std::int64_t shopId() const { return shopId_; }

    QCoro::Task<void> init(std::optional<std::int64_t> branchShopId);
    void changeCreate(std::optional<bool> timeFrameFlg,
                      std::optional<ReservationTimeInterval> interval,
                      std::optional<bool> showReturn, std::optional<bool> showGuestCount,
                      std::optional<bool> showRoomCount);
    void changeAddDisplayMode(bool roomTableFlg);
    void changeSettingDisplayMode(std::optional<bool> byDateTime, std::optional<bool> byDateRoom,
                                  std::optional<bool> byRoomTime,
                                  std::optional<ReservationDisplayDuration> duration);
    void changeComingTime(std::optional<int> inValue, std::optional<ReservationTimeUnit> inUnit,
                          std::optional<int> outValue, std::optional<ReservationTimeUnit> outUnit);
    // True when the record was saved and the callback ran.
    QCoro::Task<bool> save(std::function<void()> onSaved);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<ReservationSettingDto> loadSetting();
    void emitState(ReservationSettingState next);

    ReservationSettingEnvironment env_;
    ReservationSettingState state_;
    std::int64_t shopId_ = 0;
};
