#include "einvoice/e_invoice_bloc.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/shop/shop_options_ext.h"
#include "domain/asset_use_case.h"
#include "domain/e_invoice/report_use_case.h"
#include "domain/setting_use_case.h"

EInvoiceEnvironment EInvoiceEnvironment::standard() {
    EInvoiceEnvironment env;
    env.getEInvoiceOrders = [](EInvoiceOrdersQuery query) {
        return ServiceLocator::instance().get<ReportUseCase>()->getEInvoiceOrders(std::move(query));
    };
    env.getEInvoiceSetting = [](std::int64_t shopId) -> QCoro::Task<SettingEInvoiceDto> {
        Json query = Json::object();
        query["shop_id"] = shopId;
        const Json setting = co_await ServiceLocator::instance().get<SettingUseCase>()->getEInvoiceSetting(std::move(query));
        co_return SettingEInvoiceDto::fromJson(setting);
    };
    env.getEInvoiceBalance = [](std::int64_t providerId, std::int64_t shopId) {
        return ServiceLocator::instance().get<SettingUseCase>()->getEInvoiceBalance(providerId, shopId);
    };
    env.getWarningNumbers = [](std::int64_t shopId) -> QCoro::Task<EInvoiceWarningNumbersDto> {
        Json body = Json::object();
        body["selection"] = Json::array();
        body["selection"].push_back("warning_number_einvoice");
        body["shop_id"] = shopId;
        const ShopOptions options =
            co_await ServiceLocator::instance().get<SettingUseCase>()->getShopOptionSelection(std::move(body));
        co_return ShopOptionsExt::eInvoiceWarningNumbersDto(options);
    };
    env.saveWarningNumbers = [](std::int64_t shopId, QString levels) -> QCoro::Task<void> {
        Json changes = Json::object();
        changes["warning_number_einvoice"] = levels.toStdString();
        changes["shop_id"] = shopId;
        co_await ServiceLocator::instance().get<SettingUseCase>()->updateShopOptions(std::move(changes));
    };
    env.publishMultipleEInvoices = [](bool sendEmail, std::int64_t shopId, std::optional<QDateTime> from,
                                      std::optional<QDateTime> to, std::optional<QList<QString>> ids) {
        return ServiceLocator::instance().get<ReportUseCase>()->publishMultipleEInvoices(sendEmail, shopId, from, to,
                                                                                         std::move(ids));
    };
    env.assets = [] {
        auto assets = ServiceLocator::instance().getOrNull<AssetUseCase>();
        return assets ? assets->getAllAssetsDB() : QList<Asset>{};
    };
    env.saleChannels = [] {
        QList<SaleChannel> channels;
        if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
            for (SaleChannel& channel : settings->loadAllSaleChannels()) channels.append(std::move(channel));
        }
        return channels;
    };
    env.today = [] { return QDate::currentDate(); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}
