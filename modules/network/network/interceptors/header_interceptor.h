#pragma once

#include <QDateTime>
#include <QString>

#include "network/interceptor.h"

class NetworkEnvironment;

// Stamps each request with the computer's local time, its offset from UTC and the application's
// language, the same instant for all of them.
class HeaderInterceptor : public Interceptor {
public:
    explicit HeaderInterceptor(NetworkEnvironment& env) : env_(env) {}
    const char* name() const override { return "HeaderInterceptor"; }
    QCoro::Task<RequestOutcome> onRequest(std::shared_ptr<ApiRequest> request) override;

    // "Z" for UTC, else the signed offset as "+07:00" / "-03:30".
    static QString standardTimeZoneOffset(const QDateTime& time);

private:
    NetworkEnvironment& env_;
};
