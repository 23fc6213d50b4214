#include "shifts/close_shift_bloc.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/enums/permission.h"
#include "common/services/app_info.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/shift/shift_params.h"
#include "domain/asset_use_case.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/shift_use_case.h"
#include "domain/staff_use_case.h"
#include "domain/system_use_case.h"
#include "printing/image/print_image_renderer.h"
#include "printing/image/print_widget_builder.h"
#include "printing/model/print_data.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "shifts/shift_photo_encoder.h"
#include "shift_sources.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStandardPaths>

namespace {

QCoro::Task<QStringList> closeUploadPhotos(std::shared_ptr<SystemUseCase> system,
                                           QStringList paths) {
    const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                            .filePath(QStringLiteral("shift_photos"));
    QStringList addresses;
    for (const QString& path : paths) {
        const QString clean = ShiftPhotoEncoder::reencodeToFile(path, dir);
        if (clean.isEmpty()) {
            throw ShiftPhotoUploadError(
                (S::current().errorHasOccurred() + QStringLiteral(": ") + path).toStdString());
        }
        QString address;
        std::exception_ptr failure;
        try {
            address = co_await system->uploadFileToS3(clean);
        } catch (...) {
            failure = std::current_exception();
        }
        QFile::remove(clean);
        if (failure) std::rethrow_exception(failure);
        addresses.push_back(address);
    }
    co_return addresses;
}

QCoro::Task<ShiftPhotoChoice> closeAskPhotoFailure(QString message) {
    const S s = S::current();
    ViewUtils::ConfirmDialogArgs args;
    args.title = s.errorHasOccurred();
    args.message = message;
    args.noText = s.continueAnyway();
    args.yesText = s.tryAgain();
    const auto answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
    if (!answer) co_return ShiftPhotoChoice::stop;
    co_return *answer ? ShiftPhotoChoice::retry : ShiftPhotoChoice::continueWithout;
}

QCoro::Task<bool> closePreview(PrintData data) {
    const S s = S::current();
    auto root = PrintWidgetBuilder::build(data, nullptr, false);
    auto* scroll = new QScrollArea;
    auto* label = new QLabel;
    if (root) {
        label->setPixmap(QPixmap::fromImage(
            PrintImageRenderer::render(*root, PrintCanvas::forReceipt(1))));
    }
    scroll->setWidget(label);
    scroll->setMinimumSize(360, 480);
    ViewUtils::ConfirmDialogArgs args;
    args.title = s.preview();
    args.child = scroll;
    args.yesText = s.printShiftBill();
    const auto answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
    co_return answer.value_or(false);
}

}  // namespace

CloseShiftEnvironment CloseShiftEnvironment::standard() {
    auto& locator = ServiceLocator::instance();
    auto settings = locator.get<SettingUseCase>();
    auto shifts = locator.get<ShiftUseCase>();
    auto staff = locator.get<StaffUseCase>();
    auto assets = locator.get<AssetUseCase>();
    auto orders = locator.get<OrderUseCase>();
    auto system = locator.get<SystemUseCase>();
    CloseShiftEnvironment env;
    env.shopOptions = [settings] { return settings->getShopOptionsLocal(); };
    env.updateShopOptions = [settings](Json changes) {
        return settings->updateShopOptions(std::move(changes));
    };
    env.cashFunds = [assets] { return ShiftSources::cashFunds(*assets); };
    env.staffs = [staff] { return staff->loadAllStaff(); };
    env.revenueAfterDiscount = [settings](std::int64_t walletId) -> std::optional<bool> {
        for (const SaleChannel& channel : settings->loadAllSaleChannels()) {
            if (channel.assetId == walletId) {
                return channel.revenueAfterDiscountDisplayFlag.value_or(false);
            }
        }
        return std::nullopt;
    };
    env.denominations = [settings](const QString& unit) {
        const auto currency = settings->loadCurrencyUnitByUnit(unit);
        return currency ? currency->denominations() : QList<double>{};
    };
    env.closeInfo = [shifts](Json map) { return shifts->getInfoCloseShiftLocal(std::move(map)); };
    env.shiftOrders = [shifts](Json map) { return shifts->getReportOrderShiftLocal(std::move(map)); };
    env.orderStatuses = [orders] {
        QList<OrderStatus> out;
        for (const OrderStatus& status : orders->loadAllOrderStatuses()) out.push_back(status);
        return out;
    };
    env.orderLink = ShiftOrdersLink::Sources::standard();
    env.salesBreakdown = [shifts](Json map) {
        return shifts->getReportOrderProductShiftLocal(std::move(map));
    };
    env.stockMovements = [shifts](Json map) {
        return shifts->getInventoryTransactionsByShift(std::move(map));
    };
    env.closeShift = [shifts](const CloseShiftParam& param) { return shifts->closeShift(param); };
    env.uploadPhotos = [system](QStringList paths) {
        return closeUploadPhotos(system, std::move(paths));
    };
    env.askPhotoFailure = [](QString message) { return closeAskPhotoFailure(std::move(message)); };
    env.preview = [](const PrintData& data) { return closePreview(data); };
    env.print = [](const PrintData& data) { Printing::i().printDirect(data); };
    env.currentShiftLocalId = [] { return ShiftManager::instance().shiftLocalId(); };
    env.currentShiftOpened = [] { return ShiftManager::instance().openLocalRegdate(); };
    env.unsyncedOrders = [orders] { return int(orders->loadOrdesrBySynFlagsAndShiftLocalId().size()); };
    env.mayCloseOtherShift = [] { return UserManager::instance().has(Permission::cashManagement); };
    env.deviceId = [] {
        const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
        return info ? info->deviceId.value_or(QString()) : QString();
    };
    env.deviceCode = &ShiftSources::deviceCode;
    env.mayOpenCashDrawer = [] { return UserManager::instance().has(Permission::quickOpenCashDrawer); };
    env.openCashDrawer = [] { Printing::i().openCashDrawer(CashDrawerReason::manual); };
    env.ui = ShiftUi::standard();
    return env;
}
