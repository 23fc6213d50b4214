#pragma once

#include <QString>

#include <array>
#include <exception>

#include "network/failure.h"

class NetworkEnvironment;

// The failures made from a fixed message, with their codes and text keys.
enum class DataSource {
    success,
    noContent,
    badRequest,
    forbidden,
    unautorised,
    notFound,
    internalServerError,
    connectTimeout,
    cancel,
    receiveTimeout,
    sendTimeOut,
    cacheError,
    noInternetConnection,
    errorDefault,
    pagingOverload,
};

struct DataSourceInfo {
    DataSource value;
    int code;
    const char* textKey;
    const char* vietnamese;  // the text's Vietnamese default
};

namespace data_source {
const DataSourceInfo& info(DataSource value);
// The Failure of the value: its code, the text of its key in the current language, shown, with
// the causing error. Texts come from the environment's text accessor.
Failure getFailure(DataSource value, std::exception_ptr error, const NetworkEnvironment& env);
Failure getFailure(DataSource value, std::exception_ptr error = nullptr);
}  // namespace data_source
