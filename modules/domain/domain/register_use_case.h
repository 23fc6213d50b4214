#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "network/models/registration_dtos.h"

class RestApiClient;
namespace QCoro {
template <typename T>
class Task;
}

// The registration request of a new shop. `toMap` writes the server's keys in its order, with
// the fixed values the registration channel of this application sends.
struct RegisterParam {
    QString username;
    QString phone;
    QString password;
    QString shopName;
    std::optional<std::int64_t> mainType;
    std::optional<std::int64_t> businessAreas;
    QString inviteCode;
    std::optional<std::int64_t> countryId;
    std::optional<QString> countryName;
    std::optional<std::int64_t> regionId;  // a Vietnamese province's code, else the region's id
    std::optional<QString> regionName;
    std::optional<std::int64_t> townId;
    std::optional<QString> townName;
    QString otpCode;
    std::optional<std::int64_t> businessEntity;
    QString email;

    Json toMap() const;
    bool operator==(const RegisterParam&) const = default;
};

// The shop registration's server calls: the phone number's availability, the one-time code sent
// to it and its check, the registration itself and the business types offered. Every refusal
// fails with the client's ErrorHandler.
class RegisterUseCase {
public:
    struct Hooks {
        // The shared client unless given.
        std::function<RestApiClient&()> client;
        // Whole seconds since the epoch; the Clock's by default.
        std::function<std::int64_t()> nowSeconds;
        // The phone-verification signature of a text; CryptoUtils' by default.
        std::function<QString(const QString&)> sign;
    };

    explicit RegisterUseCase(Hooks hooks = {});

    QCoro::Task<void> checkInfoRegister(QString phoneNumber);
    QCoro::Task<void> verifyPhoneNumber(QString phoneNumber);
    QCoro::Task<void> verifyOtp(QString phoneNumber, QString otpCode);
    // "register" is a keyword here.
    QCoro::Task<void> registerAccount(RegisterParam param);
    // On the business-type service (the deployment settings "api_host_business_type_production"
    // and "api_host_business_type_test"; the system service when unset).
    QCoro::Task<QList<BusinessTypeDto>> getBusinessType();

    // The text the phone-verification signature is made of.
    static QString signatureText(const QString& phoneNumber, std::int64_t nowSeconds);

private:
    RestApiClient& client() const;
    Hooks hooks_;
};
