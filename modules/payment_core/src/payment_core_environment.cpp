#include "payment_core/payment_core_bloc.h"
#include "sales_core/utils/customer_display_link.h"

#include "data/payment_gateway/payment_remote.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "common/services/log_utils.h"
#include "data/request_payload_extensions.h"
#include "domain/sync_change_push.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

namespace {

// Throws on failure: the screen's state machine logs it, the status check still confirms.
QCoro::Task<void> paymentCoreReportTransaction(std::function<RestApiClient&()> client, Json push) {
    GatewayRequest request;
    request.map = std::move(push);
    PaymentRemoteImpl remote(std::move(client));
    co_await remote.send(GatewayOperation::createTransactionPush, std::move(request));
}

}  // namespace

PaymentCoreEnvironment PaymentCoreEnvironment::standard(std::function<RestApiClient&()> client) {
    PaymentCoreEnvironment env;
    env.pushToken = []() -> QCoro::Task<QString> {
        const std::optional<QString> token = co_await SyncChangePush::pushToken();
        co_return token.value_or(QString());
    };
    env.createTransactionPush = [client = std::move(client)](Json push) {
        return paymentCoreReportTransaction(client, std::move(push));
    };
    // A scanned card finds no customer until the card lookups land.
    env.showQrOnDisplay = [](std::optional<Json> qr) {
        CustomerDisplayLink::current().qr(std::move(qr));
    };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.log = [](const QString& line) { Log::d(line, QStringLiteral("payment")); };
    // The drafts box stays the application's (the state machine's default). Without a key store
    // the fund's credentials are never written into the draft.
    env.secrets = ServiceLocator::instance().getOrNull<SecretStore>().get();
    return env;
}
