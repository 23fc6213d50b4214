#include "shifts/close_shift_bloc.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/enums/permission.h"
#include "common/input/text_controller.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/shop/shop_options_ext.h"
#include "data/entities/user/user.h"
#include "data/shift/shift_params.h"
#include "printing/model/print_data.h"
#include "resources/s.h"
#include "shifts/shift_funds_setup.h"
#include "shifts/shift_report_print.h"
#include "shifts/shift_report_rules.h"
#include "shift_sources.h"

#include <QCoro/QCoroTask>
#include <QSet>

namespace {

const QString kCloseCounted = QStringLiteral("actual_ending_balance");
const QString kCloseNoteCashBox = QStringLiteral("note_cash_box");
const QString kCloseNote = QStringLiteral("note");
const QString kCloseBestSellers = QStringLiteral("actutal_best_sellers_count");
const QString kCloseProductNote = QStringLiteral("order_product_note");

Json closeListJson(const QList<ShiftOrderProductDto>& list) {
    Json out = Json::array();
    for (const ShiftOrderProductDto& line : list) out.push_back(line.toJson());
    return out;
}

QString closeErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return S::current().errorHasOccurred();
    }
}

// Emitted while a handler runs; cleared whatever way it ends.
class CloseBusyGuard {
public:
    explicit CloseBusyGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~CloseBusyGuard() { busy_ = false; }

private:
    bool& busy_;
};

}  // namespace

CloseShiftBloc::CloseShiftBloc(CloseShiftEnvironment environment, QObject* parent)
    : Bloc<CloseShiftState>(CloseShiftState{}, parent), env_(std::move(environment)) {
    on<CloseShiftPageInitiated>(&CloseShiftBloc::onInit);
    on<OnChangePartnerType>(
        [this](const OnChangePartnerType& event, Emitter<CloseShiftState>& emitter) {
            CloseShiftState next = state();
            for (AssetInfoDto& fund : next.assets) {
                if (fund.walletId != event.fundId) continue;
                if (fund.partnerType == event.partnerType) return;
                fund.partnerType = event.partnerType;
                emitter(std::move(next));
                return;
            }
        });
    on<OnChangeCloseStaff>(
        [this](const OnChangeCloseStaff& event, Emitter<CloseShiftState>& emitter) {
            CloseShiftState next = state();
            next.currentStaff = event.staff;
            emitter(std::move(next));
        });
    on<OnAddImage>([this](const OnAddImage& event, Emitter<CloseShiftState>& emitter) {
        CloseShiftState next = state();
        if (event.fundId) {
            next.mapImageAssets[*event.fundId].push_back(event.file);
        } else {
            next.files.push_back(event.file);
        }
        emitter(std::move(next));
    });
    on<OnRemoveImage>([this](const OnRemoveImage& event, Emitter<CloseShiftState>& emitter) {
        CloseShiftState next = state();
        QStringList& list = event.fundId ? next.mapImageAssets[*event.fundId] : next.files;
        if (event.position < 0 || event.position >= list.size()) return;
        list.removeAt(event.position);
        emitter(std::move(next));
    });
    on<OnChangeReasons>([this](const OnChangeReasons& event, Emitter<CloseShiftState>& emitter) {
        CloseShiftState next = state();
        next.discrepancyReasons = event.reasons;
        emitter(std::move(next));
    });
    on<OnCloseShift>(&CloseShiftBloc::onClose, BlocConcurrency::droppable());
    on<OnPrintShift>(&CloseShiftBloc::onPrint, BlocConcurrency::droppable());
    on<OpenShiftDetailPage>(&CloseShiftBloc::onOpenShiftDetailPage);
    on<OnTapDetailOrder>([this](const OnTapDetailOrder& event, Emitter<CloseShiftState>&) {
        return ShiftOrdersLink::openDetail(env_.orderLink, env_.ui, event);
    });
    on<CloseShiftEvents::OnRefreshOrders>(&CloseShiftBloc::onRefreshOrders,
                                          BlocConcurrency::droppable());
}

Json CloseShiftBloc::shiftLocalIdValue() const {
    if (state().shiftInfo) return Json(state().shiftInfo->shiftLocalId);
    return Json("");
}

QCoro::Task<void> CloseShiftBloc::onOpenShiftDetailPage(const OpenShiftDetailPage& event,
                                                        Emitter<CloseShiftState>&) {
    Json query = Json::object();
    query["shift_local_id"] = shiftLocalIdValue();
    query["type"] = event.orderType;
    return ShiftOrdersLink::openFigure(env_.shiftOrders, std::move(query), env_.ui, event.onOrders);
}

QCoro::Task<void> CloseShiftBloc::onRefreshOrders(const CloseShiftEvents::OnRefreshOrders&,
                                                  Emitter<CloseShiftState>& emitter) {
    CloseShiftState refreshing = state();
    refreshing.isRefresh = true;
    emitter(std::move(refreshing));
    try {
        Json query = Json::object();
        query["shift_local_id"] = shiftLocalIdValue();
        query["type"] = 0;
        const QList<Order> orders = co_await env_.shiftOrders(std::move(query));
        CloseShiftState next = state();
        next.orders = orders;
        next.isRefresh = false;
        emitter(std::move(next));
    } catch (...) {
        CloseShiftState next = state();
        next.isRefresh = false;
        emitter(std::move(next));
        env_.ui.reportError(std::current_exception());
    }
}

bool CloseShiftBloc::closesOwnShift() const {
    const auto current = env_.currentShiftLocalId();
    return current && shiftLocalId_ && *current == *shiftLocalId_;
}

void CloseShiftBloc::setClosing(Emitter<CloseShiftState>& emitter, bool closing) {
    CloseShiftState next = state();
    next.closing = closing;
    emitter(std::move(next));
}

QCoro::Task<void> CloseShiftBloc::onInit(const CloseShiftPageInitiated& event,
                                         Emitter<CloseShiftState>& emitter) {
    try {
        if (event.reload) {
            CloseShiftState loading = state();
            loading.screenState = ScreenState::loading;
            loading.msg.clear();
            emitter(std::move(loading));
        }
        std::optional<QString> opened;
        if (event.shift) {
            shiftLocalId_ = event.shift->shiftLocalId;
            opened = event.shift->openLocalRegdate;
        }
        if (!shiftLocalId_) shiftLocalId_ = env_.currentShiftLocalId();
        if (!opened) opened = env_.currentShiftOpened();
        std::optional<QDateTime> timeOpenShift;
        if (opened && !opened->isEmpty()) {
            QDateTime parsed = QDateTime::fromString(*opened, Qt::ISODateWithMs);
            if (!parsed.isValid()) {
                parsed = QDateTime::fromString(*opened, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            }
            if (parsed.isValid()) timeOpenShift = parsed;
        }
        const Json localId = shiftLocalId_ ? Json(*shiftLocalId_) : Json();

        const ShopOptions options = env_.shopOptions();
        const QString productIds =
            [&] {
                QStringList ids;
                for (const ShiftInventoryDto& line : ShopOptionsExt::inventorySetupDto(options)) {
                    if (line.productId) ids.push_back(QString::number(*line.productId));
                }
                return ids.join(QLatin1Char(','));
            }();
        // The close page needs the safe's funds as much as the open page does: without a
        // setup it takes the cash funds and records them, as opening does.
        const auto fundsInSafe = co_await ShiftFundsSetup::ensure(
            ShopOptionsExt::fundsSetupDto(options), env_.cashFunds, env_.updateShopOptions,
            env_.ui);
        const QList<FundsDto> safe = fundsInSafe.value_or(QList<FundsDto>{});
        const QList<FundsDto> verify = ShopOptionsExt::shiftVerifyAssetsDto(options);
        const Json showFlags = ShopOptionsExt::shiftShowOptionsFlagDto(options);
        const bool showInventory = options.shiftShowInventoryFlag == 1;
        const bool compareProducts = options.shiftCompareProductFlag == 1;
        const QList<DiscrepancyReasonDto> reasons =
            DiscrepancyReasonDto::listFromText(options.reasonDiff);

        QList<Staff> staffs = env_.staffs();
        const std::optional<Staff> taker = ShiftSources::signedInStaff(staffs);

        // Every call starts before the first is awaited, and every started one is awaited so
        // that none outlives this handler; the first failure is the one reported.
        auto infoTask = env_.closeInfo(Json{{"shift_local_id", localId}});
        std::optional<QCoro::Task<QList<Order>>> ordersTask;
        if (env_.shiftOrders) ordersTask.emplace(env_.shiftOrders(Json{{"shift_local_id", localId}, {"type", 0}}));
        std::vector<std::pair<int, QCoro::Task<QList<ShiftOrderProductDto>>>> breakdowns;
        const std::pair<const char*, const char*> metrics[] = {
            {"by_unit", "units"}, {"by_product", "product"}, {"by_product_group", "product_categories"}};
        for (int i = 0; i < 3; ++i) {
            if (!ShiftReportRules::showFlagOn(showFlags, metrics[i].first)) continue;
            breakdowns.emplace_back(
                i, env_.salesBreakdown(Json{{"shift_local_id", localId},
                                            {"target_metric", metrics[i].second},
                                            {"with_debt", 1}}));
        }
        std::optional<QCoro::Task<QList<ShiftInventoryDto>>> stockTask;
        if (showInventory && !productIds.isEmpty()) {
            const QDateTime now = Clock::instance().now();
            stockTask.emplace(env_.stockMovements(Json{
                {"shift_local_id", localId},
                {"search", ""},
                {"date_from", timeOpenShift ? Json(timeOpenShift->toString(QStringLiteral("yyyy-MM-dd")).toStdString())
                                            : Json()},
                {"date_to", now.toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
                {"facility_id", 0},
                {"page", 1},
                {"limit", 1000},
                {"product_ids", productIds.toStdString()}}));
        }
        std::exception_ptr failure;
        std::optional<ShiftInfoDto> info;
        QList<ShiftOrderProductDto> lists[3];
        QList<ShiftInventoryDto> movements;
        ShiftInfoDto loadedInfo;
        co_await ShiftSources::awaitInto(infoTask, loadedInfo, failure);
        info = loadedInfo;
        for (auto& [index, task] : breakdowns) co_await ShiftSources::awaitInto(task, lists[index], failure);
        if (stockTask) co_await ShiftSources::awaitInto(*stockTask, movements, failure);
        QList<Order> shiftOrders;
        if (ordersTask) co_await ShiftSources::awaitInto(*ordersTask, shiftOrders, failure);
        if (failure) std::rethrow_exception(failure);

        const QSet<std::int64_t> safeIds = ShiftReportRules::fundIds(safe);
        const QSet<std::int64_t> verifyIds = ShiftReportRules::fundIds(verify);
        double totalSales = 0, revenue = 0, income = 0, expenses = 0, grandTotal = 0;
        QList<AssetInfoDto> assets = info->listAssetInfo;
        for (AssetInfoDto& fund : assets) {
            const std::int64_t id = fund.walletId.value_or(0);
            const bool inSafe = fund.walletId && safeIds.contains(id);
            fund.isSafeBox = inSafe;
            fund.isVerify = !inSafe && fund.walletId && verifyIds.contains(id);
            fund.partnerType = ShiftReportRules::partnerTypeOf(
                env_.revenueAfterDiscount && fund.walletId ? env_.revenueAfterDiscount(id)
                                                           : std::nullopt);
            grandTotal += fund.saleAmount.value_or(0);
            if (inSafe) {
                totalSales += fund.saleAmount.value_or(0);
                revenue += fund.saleAmount.value_or(0) + fund.incomeAmount.value_or(0) -
                           fund.expenseAmount.value_or(0);
                income += fund.incomeAmount.value_or(0);
                expenses += fund.expenseAmount.value_or(0);
            }
            if (fund.isVerify) {
                fields_.reset(ShiftFormFields::fundKey("actual_ending_balance", id));
                fields_.reset(ShiftFormFields::fundKey("actutal_ending_orders_count", id));
                fields_.reset(ShiftFormFields::fundKey("note", id));
            }
        }
        if (compareProducts) {
            fields_.reset(kCloseBestSellers);
            fields_.reset(kCloseProductNote);
        }
        QList<ShiftInventoryDto> stockLines;
        if (showInventory && !info->inventoryDetails.isEmpty()) {
            stockLines = ShiftReportRules::stockLinesWithMovements(info->inventoryDetails, movements,
                                                                   options.inventoryMethod);
            for (const ShiftInventoryDto& line : stockLines) {
                if (line.productId) fields_.reset(QString::number(*line.productId));
            }
        }
        fields_.reset(kCloseNote, info->note);
        fields_.reset(kCloseNoteCashBox);
        fields_.reset(kCloseCounted);

        CloseShiftState success = state();
        success.screenState = ScreenState::success;
        success.msg.clear();
        success.isInit = false;
        success.staffs = staffs;
        success.allOrderStatuses = env_.orderStatuses ? env_.orderStatuses() : QList<OrderStatus>{};
        success.orders = shiftOrders;
        success.currentStaff = taker;
        success.inventoryDetails = stockLines;
        success.fundsInSafe = safe;
        success.fundsVerification = verify;
        success.shopOptions = options;
        success.assets = assets;
        success.shiftInfo = info;
        success.totalSalesAmount = totalSales;
        success.revenueGenerated = revenue;
        success.otherIncome = income;
        success.otherExpenses = expenses;
        success.grandTotal = grandTotal;
        success.units = lists[0];
        success.products = lists[1];
        success.productGroups = lists[2];
        success.files.clear();
        success.denominations = env_.denominations ? env_.denominations(options.currencyUnit)
                                                   : QList<double>{};
        success.discrepancyReasons = reasons;
        success.timeOpenShift = timeOpenShift;
        emitter(std::move(success));
    } catch (...) {
        const auto error = std::current_exception();
        CloseShiftState failed = state();
        failed.screenState = ScreenState::failure;
        failed.msg = closeErrorText(error);
        emitter(std::move(failed));
        env_.ui.reportError(error);
    }
}

QCoro::Task<CloseShiftParam> CloseShiftBloc::getParamCloseShift(bool skipFailedPhotos) {
    // Copies: the uploads below suspend, and the state may move on meanwhile.
    const CloseShiftState current = state();
    const ShiftInfoDto info = current.shiftInfo.value_or(ShiftInfoDto{});

    QList<AssetInfoDto> funds = current.assets;
    for (AssetInfoDto& fund : funds) {
        const std::int64_t id = fund.walletId.value_or(0);
        const QString amountKey = ShiftFormFields::fundKey("actual_ending_balance", id);
        const QString ordersKey = ShiftFormFields::fundKey("actutal_ending_orders_count", id);
        const QString noteKey = ShiftFormFields::fundKey("note", id);
        if (const auto amount = fields_.number(amountKey)) fund.actualEndingBalance = amount;
        if (const auto orders = fields_.integer(ordersKey)) fund.actualEndingNumberOfOrder = orders;
        if (fields_.has(noteKey) && !fields_.text(noteKey).isEmpty()) {
            fund.note = fields_.text(noteKey);
        }
    }

    Json stock = Json::array();
    for (const ShiftInventoryDto& line : current.inventoryDetails) {
        const QString key = line.productId ? QString::number(*line.productId) : QString();
        const auto counted = fields_.number(key);
        stock.push_back(Json{
            {"product_id", line.productId ? Json(*line.productId) : Json()},
            {"prestock", line.prestock ? Json(*line.prestock) : Json()},
            {"endstock", line.endstock ? Json(*line.endstock) : Json()},
            {"sales", line.sales ? Json(*line.sales) : Json()},
            {"product_name", line.productName ? Json(line.productName->toStdString()) : Json()},
            {"unit_id", line.inventoryUnitId ? Json(*line.inventoryUnitId) : Json()},
            {"actualStock", counted ? Json(*counted) : Json()}});
    }

    Json attachments = Json::object();
    auto upload = [&](QStringList paths) -> QCoro::Task<std::optional<QStringList>> {
        try {
            co_return co_await env_.uploadPhotos(std::move(paths));
        } catch (...) {
            if (!skipFailedPhotos) throw ShiftPhotoUploadError(closeErrorText(std::current_exception()).toStdString());
            co_return std::nullopt;
        }
    };
    if (!current.files.isEmpty()) {
        const auto addresses = co_await upload(current.files);
        if (addresses && !addresses->isEmpty()) {
            Json list = Json::array();
            for (const QString& address : *addresses) list.push_back(address.toStdString());
            attachments["comparing_order_products"] = list.dump();
        }
    }
    if (!current.mapImageAssets.isEmpty()) {
        Json perFund = Json::object();
        for (auto it = current.mapImageAssets.begin(); it != current.mapImageAssets.end(); ++it) {
            if (it.value().isEmpty()) continue;
            const auto addresses = co_await upload(it.value());
            if (!addresses || addresses->isEmpty()) continue;
            Json list = Json::array();
            for (const QString& address : *addresses) list.push_back(address.toStdString());
            perFund[std::to_string(it.key())] = list.dump();
        }
        if (!perFund.empty()) attachments["asset_images"] = std::move(perFund);
    }

    const ShopOptions* options = current.shopOptions ? &*current.shopOptions : nullptr;
    const bool compare = options && options->shiftCompareProductFlag == 1;
    Json extra = Json::object();
    if (!current.units.isEmpty()) extra["by_unit"] = closeListJson(current.units);
    if (!current.products.isEmpty()) extra["by_product"] = closeListJson(current.products);
    if (!current.productGroups.isEmpty()) extra["by_product_group"] = closeListJson(current.productGroups);
    const QString productNote = fields_.text(kCloseProductNote);
    if (!productNote.isEmpty() && compare) extra["order_product_note"] = productNote.toStdString();
    const QString cashBoxNote = fields_.text(kCloseNoteCashBox);
    if (!cashBoxNote.isEmpty()) extra["note_cash_box"] = cashBoxNote.toStdString();
    extra["fund_setup"] = options ? Json(options->fundsSetup.toStdString()) : Json();
    extra["shift_verify_assets"] = options ? Json(options->shiftVerifyAssets.toStdString()) : Json();
    extra["shift_compare_product_flag"] = options ? Json(options->shiftCompareProductFlag) : Json();
    extra["inventory_method"] = options ? Json(options->inventoryMethod) : Json();
    extra["shift_show_inventory_flag"] = options ? Json(options->shiftShowInventoryFlag) : Json();

    CloseShiftParam param;
    param.shiftId = info.shiftId;
    param.shiftLocalId = info.shiftLocalId;
    param.shiftName = info.shiftNameLocal;
    param.assetId = info.assetId;
    if (current.currentStaff) {
        param.afterTransferAccountId = current.currentStaff->staffId;
        param.afterTransferAccountName = current.currentStaff->fullName;
    }
    param.tranferAmount = info.preAmount + current.revenueGenerated;
    param.afterAmount = param.tranferAmount;
    param.infactAmount = fields_.number(kCloseCounted);
    param.saleAmount = current.totalSalesAmount;
    param.saleOrderNum = info.saleOrderNum;
    param.saleServedNum = info.saleServedNum;
    param.saleServeNum = info.saleServeNum;
    param.saleCancelNum = info.saleCancelNum;
    param.saleDebtNum = info.saleDebtNum;
    param.saleDiscountNum = info.saleDiscountNum;
    param.saleSurchargeNum = info.saleSurchargeNum;
    param.saleServedGrandTotal = info.saleServedGrandTotal;
    param.saleServeGrandTotal = info.saleServeGrandTotal;
    param.saleCancelGrandTotal = info.saleCancelGrandTotal;
    param.saleDebtGrandTotal = info.saleDebtGrandTotal;
    param.saleDiscountGrandTotal = info.saleDiscountGrandTotal;
    param.saleSurchargeGrandTotal = info.saleSurchargeGrandTotal;
    // The summary has the returns; a record closed without them would show none.
    param.saleReturnNum = info.saleReturnNum;
    param.saleReturnGrandTotal = info.saleReturnGrandTotal;
    param.note = fields_.text(kCloseNote);
    param.customersNumber = info.customersNumber;
    param.closeLocalRegdate =
        Clock::instance().now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    param.deviceId = env_.deviceId ? env_.deviceId() : QString();
    param.closeDeviceCode = env_.deviceCode ? env_.deviceCode() : std::nullopt;
    if (compare) param.orderProductCount = info.productAmount;
    param.actualOrderProductCount = fields_.number(kCloseBestSellers);
    param.attachments = QString::fromStdString(attachments.dump());
    param.extraInfoOrders = QString::fromStdString(extra.dump());
    param.inventoryDetails = QString::fromStdString(stock.dump());
    param.otherWallets = AssetInfoDto::encodeOtherWallets(funds);
    co_return param;
}

std::optional<PrintData> CloseShiftBloc::getShiftTransferData(const CloseShiftParam& param) const {
    if (!state().shiftInfo) return std::nullopt;
    return ShiftReportPrint::build(state(), param, Clock::instance().now());
}

QCoro::Task<std::optional<CloseShiftParam>> CloseShiftBloc::buildWithPhotoChoice() {
    bool skip = false;
    while (true) {
        QString failure;
        try {
            co_return co_await getParamCloseShift(skip);
        } catch (const ShiftPhotoUploadError& error) {
            failure = QString::fromUtf8(error.what());
        }
        env_.ui.closeLoading();
        const ShiftPhotoChoice choice = co_await env_.askPhotoFailure(failure);
        if (choice == ShiftPhotoChoice::stop) co_return std::nullopt;
        skip = choice == ShiftPhotoChoice::continueWithout;
        env_.ui.showLoading();
    }
}

QCoro::Task<void> CloseShiftBloc::onClose(const OnCloseShift& event,
                                          Emitter<CloseShiftState>& emitter) {
    if (busy_ || !state().shiftInfo) co_return;
    CloseBusyGuard guard(busy_);
    const S s = S::current();
    const bool own = closesOwnShift();
    if (!own && !env_.mayCloseOtherShift()) {
        env_.ui.toastError(s.doNotHavePermission());
        co_return;
    }
    if (own && env_.unsyncedOrders() > 0) {
        env_.ui.toastError(s.pleaseSyncOrdersBeforeClosingShift());
        co_return;
    }
    if (!fields_.number(kCloseCounted)) {
        env_.ui.toastError(s.enterOrMatchClosingAmount());
        co_return;
    }
    setClosing(emitter, true);
    env_.ui.showLoading();
    try {
        const auto param = co_await buildWithPhotoChoice();
        if (!param) {
            env_.ui.closeLoading();
            setClosing(emitter, false);
            co_return;
        }
        std::optional<PrintData> report;
        if (event.isPrint) report = getShiftTransferData(*param);
        if (report && env_.preview) {
            env_.ui.closeLoading();
            const bool goOn = co_await env_.preview(*report);
            if (!goOn) {
                setClosing(emitter, false);
                co_return;
            }
            env_.ui.showLoading();
        }
        const bool closed = co_await env_.closeShift(*param);
        env_.ui.closeLoading();
        if (closed) {
            env_.ui.toastSuccess(s.closeShiftSuccess());
            if (report) env_.print(*report);
            setClosing(emitter, false);
            if (event.onDone) event.onDone();
        } else {
            env_.ui.toastError(s.closeShiftFail());
            setClosing(emitter, false);
        }
    } catch (...) {
        env_.ui.closeLoading();
        setClosing(emitter, false);
        env_.ui.reportError(std::current_exception());
    }
}

QCoro::Task<void> CloseShiftBloc::onPrint(const OnPrintShift&, Emitter<CloseShiftState>& emitter) {
    if (busy_ || !state().shiftInfo) co_return;
    CloseBusyGuard guard(busy_);
    setClosing(emitter, true);
    env_.ui.showLoading();
    try {
        const auto param = co_await buildWithPhotoChoice();
        env_.ui.closeLoading();
        if (param) {
            if (const auto report = getShiftTransferData(*param)) env_.print(*report);
        }
    } catch (...) {
        env_.ui.closeLoading();
        env_.ui.reportError(std::current_exception());
    }
    setClosing(emitter, false);
}
