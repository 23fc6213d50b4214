#include "shifts/open_shift_bloc.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/input/text_controller.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/entities/fund/asset.h"
#include "data/entities/shop/shop_options_ext.h"
#include "data/entities/user/user.h"
#include "data/shift/shift_params.h"
#include "domain/asset_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/shift_use_case.h"
#include "domain/staff_use_case.h"
#include "resources/s.h"
#include "shifts/shift_funds_setup.h"
#include "shift_sources.h"
#include "shifts/working_shift_choice.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QStringList>

namespace {

const QString kOpenShiftName = QStringLiteral("shift_name");
const QString kOpenShiftNote = QStringLiteral("note");
const QString kOpeningBalance = QStringLiteral("opening_balance");
const QString kUnpaidOrders = QStringLiteral("unpaid_orders_count");
const QString kBestSellers = QStringLiteral("best_sellers_count");

QString openFundKey(const char* prefix, const FundsDto& fund) {
    return ShiftFormFields::fundKey(prefix, fund.id.value_or(0));
}

const AssetInfoDto* openPreviousFund(const std::optional<RecentlyShift>& previous,
                                     const QString& fundId) {
    if (!previous) return nullptr;
    for (const AssetInfoDto& entry : previous->listAssetInfo) {
        if (entry.walletId && QString::number(*entry.walletId) == fundId) return &entry;
    }
    return nullptr;
}

}  // namespace

OpenShiftEnvironment OpenShiftEnvironment::standard() {
    auto& locator = ServiceLocator::instance();
    auto settings = locator.get<SettingUseCase>();
    auto shifts = locator.get<ShiftUseCase>();
    auto staff = locator.get<StaffUseCase>();
    auto assets = locator.get<AssetUseCase>();
    OpenShiftEnvironment env;
    env.shopOptions = [settings] { return settings->getShopOptionsLocal(); };
    env.updateShopOptions = [settings](Json changes) {
        return settings->updateShopOptions(std::move(changes));
    };
    env.cashFunds = [assets] { return ShiftSources::cashFunds(*assets); };
    env.staffs = [staff] { return staff->loadAllStaff(); };
    env.workingHours = [shifts] { return shifts->loadAllShiftWorkingHours(); };
    env.recentShifts = [shifts](Json filter) {
        return shifts->getAllRecentlyShift(std::move(filter));
    };
    env.inventoryByProducts = [shifts](Json map) {
        return shifts->getInventoryByProductIdsShiftLocal(std::move(map));
    };
    env.openShift = [shifts](const OpenShiftParam& param) { return shifts->openShift(param); };
    env.deviceCode = &ShiftSources::deviceCode;
    env.ui = ShiftUi::standard();
    return env;
}

OpenShiftBloc::OpenShiftBloc(OpenShiftEnvironment environment, QObject* parent)
    : Bloc<OpenShiftState>(OpenShiftState{}, parent), env_(std::move(environment)) {
    fields_.controller(kOpenShiftName);
    fields_.controller(kOpenShiftNote);
    on<OpenShiftPageInitiated>(&OpenShiftBloc::onInit);
    on<OnChangeShiftWorkingHours>(
        [this](const OnChangeShiftWorkingHours& event, Emitter<OpenShiftState>& emitter) {
            fields_.setText(kOpenShiftName, event.shiftWorkingHours.shiftName.value_or(QString()));
            OpenShiftState next = state().next();
            next.currentShift = event.shiftWorkingHours;
            next.rebuildHeader = true;
            emitter(std::move(next));
        });
    on<OnChangeStaff>([this](const OnChangeStaff& event, Emitter<OpenShiftState>& emitter) {
        OpenShiftState next = state().next();
        next.currentStaff = event.staff;
        emitter(std::move(next));
    });
    on<OnChangeCheckboxCashInSafe>(
        [this](const OnChangeCheckboxCashInSafe& event, Emitter<OpenShiftState>& emitter) {
            OpenShiftState next = state().next();
            next.checkboxData[QStringLiteral("c_cash_in_safe")] = event.value;
            fillCashInSafe(event.value);
            next.rebuildCashInSafe = true;
            emitter(std::move(next));
        });
    on<OnChangeCheckboxFundsVerification>(
        [this](const OnChangeCheckboxFundsVerification& event, Emitter<OpenShiftState>& emitter) {
            OpenShiftState next = state().next();
            next.checkboxData[event.fundId] = event.value;
            fillFund(event.fundId, event.value);
            next.rebuildFundsVerification = true;
            emitter(std::move(next));
        });
    on<OnChangeCheckboxBestSellersCount>(
        [this](const OnChangeCheckboxBestSellersCount& event, Emitter<OpenShiftState>& emitter) {
            OpenShiftState next = state().next();
            next.checkboxData[QStringLiteral("c_best_sellers_count")] = event.value;
            if (event.value) {
                const auto& previous = state().recentlyShift;
                updateFieldsByKey(kBestSellers,
                                  previous ? previous->orderProductCount.value_or(0) : 0, false);
            }
            next.rebuildBestSellersCount = true;
            emitter(std::move(next));
        });
    on<OnChangeCheckboxOpeningInventoryCount>(
        [this](const OnChangeCheckboxOpeningInventoryCount& event,
               Emitter<OpenShiftState>& emitter) {
            OpenShiftState next = state().next();
            next.checkboxData[QStringLiteral("c_opening_inventory_count")] = event.value;
            if (event.value) {
                for (const ShiftInventoryDto& line : state().shiftInventory) {
                    if (!line.productId) continue;
                    updateFieldsByKey(QString::number(*line.productId),
                                      line.prestock.value_or(0), false);
                }
            }
            next.rebuildOpeningInventoryCount = true;
            emitter(std::move(next));
        });
    on<OnOpenShift>(&OpenShiftBloc::onOpen, BlocConcurrency::droppable());
}

void OpenShiftBloc::updateFieldsByKey(const QString& key, double value, bool isCurrency) {
    fields_.setNumber(key, value, isCurrency);
}

void OpenShiftBloc::fillCashInSafe(bool ticked) {
    const auto& previous = state().recentlyShift;
    const double balance = ticked && previous ? previous->infactAmount.value_or(0) : 0;
    const double unpaid = ticked && previous ? double(previous->saleServeNum.value_or(0)) : 0;
    updateFieldsByKey(kOpeningBalance, balance);
    updateFieldsByKey(kUnpaidOrders, unpaid, false);
}

void OpenShiftBloc::fillFund(const QString& fundId, bool ticked) {
    const AssetInfoDto* entry = openPreviousFund(state().recentlyShift, fundId);
    if (!entry) return;
    const QString orders = QStringLiteral("paid_orders_count_") + fundId;
    const QString balance = QStringLiteral("opening_balance_") + fundId;
    updateFieldsByKey(orders, ticked ? double(entry->endingNumberOfOrder.value_or(0)) : 0, false);
    updateFieldsByKey(balance, ticked ? entry->endingBalance.value_or(0) : 0);
}

QCoro::Task<void> OpenShiftBloc::onInit(const OpenShiftPageInitiated& event,
                                        Emitter<OpenShiftState>& emitter) {
    const S s = S::current();
    try {
        if (event.showLoading) {
            OpenShiftState loading = state().next();
            loading.screenState = ScreenState::loading;
            loading.msg.clear();
            emitter(std::move(loading));
        }
        const ShopOptions options = env_.shopOptions();
        const QList<ShiftInventoryDto> setup = ShopOptionsExt::inventorySetupDto(options);
        QStringList productIds;
        for (const ShiftInventoryDto& line : setup) {
            if (line.productId) productIds.push_back(QString::number(*line.productId));
        }
        const QList<FundsDto> fundsVerification = ShopOptionsExt::shiftVerifyAssetsDto(options);
        QMap<QString, bool> checkboxData = state().checkboxData;

        const auto fundsInSafe = co_await ShiftFundsSetup::ensure(
            ShopOptionsExt::fundsSetupDto(options), env_.cashFunds, env_.updateShopOptions,
            env_.ui);
        if (!fundsInSafe) {
            OpenShiftState failure = state().next();
            failure.screenState = ScreenState::failure;
            failure.msg = s.cashFundNotSet();
            emitter(std::move(failure));
            co_return;
        }
        if (!fundsVerification.isEmpty()) {
            OpenShiftState early = state().next();
            early.fundsVerification = fundsVerification;
            emitter(std::move(early));
        }

        QList<Staff> staffs = env_.staffs();
        const QList<ShiftWorkingHours> workingHours = env_.workingHours();
        if (workingHours.isEmpty()) {
            OpenShiftState failure = state().next();
            failure.screenState = ScreenState::failure;
            failure.msg = s.shiftNotSet();
            emitter(std::move(failure));
            co_return;
        }
        const auto currentShift = WorkingShiftChoice::choose(workingHours, Clock::instance().now());
        fields_.setText(kOpenShiftName,
                        currentShift ? currentShift->shiftName.value_or(QString()) : QString());

        const std::optional<Staff> opener = ShiftSources::signedInStaff(staffs);

        // Both requests start before either is awaited; every started one is awaited so that
        // none outlives this handler, and the first failure is the one reported.
        Json recentFilter = {{"limit", 20},
                             {"page", 1},
                             {"custom_pagination", 1},
                             {"is_closed", true},
                             {"order_by_key", "close_local_regdate"},
                             {"order_by_direction", "desc"}};
        auto recentTask = env_.recentShifts(std::move(recentFilter));
        std::optional<QCoro::Task<QList<ShiftInventoryDto>>> stockTask;
        if (!productIds.isEmpty()) {
            stockTask.emplace(env_.inventoryByProducts(
                Json{{"shift_local_id", nullptr},
                     {"type", 0},
                     {"with_debt", 1},
                     {"product_ids", productIds.join(QLatin1Char(',')).toStdString()}}));
        }
        std::exception_ptr failure;
        std::optional<RecentlyShift> previous;
        QList<ShiftInventoryDto> stock;
        RecentlyShiftDto page;
        co_await ShiftSources::awaitInto(recentTask, page, failure);
        if (!page.listItems.isEmpty()) previous = page.listItems.front();
        if (stockTask) co_await ShiftSources::awaitInto(*stockTask, stock, failure);
        if (failure) std::rethrow_exception(failure);

        QList<ShiftInventoryDto> shiftInventory;
        if (previous) {
            OpenShiftState withPrevious = state().next();
            withPrevious.recentlyShift = previous;
            // The fills below read the previous shift from the state.
            emitter(std::move(withPrevious));
            updateFieldsByKey(kOpeningBalance, previous->infactAmount.value_or(0));
            updateFieldsByKey(kUnpaidOrders, double(previous->saleServeNum.value_or(0)), false);
            for (const FundsDto& fund : fundsVerification) {
                const QString id = QString::number(fund.id.value_or(0));
                checkboxData[id] = true;
                fillFund(id, true);
            }
            for (const ShiftInventoryDto& line : setup) {
                auto found = std::find_if(stock.begin(), stock.end(), [&](const auto& answer) {
                    return answer.productId == line.productId;
                });
                if (!line.productId || found == stock.end()) continue;
                ShiftInventoryDto merged = line;
                merged.prestock = found->prestock ? found->prestock : line.prestock;
                shiftInventory.push_back(merged);
            }
        }

        OpenShiftState success = state().next();
        success.screenState = ScreenState::success;
        success.msg.clear();
        success.isInit = false;
        success.rebuildHeader = success.rebuildCashInSafe = success.rebuildFundsVerification =
            success.rebuildBestSellersCount = success.rebuildOpeningInventoryCount = true;
        success.fundsInSafe = *fundsInSafe;
        success.fundsVerification = fundsVerification;
        success.shiftInventory = shiftInventory;
        success.staffs = staffs;
        success.currentStaff = opener;
        success.currentShift = currentShift;
        success.recentlyShift = previous;
        success.shiftWorkingHours = workingHours;
        success.checkboxData = checkboxData;
        success.shopOptions = options;
        emitter(std::move(success));
    } catch (...) {
        const auto error = std::current_exception();
        OpenShiftState failure = state().next();
        failure.screenState = ScreenState::failure;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            failure.msg = QString::fromUtf8(e.what());
        } catch (...) {
            failure.msg = s.errorHasOccurred();
        }
        emitter(std::move(failure));
        env_.ui.reportError(error);
    }
}

bool OpenShiftBloc::validate() const {
    return !fields_.text(kOpenShiftName).trimmed().isEmpty();
}

QString OpenShiftBloc::localIsoText(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

OpenShiftParam OpenShiftBloc::buildParam(const QDateTime& now) const {
    const OpenShiftState& current = state();
    OpenShiftParam param;
    param.openLocalRegdate = localIsoText(now);
    param.shiftLocalId = now.toMSecsSinceEpoch();
    param.preAmount = fields_.number(kOpeningBalance).value_or(0);
    param.preInOrderNum = fields_.integer(kUnpaidOrders).value_or(0);
    param.preTransferAccountName =
        current.currentStaff ? current.currentStaff->fullName.value_or(QString()) : QString();
    param.preTransferAccountId = current.currentStaff ? current.currentStaff->staffId.value_or(0) : 0;
    param.assetId = current.fundsInSafe.isEmpty() ? 0 : current.fundsInSafe.front().id.value_or(0);
    if (current.currentShift) param.shiftId = current.currentShift->shiftId;
    param.shiftNameLocal = fields_.text(kOpenShiftName);
    Json stock = Json::array();
    for (const ShiftInventoryDto& line : current.shiftInventory) {
        const QString key = line.productId ? QString::number(*line.productId) : QString();
        stock.push_back(Json{
            {"product_id", line.productId ? Json(*line.productId) : Json()},
            {"prestock", fields_.number(key).value_or(0)},
            {"product_name", line.productName ? Json(line.productName->toStdString()) : Json()},
            {"unit_id", line.inventoryUnitId ? Json(*line.inventoryUnitId) : Json()}});
    }
    param.inventoryDetails = QString::fromStdString(stock.dump());
    param.openDeviceCode = env_.deviceCode ? env_.deviceCode().value_or(QString()) : QString();
    QList<AssetInfoDto> wallets;
    for (const FundsDto& fund : current.fundsVerification) {
        AssetInfoDto wallet;
        wallet.walletId = fund.id;
        wallet.walletName = fund.name;
        wallet.beginingBalance = fields_.number(openFundKey("opening_balance", fund)).value_or(0);
        wallet.beginingNumberOfOrder =
            fields_.integer(openFundKey("paid_orders_count", fund)).value_or(0);
        wallets.push_back(wallet);
    }
    Json walletList = Json::array();
    for (const AssetInfoDto& wallet : wallets) walletList.push_back(wallet.toJson());
    param.otherWallets = QString::fromStdString(walletList.dump());
    const bool compare = current.shopOptions && current.shopOptions->shiftCompareProductFlag == 1;
    param.orderProductCount = compare ? fields_.number(kBestSellers).value_or(0) : 0;
    param.note = fields_.text(kOpenShiftNote);
    return param;
}

QCoro::Task<void> OpenShiftBloc::onOpen(const OnOpenShift& event, Emitter<OpenShiftState>&) {
    if (!validate()) co_return;
    const S s = S::current();
    env_.ui.showLoading();
    try {
        const OpenShiftParam param = buildParam(Clock::instance().now());
        const bool opened = co_await env_.openShift(param);
        env_.ui.closeLoading();
        if (opened) {
            env_.ui.toastSuccess(s.openShiftSuccess());
            if (event.onDone) event.onDone();
        } else {
            env_.ui.toastError(s.openShiftFail());
        }
    } catch (...) {
        env_.ui.closeLoading();
        env_.ui.reportError(std::current_exception());
    }
}
