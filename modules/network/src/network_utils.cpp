#include "network/network_utils.h"

#include <QCoro/QCoroTask>

#include "network/network_environment.h"

namespace NetworkUtils {

QCoro::Task<bool> isConnected(NetworkEnvironment& env) {
    const std::vector<ConnectionKind> kinds = co_await env.checkConnectivity();
    for (const ConnectionKind kind : kinds) {
        if (kind == ConnectionKind::wifi || kind == ConnectionKind::mobile ||
            kind == ConnectionKind::ethernet) {
            co_return true;
        }
    }
    co_return false;
}

QCoro::Task<bool> isConnected() {
    co_return co_await isConnected(NetworkEnvironment::current());
}

}  // namespace NetworkUtils
