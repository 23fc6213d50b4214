#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/shift/recently_shift.h"
#include "shifts/close_shift_state.h"
#include "shifts/shift_form_fields.h"
#include "shifts/shift_orders_link.h"
#include "shifts/shift_ui.h"

class CloseShiftParam;
struct PrintData;

struct CloseShiftPageInitiated {
    // The shift to close; none closes this device's current shift.
    std::optional<RecentlyShift> shift;
    bool reload = false;
};
struct OnChangePartnerType {
    std::int64_t fundId = 0;
    QString partnerType;  // "before" or "after"
};
struct OnChangeCloseStaff {
    Staff staff;
};
struct OnAddImage {
    QString file;
    std::optional<std::int64_t> fundId;
};
struct OnRemoveImage {
    int position = 0;
    std::optional<std::int64_t> fundId;
};
struct OnChangeReasons {
    QList<DiscrepancyReasonDto> reasons;
};
struct OnCloseShift {
    std::function<void()> onDone;
    bool isPrint = false;
};
namespace CloseShiftEvents {
// Reloads the deal history; dropped while a reload runs.
struct OnRefreshOrders {};
}  // namespace CloseShiftEvents

// The page's print action: the report of the shift as it would close now, without closing.
struct OnPrintShift {};

// A photo of the close could not be uploaded; the close stops unless the cashier chooses.
class ShiftPhotoUploadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the cashier chose after a failed photo upload.
enum class ShiftPhotoChoice { retry, continueWithout, stop };

// The data the close-shift state machine reads and the calls it makes; `standard()` takes them
// from the use cases, ShiftManager, UserManager, the print queue and the dialogs.
struct CloseShiftEnvironment {
    std::function<ShopOptions()> shopOptions;
    std::function<QCoro::Task<void>(Json)> updateShopOptions;
    std::function<QList<FundsDto>()> cashFunds;
    std::function<QList<Staff>()> staffs;
    // Whether the first sale channel paying into the fund shows revenue after its discount;
    // none when no channel pays into it.
    std::function<std::optional<bool>(std::int64_t walletId)> revenueAfterDiscount;
    std::function<QList<double>(const QString& currencyUnit)> denominations;
    std::function<QCoro::Task<ShiftInfoDto>(Json)> closeInfo;
    // The orders of the shift of one kind ("shift_local_id", "type"); the shop's statuses.
    std::function<QCoro::Task<QList<Order>>(Json)> shiftOrders;
    std::function<QList<OrderStatus>()> orderStatuses;
    ShiftOrdersLink::Sources orderLink;
    std::function<QCoro::Task<QList<ShiftOrderProductDto>>(Json)> salesBreakdown;
    std::function<QCoro::Task<QList<ShiftInventoryDto>>(Json)> stockMovements;
    std::function<QCoro::Task<bool>(const CloseShiftParam&)> closeShift;
    // The addresses of the uploaded photos, in order; throws when one fails.
    std::function<QCoro::Task<QStringList>(QStringList paths)> uploadPhotos;
    std::function<QCoro::Task<ShiftPhotoChoice>(QString message)> askPhotoFailure;
    // The preview before a printed close; true goes on.
    std::function<QCoro::Task<bool>(const PrintData&)> preview;
    // Queues the report; not awaited.
    std::function<void(const PrintData&)> print;
    // This device's open shift, and how many of its orders wait for upload or failed it.
    std::function<std::optional<std::int64_t>()> currentShiftLocalId;
    std::function<std::optional<QString>()> currentShiftOpened;
    std::function<int()> unsyncedOrders;
    // Closing a shift that is not this device's own needs the cash-management right.
    std::function<bool()> mayCloseOtherShift;
    std::function<QString()> deviceId;
    std::function<std::optional<QString>()> deviceCode;
    // The page's cash-drawer action: shown to holders of the drawer right; opens it without
    // waiting.
    std::function<bool()> mayOpenCashDrawer;
    std::function<void()> openCashDrawer;
    ShiftUi ui;

    static CloseShiftEnvironment standard();
};

// The close-shift page's state machine: loads the summary of one shift with the shop's shift
// settings, keeps the closing form's fields, builds and sends the close request and prints the
// hand-over report. One close at a time: a second tap while a close, its uploads or its preview
// run is dropped, so one tap gives one request, one upload and one report.
class CloseShiftBloc : public Bloc<CloseShiftState> {
public:
    explicit CloseShiftBloc(CloseShiftEnvironment environment, QObject* parent = nullptr);

    ShiftFormFields& fields() { return fields_; }
    TextController* getControllerFromFields(const QString& key) { return fields_.controller(key); }

    // The close request from the state and the form. Uploads the photos: a failed upload
    // throws ShiftPhotoUploadError unless `skipFailedPhotos`, which leaves that entry out.
    QCoro::Task<CloseShiftParam> getParamCloseShift(bool skipFailedPhotos = false);
    // The hand-over report of the request; none before the summary loaded.
    std::optional<PrintData> getShiftTransferData(const CloseShiftParam& param) const;

    // Whether the shift being closed is this device's own open shift.
    bool closesOwnShift() const;

private:
    QCoro::Task<void> onInit(const CloseShiftPageInitiated& event,
                             Emitter<CloseShiftState>& emitter);
    QCoro::Task<void> onClose(const OnCloseShift& event, Emitter<CloseShiftState>& emitter);
    QCoro::Task<void> onPrint(const OnPrintShift& event, Emitter<CloseShiftState>& emitter);
    QCoro::Task<void> onOpenShiftDetailPage(const OpenShiftDetailPage& event,
                                            Emitter<CloseShiftState>& emitter);
    QCoro::Task<void> onRefreshOrders(const CloseShiftEvents::OnRefreshOrders& event,
                                      Emitter<CloseShiftState>& emitter);
    Json shiftLocalIdValue() const;
    // The request with the cashier's choice after a failed upload; none when the close stops.
    QCoro::Task<std::optional<CloseShiftParam>> buildWithPhotoChoice();
    void setClosing(Emitter<CloseShiftState>& emitter, bool closing);

    CloseShiftEnvironment env_;
    ShiftFormFields fields_;
    std::optional<std::int64_t> shiftLocalId_;
    bool busy_ = false;
};
