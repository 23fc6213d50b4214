#pragma once

#include <QList>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "shifts/open_shift_state.h"
#include "shifts/shift_form_fields.h"
#include "shifts/shift_ui.h"

class OpenShiftParam;
struct RecentlyShiftDto;

struct OpenShiftPageInitiated {
    bool showLoading = false;
};
struct OnChangeShiftWorkingHours {
    ShiftWorkingHours shiftWorkingHours;
};
struct OnChangeStaff {
    Staff staff;
};
struct OnChangeCheckboxCashInSafe {
    bool value = false;
};
struct OnChangeCheckboxFundsVerification {
    QString fundId;
    bool value = false;
};
struct OnChangeCheckboxBestSellersCount {
    bool value = false;
};
struct OnChangeCheckboxOpeningInventoryCount {
    bool value = false;
};
struct OnOpenShift {
    std::function<void()> onDone;
};

// The data the open-shift state machine reads and the calls it makes; `standard()` takes them
// from the use cases in the ServiceLocator.
struct OpenShiftEnvironment {
    std::function<ShopOptions()> shopOptions;
    std::function<QCoro::Task<void>(Json)> updateShopOptions;
    std::function<QList<FundsDto>()> cashFunds;
    std::function<QList<Staff>()> staffs;
    std::function<QList<ShiftWorkingHours>()> workingHours;
    std::function<QCoro::Task<RecentlyShiftDto>(Json)> recentShifts;
    std::function<QCoro::Task<QList<ShiftInventoryDto>>(Json)> inventoryByProducts;
    std::function<QCoro::Task<bool>(const OpenShiftParam&)> openShift;
    // This device's code from its device sign-in record.
    std::function<std::optional<QString>()> deviceCode;
    ShiftUi ui;

    static OpenShiftEnvironment standard();
};

// The open-shift page's state machine: loads the shop's working shifts, staff, funds and the
// last closed shift, pre-fills the hand-over figures, and opens the shift on the server. One
// opening at a time: taps while one runs are dropped.
class OpenShiftBloc : public Bloc<OpenShiftState> {
public:
    explicit OpenShiftBloc(OpenShiftEnvironment environment, QObject* parent = nullptr);

    ShiftFormFields& fields() { return fields_; }
    TextController* getControllerFromFields(const QString& key) { return fields_.controller(key); }
    // A value not given as text is written as money or as a count.
    void updateFieldsByKey(const QString& key, double value, bool isCurrency = true);

    // The request the open button sends, from the form and the loaded data; `now` is the
    // opening instant.
    OpenShiftParam buildParam(const QDateTime& now) const;
    // The shift name is required.
    bool validate() const;

    static QString localIsoText(const QDateTime& time);

private:
    QCoro::Task<void> onInit(const OpenShiftPageInitiated& event, Emitter<OpenShiftState>& emitter);
    QCoro::Task<void> onOpen(const OnOpenShift& event, Emitter<OpenShiftState>& emitter);
    void fillCashInSafe(bool ticked);
    void fillFund(const QString& fundId, bool ticked);

    OpenShiftEnvironment env_;
    ShiftFormFields fields_;
};
