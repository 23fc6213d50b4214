#pragma once

#include <QList>

#include <functional>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shift/shift_info_dto.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/staff/staff.h"
#include "shifts/close_shift_bloc.h"
#include "shifts/shift_form_fields.h"
#include "shifts/shift_orders_link.h"
#include "shifts/shift_page_args.h"

struct PrintData;

struct ShiftDetailState {
    std::optional<RecentlyShift> recentlyShift;
    std::optional<ShopBranch> selectedBranch;
    QList<AssetInfoDto> listAssetInfo;
    QList<Staff> staffs;
    std::optional<Staff> currentStaff;
};

struct ShiftDetailPageInitiated {
    ShiftDetailPageArgs args;
};

// The server calls of the detail; `standard()` takes them from the use cases. Every call that
// carries a shop gets the branch's.
struct ShiftDetailEnvironment {
    std::function<QCoro::Task<QList<Staff>>(std::int64_t shopId)> staffs;
    std::function<QCoro::Task<ShopOptions>(std::int64_t shopId)> shopOptions;
    std::function<QCoro::Task<std::vector<SaleChannel>>(Json)> saleChannels;
    std::function<QCoro::Task<ShiftInfoDto>(Json)> closeInfo;
    std::function<QCoro::Task<QList<ShiftOrderProductDto>>(Json)> salesBreakdown;
    std::function<QCoro::Task<QList<ShiftInventoryDto>>(Json)> stockMovements;
    std::function<QCoro::Task<QList<Order>>(Json)> shiftOrders;
    std::function<QString()> languageCode;
    std::function<void(const PrintData&)> print;
    ShiftUi ui;

    static ShiftDetailEnvironment standard();
};

// One shift's report, read-only. A closed shift shows what it recorded at its close; an open
// one is recomputed from the server the way the close page computes it, so both pages show the
// same figures for the same shift.
class ShiftDetailBloc : public Bloc<ShiftDetailState> {
public:
    explicit ShiftDetailBloc(ShiftDetailEnvironment environment, QObject* parent = nullptr);

    TextController* getControllerFromFields(const QString& key) { return fields_.controller(key); }
    ShiftFormFields& fields() { return fields_; }

    // The open shift's figures as they stand now.
    QCoro::Task<RecentlyShift> handleOpenShiftDetail(ShopBranch branch, RecentlyShift shift);
    // The sums of "incomeAmount" and "expenseAmount" over the safe's funds.
    static std::pair<double, double> getTotalMoney(const QList<AssetInfoDto>& funds);
    // Queues the hand-over report; nothing before a shift is loaded.
    void printShift();
    std::optional<PrintData> reportData() const;

private:
    QCoro::Task<void> onInitPage(const ShiftDetailPageInitiated& event,
                                 Emitter<ShiftDetailState>& emitter);
    QCoro::Task<void> onOpenShiftDetailPage(const OpenShiftDetailPage& event,
                                            Emitter<ShiftDetailState>& emitter);

    ShiftDetailEnvironment env_;
    ShiftFormFields fields_;
};
