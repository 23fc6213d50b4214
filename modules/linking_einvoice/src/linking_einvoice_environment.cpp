#include "linking_einvoice/linking_einvoice_blocs.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "domain/e_invoice/integration_use_case.h"
#include "domain/setting_use_case.h"
#include "network/rest_api_client.h"
#include "resources/s.h"

LinkingEinvoiceEnvironment LinkingEinvoiceEnvironment::standard() {
    LinkingEinvoiceEnvironment env;
    auto integrations = [] { return ServiceLocator::instance().get<IntegrationUseCase>(); };
    env.getListIntegration = [integrations](Json query) { return integrations()->getListIntegration(std::move(query)); };
    env.getListIntegrationByPartnerKey = [integrations](QString key, Json query) {
        return integrations()->getListIntegrationByPartnerKey(std::move(key), std::move(query));
    };
    env.registerIntegration = [integrations](Json body) { return integrations()->registerIntegration(std::move(body)); };
    env.updateIntegration = [integrations](std::int64_t id, Json body) {
        return integrations()->updateIntegration(id, std::move(body));
    };
    env.unregisterIntegration = [integrations](std::int64_t id) { return integrations()->unregisterIntegration(id); };
    env.syncEInvoiceSetting = [] { return ServiceLocator::instance().get<SettingUseCase>()->syncEInvoiceSetting(); };
    env.isGranted = [](Permission permission) { return PermissionExt::isGranted(permission); };
    env.shopId = [] { return CommonFunc::getShopId().value_or(0); };
    env.isSecureTransport = [] {
        return QUrl(RestApiClient::instance().systemDomain()).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
    };
    env.confirmUnlink = [](const QString& name) -> QCoro::Task<bool> {
        ViewUtils::ConfirmDialogArgs args;
        args.message = S::current().unlinkEinvoice() + QStringLiteral(" ") + name + QStringLiteral("?");
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
        co_return answer.value_or(false);
    };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}
