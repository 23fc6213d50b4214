#include "shifts/shift_detail_bloc.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/input/text_controller.h"
#include "common/services/app_info.h"
#include "common/utils/number_format_utils.h"
#include "data/base_param.h"
#include "data/entities/shop/shop_options_ext.h"
#include "data/staff/staff_repository.h"
#include "domain/setting_use_case.h"
#include "domain/shift_use_case.h"
#include "domain/staff_use_case.h"
#include "printing/model/print_data.h"
#include "printing/printing/printing.h"
#include "shifts/shift_report_print.h"
#include "shifts/shift_report_rules.h"
#include "shift_sources.h"

#include <QCoro/QCoroTask>
#include <QSet>

namespace {

QString detailNumber(std::optional<double> value) {
    if (!value) return {};
    return NumberFormatUtils::format(*value, {.isCurrency = false, .isReduce = false, .showUnit = false});
}

QString detailMoney(std::optional<double> value) {
    if (!value) return {};
    return NumberFormatUtils::format(*value, {.isCurrency = true, .isReduce = false, .showUnit = false});
}

}  // namespace

ShiftDetailEnvironment ShiftDetailEnvironment::standard() {
    auto& locator = ServiceLocator::instance();
    auto shifts = locator.get<ShiftUseCase>();
    auto staff = locator.get<StaffUseCase>();
    auto settings = locator.get<SettingUseCase>();
    ShiftDetailEnvironment env;
    env.staffs = [staff](std::int64_t shopId) -> QCoro::Task<QList<Staff>> {
        const StaffParams params(shopId);
        co_return co_await staff->getAllStaffs(&params);
    };
    env.shopOptions = [settings](std::int64_t shopId) -> QCoro::Task<ShopOptions> {
        const BaseParam param(shopId);
        co_return co_await settings->getShopOptions(param);
    };
    env.saleChannels = [settings](Json query) { return settings->getAllSaleChannel(std::move(query)); };
    env.closeInfo = [shifts](Json map) { return shifts->getInfoCloseShiftLocal(std::move(map)); };
    env.salesBreakdown = [shifts](Json map) {
        return shifts->getReportOrderProductShiftLocal(std::move(map));
    };
    env.stockMovements = [shifts](Json map) {
        return shifts->getInventoryTransactionsByShift(std::move(map));
    };
    env.shiftOrders = [shifts](Json map) { return shifts->getReportOrderShiftLocal(std::move(map)); };
    env.languageCode = [] {
        const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
        return info && info->languageCode ? *info->languageCode : QStringLiteral("en");
    };
    env.print = [](const PrintData& data) { Printing::i().printDirect(data); };
    env.ui = ShiftUi::standard();
    return env;
}

ShiftDetailBloc::ShiftDetailBloc(ShiftDetailEnvironment environment, QObject* parent)
    : Bloc<ShiftDetailState>(ShiftDetailState{}, parent), env_(std::move(environment)) {
    on<ShiftDetailPageInitiated>(&ShiftDetailBloc::onInitPage);
    on<OpenShiftDetailPage>(&ShiftDetailBloc::onOpenShiftDetailPage);
    on<OnChangePartnerType>([this](const OnChangePartnerType& event, Emitter<ShiftDetailState>& emitter) {
        ShiftDetailState next = state();
        for (AssetInfoDto& fund : next.listAssetInfo) {
            if (fund.walletId != event.fundId) continue;
            if (fund.partnerType == event.partnerType) return;
            fund.partnerType = event.partnerType;
            emitter(std::move(next));
            return;
        }
    });
}

std::pair<double, double> ShiftDetailBloc::getTotalMoney(const QList<AssetInfoDto>& funds) {
    double income = 0, expenses = 0;
    for (const AssetInfoDto& fund : funds) {
        if (!fund.isSafeBox) continue;
        income += fund.incomeAmount.value_or(0);
        expenses += fund.expenseAmount.value_or(0);
    }
    return {income, expenses};
}

QCoro::Task<void> ShiftDetailBloc::onInitPage(const ShiftDetailPageInitiated& event,
                                             Emitter<ShiftDetailState>& emitter) {
    const ShiftDetailPageArgs args = event.args;
    env_.ui.showLoading();
    try {
        Staff fallback;
        fallback.staffId = args.shift.afterTransferAccountId;
        fallback.fullName = args.shift.afterTransferAccountName;
        QList<Staff> staffs = co_await env_.staffs(args.branch.shopId);
        std::optional<Staff> current;
        RecentlyShift shift = args.shift;
        if (args.isClosed) {
            for (const Staff& staff : staffs) {
                if (staff.staffId && staff.staffId == args.shift.afterTransferAccountId) {
                    current = staff;
                    break;
                }
            }
            if (!current) {
                staffs.push_back(fallback);
                current = fallback;
            }
        } else {
            shift = co_await handleOpenShiftDetail(args.branch, args.shift);
            current = staffs.isEmpty() ? fallback : staffs.first();
        }
        const auto [income, expenses] = getTotalMoney(shift.listAssetInfo);
        shift.otherIncome = income;
        shift.otherExpenses = expenses;

        const ShiftInfoOrderDto& snapshot = shift.shiftInfoOrderDto;
        for (const AssetInfoDto& fund : shift.listAssetInfo) {
            if (!fund.isVerify) continue;
            const std::int64_t id = fund.walletId.value_or(0);
            fields_.reset(ShiftFormFields::fundKey("actual_ending_balance", id),
                          detailMoney(fund.actualEndingBalance));
            fields_.reset(ShiftFormFields::fundKey("actutal_ending_orders_count", id),
                          fund.actualEndingNumberOfOrder
                              ? detailNumber(double(*fund.actualEndingNumberOfOrder))
                              : QString());
            fields_.reset(ShiftFormFields::fundKey("note", id), fund.note.value_or(QString()));
        }
        if (snapshot.shiftCompareProductFlag == 1) {
            fields_.reset(QStringLiteral("actutal_best_sellers_count"),
                          detailNumber(shift.actualOrderProductCount));
            fields_.reset(QStringLiteral("order_product_note"), snapshot.noteOrderProduct);
        }
        for (const ShiftInventoryDto& line : shift.shiftInventoryDto) {
            // Counted stock is shown in full: a shortened number would misstate the count.
            if (line.productId && line.actualStock) {
                fields_.reset(QString::number(*line.productId),
                              NumberFormatUtils::format(*line.actualStock, {.isCurrency = false,
                                                                             .isReduce = false,
                                                                             .showUnit = false}));
            }
        }
        fields_.reset(QStringLiteral("note_cash_box"), snapshot.noteCashbox);
        fields_.reset(QStringLiteral("actual_ending_balance"), detailMoney(shift.infactAmount));

        ShiftDetailState next = state();
        next.recentlyShift = shift;
        next.listAssetInfo = shift.listAssetInfo;
        next.staffs = staffs;
        next.currentStaff = current;
        next.selectedBranch = args.branch;
        emitter(std::move(next));
    } catch (...) {
        env_.ui.reportError(std::current_exception());
    }
    env_.ui.closeLoading();
}

QCoro::Task<RecentlyShift> ShiftDetailBloc::handleOpenShiftDetail(ShopBranch branch, RecentlyShift shift) {
    const std::int64_t shopId = branch.shopId;
    const Json localId = shift.shiftLocalId ? Json(*shift.shiftLocalId) : Json();
    const ShopOptions options = co_await env_.shopOptions(shopId);
    const Json flags = ShopOptionsExt::shiftShowOptionsFlagDto(options);
    const bool byUnit = ShiftReportRules::showFlagOn(flags, "by_unit");
    const bool byProduct = ShiftReportRules::showFlagOn(flags, "by_product");
    const bool byGroup = ShiftReportRules::showFlagOn(flags, "by_product_group");
    const QString productIds = ShiftUseCase::joinProductIds(ShopOptionsExt::inventorySetupDto(options));
    const QList<FundsDto> safe = ShopOptionsExt::fundsSetupDto(options);
    const QList<FundsDto> verify = ShopOptionsExt::shiftVerifyAssetsDto(options);

    // Every call starts before the first is awaited; a failure of any fails the load.
    auto channelsTask = env_.saleChannels(
        Json{{"shop_id", shopId}, {"with_default_asset", "1"}, {"locale", env_.languageCode().toStdString()}});
    auto infoTask = env_.closeInfo(Json{{"shop_id", shopId}, {"shift_local_id", localId}});
    std::vector<std::pair<int, QCoro::Task<QList<ShiftOrderProductDto>>>> breakdowns;
    const std::pair<bool, const char*> metrics[] = {
        {byUnit, "units"}, {byProduct, "product"}, {byGroup, "product_categories"}};
    for (int i = 0; i < 3; ++i) {
        if (!metrics[i].first) continue;
        breakdowns.emplace_back(i, env_.salesBreakdown(Json{{"shop_id", shopId},
                                                            {"shift_local_id", localId},
                                                            {"target_metric", metrics[i].second},
                                                            {"with_debt", 1}}));
    }
    std::optional<QCoro::Task<QList<ShiftInventoryDto>>> stockTask;
    if (options.shiftShowInventoryFlag == 1 && !productIds.isEmpty()) {
        const auto opened = ShiftReportRules::parseShiftTime(shift.openLocalRegdate);
        stockTask.emplace(env_.stockMovements(Json{
            {"shop_id", shopId},
            {"shift_local_id", localId},
            {"search", ""},
            {"date_from", opened ? Json(opened->toString(QStringLiteral("yyyy-MM-dd")).toStdString()) : Json()},
            {"date_to", Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
            {"facility_id", 0},
            {"page", 1},
            {"limit", 1000},
            {"product_ids", productIds.toStdString()}}));
    }
    std::exception_ptr failure;
    std::vector<SaleChannel> channels;
    ShiftInfoDto info;
    QList<ShiftOrderProductDto> lists[3];
    QList<ShiftInventoryDto> movements;
    co_await ShiftSources::awaitInto(channelsTask, channels, failure);
    co_await ShiftSources::awaitInto(infoTask, info, failure);
    for (auto& [index, task] : breakdowns) co_await ShiftSources::awaitInto(task, lists[index], failure);
    if (stockTask) co_await ShiftSources::awaitInto(*stockTask, movements, failure);
    if (failure) std::rethrow_exception(failure);

    const QSet<std::int64_t> safeIds = ShiftReportRules::fundIds(safe);
    const QSet<std::int64_t> verifyIds = ShiftReportRules::fundIds(verify);
    double safeSales = 0, safeBalance = 0;
    QList<AssetInfoDto> funds = info.listAssetInfo;
    for (AssetInfoDto& fund : funds) {
        const std::int64_t id = fund.walletId.value_or(0);
        const bool inSafe = fund.walletId && safeIds.contains(id);
        fund.isSafeBox = inSafe;
        fund.isVerify = !inSafe && fund.walletId && verifyIds.contains(id);
        if (inSafe) {
            safeSales += fund.saleAmount.value_or(0);
            safeBalance += fund.saleAmount.value_or(0) + fund.incomeAmount.value_or(0) -
                           fund.expenseAmount.value_or(0);
        }
        std::optional<bool> afterDiscount;
        for (const SaleChannel& channel : channels) {
            if (fund.walletId && channel.assetId == fund.walletId) {
                afterDiscount = channel.revenueAfterDiscountDisplayFlag.value_or(false);
                break;
            }
        }
        fund.partnerType = ShiftReportRules::partnerTypeOf(afterDiscount);
    }
    QList<ShiftInventoryDto> stockLines = info.inventoryDetails;
    if (!movements.isEmpty()) {
        stockLines = ShiftReportRules::stockLinesWithMovements(info.inventoryDetails, movements,
                                                               options.inventoryMethod);
    }

    RecentlyShift::Changes changes;
    changes.saleOrderNum = info.saleOrderNum;
    changes.saleServedNum = info.saleServedNum;
    changes.saleServeNum = info.saleServeNum;
    changes.saleCancelNum = info.saleCancelNum;
    changes.saleDebtNum = info.saleDebtNum;
    changes.saleDiscountNum = info.saleDiscountNum;
    changes.saleSurchargeNum = info.saleSurchargeNum;
    changes.saleOrderGrandTotal = info.saleOrderGrandTotal;
    changes.saleServedGrandTotal = info.saleServedGrandTotal;
    changes.saleServeGrandTotal = info.saleServeGrandTotal;
    changes.saleCancelGrandTotal = info.saleCancelGrandTotal;
    changes.saleDebtGrandTotal = info.saleDebtGrandTotal;
    changes.saleDiscountGrandTotal = info.saleDiscountGrandTotal;
    changes.saleSurchargeGrandTotal = info.saleSurchargeGrandTotal;
    changes.customersNumber = info.customersNumber;
    changes.note = info.note;
    changes.shiftId = info.shiftId;
    changes.shiftLocalId = info.shiftLocalId;
    changes.assetId = info.assetId;
    changes.shiftName = info.shiftNameLocal;
    changes.shiftNameLocal = info.shiftNameLocal;
    changes.preAmount = info.preAmount;
    changes.saleAmount = safeSales;
    changes.afterAmount = info.preAmount + safeBalance;
    changes.otherIncome = info.otherIncome;
    changes.otherExpenses = info.otherExpenses;
    changes.orderProductCount = info.productAmount;
    changes.listAssetInfo = funds;
    changes.shiftInventoryDto = stockLines;
    RecentlyShift result = shift.copyWith(changes);
    result.id = shift.id;
    ShiftInfoOrderDto::Changes snapshot;
    snapshot.byUnit = lists[0];
    snapshot.byProduct = lists[1];
    snapshot.byProductGroup = lists[2];
    snapshot.shiftCompareProductFlag = options.shiftCompareProductFlag;
    snapshot.fundsSetup = safe;
    snapshot.inventoryMethod = options.inventoryMethod;
    snapshot.shiftShowInventoryFlag = options.shiftShowInventoryFlag;
    result.shiftInfoOrderDto = shift.shiftInfoOrderDto.copyWith(snapshot);
    co_return result;
}

QCoro::Task<void> ShiftDetailBloc::onOpenShiftDetailPage(const OpenShiftDetailPage& event,
                                                        Emitter<ShiftDetailState>&) {
    Json query = Json::object();
    query["shop_id"] = state().selectedBranch ? state().selectedBranch->shopId : 0;
    query["shift_local_id"] = state().recentlyShift && state().recentlyShift->shiftLocalId
                                  ? Json(*state().recentlyShift->shiftLocalId)
                                  : Json("");
    query["type"] = event.orderType;
    return ShiftOrdersLink::openFigure(env_.shiftOrders, std::move(query), env_.ui, event.onOrders);
}

std::optional<PrintData> ShiftDetailBloc::reportData() const {
    if (!state().recentlyShift) return std::nullopt;
    return ShiftReportPrint::build(*state().recentlyShift, Clock::instance().now());
}

void ShiftDetailBloc::printShift() {
    if (const auto data = reportData()) env_.print(*data);
}
