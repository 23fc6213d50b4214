#include "network/network_config.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/sign_out_participants.h"
#include "network/error_handler.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"

namespace {

// Sign-out points the system family back at its environment through this.
class NetworkConfigBaseAddress : public ApiBaseAddress {
public:
    void restoreBaseUrlSystem() override { RestApiClient::instance().restoreBaseUrlSystem(); }
};

std::optional<ServerFailureInfo> networkConfigInspect(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const ErrorHandler& handler) {
        ServerFailureInfo info;
        info.errorCode = handler.failure.errorCode;
        info.message = handler.failure.errorMessage;
        info.isShow = handler.failure.isShow;
        if (handler.failure.error) {
            try {
                std::rethrow_exception(handler.failure.error);
            } catch (const std::exception& cause) {
                info.underlying = QString::fromUtf8(cause.what());
            } catch (...) {
            }
        }
        return info;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<void> NetworkConfig::init(std::shared_ptr<NetworkEnvironment> environment) {
    if (environment) NetworkEnvironment::setCurrent(std::move(environment));
    LogUtils::setFailureInspector(&networkConfigInspect);
    ServiceLocator::instance().registerLazySingletonIfNot<ApiBaseAddress>(
        [] { return std::make_shared<NetworkConfigBaseAddress>(); });
    // Made now, with the deployment settings of this run.
    RestApiClient::instance();
    co_return;
}
