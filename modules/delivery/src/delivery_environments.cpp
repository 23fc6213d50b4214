// The carrier selection, the partner screens and the delivery detail bound to the cloud service,
// the store and the application's dialogs.

#include <QCoro/QCoroTask>
#include <QDesktopServices>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/session/user_manager.h"
#include "data/app_database.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/agency_setting.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/user/user.h"
#include "data/request_payload_extensions.h"
#include "delivery/delivery_detail_bloc.h"
#include "delivery/delivery_partner_blocs.h"
#include "delivery/delivery_unit_bloc.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/shop_branch_use_case.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"
#include "printing/printing/printing.h"
#include "resources/s.h"
#include "sales_core/order_reflex/order_reflex_service.h"

namespace delivery_environments_detail {

const QString kEstimatePath = QStringLiteral("/api/shipping/estimate-fee");
const QString kServicesPath = QStringLiteral("/api/v2/delivery/services");
const QString kIntegrationsPath = QStringLiteral("/api/integrations");
// The server's category of delivery partners among its integrations.
constexpr std::int64_t kDeliveryCategory = 2;

QCoro::Task<ApiResponse> call(QString path, RequestType method, Json body, Json query) {
    InvokeArgs args;
    if (!body.is_null()) args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    if (!query.is_null()) args.queryParameters = RequestPayloadExtensions::withGeneralParams(query);
    co_return co_await RestApiClient::instance().invoke(std::move(path), method, std::move(args));
}

QCoro::Task<QList<DeliveryDto>> listDelivery(Json body) {
    const ApiResponse response = co_await call(kEstimatePath, RequestType::post, std::move(body), Json());
    QList<DeliveryDto> out;
    if (response.data.is_array())
        for (const Json& partner : response.data) out << DeliveryDto::fromJson(partner);
    co_return out;
}

QCoro::Task<QList<IntegrationDto>> listIntegrations() {
    Json query{{"category_id", kDeliveryCategory}};
    const ApiResponse response = co_await call(kIntegrationsPath, RequestType::get, Json(), std::move(query));
    QList<IntegrationDto> out;
    if (response.data.is_array())
        for (const Json& partner : response.data) out << IntegrationDto::fromJson(partner);
    co_return out;
}

QCoro::Task<std::int64_t> unlinkPartner(std::int64_t id, std::int64_t shopId) {
    Json body{{"external_app_identify_id", id}, {"shop_id", shopId}};
    const QString path = kIntegrationsPath + QStringLiteral("/unregister");
    const ApiResponse response = co_await call(path, RequestType::post, std::move(body), Json());
    co_return response.errorCode;
}

QCoro::Task<ServiceDeliveryDto> partnerServices(QString address, std::int64_t id, QString shopId) {
    Json query{{"address", address.toStdString()}, {"external_app_identify_id", id}, {"shop_id", shopId.toStdString()}};
    const ApiResponse response = co_await call(kServicesPath, RequestType::get, Json(), std::move(query));
    co_return ServiceDeliveryDto::fromJson(response.data);
}

QCoro::Task<IntegrationDto> linkPartner(std::int64_t id, Json options, QString partnerShopId, std::int64_t shopId) {
    Json body{{"external_app_identify_id", id},
              {"options", std::move(options)},
              {"partner_shop_id", partnerShopId.toStdString()},
              {"shop_id", shopId}};
    const QString path = kIntegrationsPath + QStringLiteral("/register");
    const ApiResponse response = co_await call(path, RequestType::post, std::move(body), Json());
    co_return IntegrationDto::fromJson(response.data);
}

QCoro::Task<std::int64_t> updatePartner(std::int64_t id, Json options, std::int64_t shopId) {
    Json body{{"options", std::move(options)}, {"shop_id", shopId}};
    const QString path = kIntegrationsPath + QLatin1Char('/') + QString::number(id);
    const ApiResponse response = co_await call(path, RequestType::patch, std::move(body), Json());
    co_return response.errorCode;
}

QCoro::Task<bool> confirmUnlink(QString name) {
    ViewUtils::ConfirmDialogArgs args;
    args.title = S::current().removeLinking();
    args.message = name;
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
    co_return answer.value_or(false);
}

}  // namespace delivery_environments_detail

namespace {

QString deliveryEnvAddressPart(const std::optional<QString>& text) {
    return text.value_or(QString());
}

}  // namespace

DeliveryUnitEnvironment DeliveryUnitEnvironment::standard() {
    DeliveryUnitEnvironment env;
    auto branches = ServiceLocator::instance().getOrNull<ShopBranchUseCase>();
    if (branches) {
        env.loadSenderAddress = [branches]() -> QCoro::Task<DeliverySenderAddress> {
            GetAgencyParam param;
            param.shopId = CommonFunc::getShopId();
            param.accountId = CommonFunc::getAccountId().value_or(0);
            const AgencySetting agency = co_await branches->getAgencyById(param);
            co_return DeliverySenderAddress{deliveryEnvAddressPart(agency.address),
                                            deliveryEnvAddressPart(agency.wardName),
                                            deliveryEnvAddressPart(agency.townName),
                                            deliveryEnvAddressPart(agency.regionName)};
        };
        env.branchAddress = [branches]() -> std::optional<QString> {
            const std::optional<ShopBranch> branch = branches->getShopBranchByShopId(CommonFunc::getShopId().value_or(0));
            if (!branch) return std::nullopt;
            return branch->address.value_or(QString());
        };
    }
    env.getListDelivery = delivery_environments_detail::listDelivery;
    env.now = [] { return Clock::instance().now(); };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    return env;
}

DeliveryPartnerEnvironment DeliveryPartnerEnvironment::standard() {
    DeliveryPartnerEnvironment env;
    env.getListIntegration = delivery_environments_detail::listIntegrations;
    env.removeLinkingDelivery = delivery_environments_detail::unlinkPartner;
    env.getServiceDelivery = delivery_environments_detail::partnerServices;
    env.addLinkingDelivery = delivery_environments_detail::linkPartner;
    env.updateLinkingDelivery = delivery_environments_detail::updatePartner;
    env.shopId = [] { return CommonFunc::getShopId().value_or(0); };
    env.checkAndNoti = [](Permission p) { return PermissionExt::checkAndNoti(p); };
    env.confirmUnlink = delivery_environments_detail::confirmUnlink;
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    return env;
}

DeliveryDetailEnvironment DeliveryDetailEnvironment::standard() {
    DeliveryDetailEnvironment env;
    auto& locator = ServiceLocator::instance();
    auto orders = locator.getOrNull<OrderUseCase>();
    auto database = locator.getOrNull<AppDatabase>();
    auto settings = locator.getOrNull<SettingUseCase>();
    if (orders) {
        env.deliveredStatusId = [orders]() -> std::optional<std::int64_t> {
            const auto status = orders->loadDeliveredOrderStatus();
            return status ? std::optional(status->statusId) : std::nullopt;
        };
        env.completedStatusId = [orders]() -> std::optional<std::int64_t> {
            const auto status = orders->loadCompletedOrderStatus();
            return status ? std::optional(status->statusId) : std::nullopt;
        };
        env.loadOrder = [orders](const QString& id) { return orders->loadOrder(id); };
        env.cancelOrder = [orders](QString id, QString reason, std::int64_t shopId) {
            return orders->cancelOrder(std::move(id), std::move(reason), shopId);
        };
    }
    if (orders && database) {
        OrderReflexEnvironment reflex = OrderReflexEnvironment::standard(*database, *orders);
        env.watchOrder = [reflex](QString localId, std::function<void(Order)> changed) {
            auto holder = std::make_unique<QObject>();
            reflex.subscribeOrderChanges(holder.get(), [reflex, localId, changed] {
                const std::vector<Order> found = reflex.queryOrders(localId);
                if (!found.empty()) changed(found.front());
            });
            return holder;
        };
    }
    if (auto helper = locator.getOrNull<SaveOrderHelper>()) {
        env.saveOrder = [helper](Order order) {
            SaveOrderHelper::Options options;
            options.onlineFlg = true;
            return helper->saveOrder(std::move(order), OrderProcessingPriority::ui, OrderSource::ui, options);
        };
    }
    env.moneyContext = [settings] {
        OrderMoneyContext context;
        if (settings) context.shopOptions = settings->getShopOptionsLocal();
        context.numConfig = NumConfig::current();
        context.now = Clock::instance().now();
        return context;
    };
    env.cashier = [] {
        if (auto user = UserManager::instance().userAs<SignedInUser>())
            return std::make_pair(QString::number(user->user().accountId),
                                  user->user().fullName.value_or(user->user().userName.value_or(QString())));
        return std::make_pair(QStringLiteral("0"), QString());
    };
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    env.print = [](Order order, TypePrint kind) {
        PrintOrderOptions options;
        options.typePrint = kind;
        Printing::i().print(std::move(order), options);
    };
    env.openTrackingLink = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showToastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.now = [] { return Clock::instance().now(); };
    return env;
}
