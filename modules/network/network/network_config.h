#pragma once

#include <memory>

namespace QCoro {
template <typename T>
class Task;
}
class NetworkEnvironment;

// The network module's start-up: installs the application's environment (the services the client
// reaches: preferences, sign-in, sign-out, console, texts), teaches LogUtils to read a failed
// call, registers the base-address reset that sign-out uses, and makes the client.
class NetworkConfig {
public:
    static QCoro::Task<void> init(std::shared_ptr<NetworkEnvironment> environment = nullptr);
};
