#pragma once

namespace QCoro {
template <typename T>
class Task;
}
class NetworkEnvironment;

namespace NetworkUtils {
// Whether the computer has a Wi-Fi, mobile or Ethernet connection.
QCoro::Task<bool> isConnected(NetworkEnvironment& env);
QCoro::Task<bool> isConnected();
}  // namespace NetworkUtils
