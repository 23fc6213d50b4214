#include "return_order/return_order_bloc.h"

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "common/utils/local_ids.h"
#include "data/entities/user/user.h"
#include "domain/asset_use_case.h"
#include "domain/order_engine/e_invoice_helper.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/setting_use_case.h"
#include "printing/printing/printing.h"
#include "return_order/order_record_saver.h"
#include "services/save_order_helper.h"

namespace {

// A free coroutine: the saver lives as long as the save, not as long as the page.
QCoro::Task<SaveOrderResult> returnOrderSaveOnline(std::shared_ptr<SaveOrderHelper> saver,
                                                   Order order) {
    if (!saver) throw std::runtime_error("No order processing queue for the return");
    SaveOrderHelper::Options options;
    options.onlineFlg = true;
    co_return co_await saver->saveOrder(std::move(order), OrderProcessingPriority::ui,
                                        OrderSource::ui, options);
}

// On the wire a return names the order it returns from by that order's local id; on the device
// it is an order of its own, so storing it never replaces the paid order or its lines.
OrderRecordSaver::WireMapping returnOrderWireMapping(const QString& sourceLocalId) {
    OrderRecordSaver::WireMapping mapping;
    mapping.toWire = [sourceLocalId](const Order& saved) {
        Order wire = saved.clone();
        wire.localId = sourceLocalId;
        return wire;
    };
    mapping.fromWire = [](Order& copy, const Order& saved) {
        copy.localId = saved.localId;
        std::vector<OrderItem> lines(copy.orderItems.begin(), copy.orderItems.end());
        const std::vector<OrderItem>& sent = saved.orderItems.items();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i].orderId = saved.localId;
            lines[i].orderProductLocalId =
                i < sent.size() ? sent[i].orderProductLocalId
                                : saved.localId + QStringLiteral("-") + QString::number(i);
        }
        copy.orderItems.set(std::move(lines));
    };
    return mapping;
}

QCoro::Task<void> returnOrderPrint(Order order) {
    PrintOrderOptions options;
    options.typePrint = TypePrint::returnOrder;
    co_await Printing::i().print(std::move(order), options);
}

}  // namespace

ReturnOrderEnvironment ReturnOrderEnvironment::standard() {
    ReturnOrderEnvironment env;
    env.mustReturnAll = [] { return PermissionExt::isGranted(Permission::returnAllProductsInOrder); };
    env.shopOptions = []() -> std::optional<ShopOptions> {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        return settings ? settings->getShopOptionsLocalNullable() : std::nullopt;
    };
    env.assets = [] {
        auto assets = ServiceLocator::instance().getOrNull<AssetUseCase>();
        return assets ? assets->getAllAssetsDB() : QList<Asset>{};
    };
    env.spreadDiscountAndSurcharge = [](const Order& order) {
        OrderMoneyContext context;
        if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
            context.shopOptions = settings->getShopOptionsLocal();
        }
        context.numConfig = NumConfig::current();
        context.now = Clock::instance().now();
        return EInvoiceHelper::distributionDiscountAndSurcharge(order, context, true);
    };
    env.newLocalId = [] { return CommonFunc::randomId(); };
    env.newCodePart = [] {
        const auto device = CommonFunc::getLoginDevice();
        return CommonFunc::generateRandomId(device ? device->deviceCode : QString());
    };
    env.cashier = [] {
        Cashier cashier;
        if (const auto user = UserManager::instance().userAs<User>()) {
            cashier.accountId = user->accountId;
            cashier.fullName = user->fullName.value_or(QString());
        }
        return cashier;
    };
    env.shift = [] {
        const ShiftManager& shifts = ShiftManager::instance();
        Shift shift;
        shift.shiftId = shifts.shiftId().value_or(0);
        const auto local = shifts.shiftLocalId();
        shift.shiftLocalId = local ? QString::number(*local) : QString();
        shift.shiftName = shifts.shiftName().value_or(QString());
        return shift;
    };
    env.saveOnline = [](Order order, QString sourceLocalId) {
        return returnOrderSaveOnline(OrderRecordSaver::create(returnOrderWireMapping(sourceLocalId)),
                                     std::move(order));
    };
    env.printReturn = [](Order order) {
        runGuarded(returnOrderPrint(std::move(order)), "ReturnOrder.print");
    };
    env.toastError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}
