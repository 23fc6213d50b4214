#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/shop/shop_branch.h"

// One entry of the provider's lists (banks, cities, districts, merchant types).
struct MPosConfigDto {
    QString code;
    QString name;
    bool operator==(const MPosConfigDto&) const = default;
    // `nameKey` is "name", or "bankName" for the bank list; missing values read as empty.
    static MPosConfigDto fromJson(const Json& json, const char* nameKey = "name");
};

enum class MPosScreenState { loading, success, failure };

struct MPosIntegrationState {
    ShopBranch shopBranch;
    MPosScreenState screenState = MPosScreenState::loading;
    QString msg;
    bool isInit = true;
    QList<MPosConfigDto> citys, districts, banks, customerTypes;
    QString policyLink;
    std::optional<MPosConfigDto> selectedCity, selectedDistrict, selectedBank, selectedCustomerType;
    bool agreeToTerms = false;
    bool validate = false;

    bool operator==(const MPosIntegrationState&) const = default;
};

// The form's text fields. They hold the merchant's identity and bank account: nothing here
// writes them to a log or an error report.
struct MPosIntegrationForm {
    QString bankBranch, accountHolder, accountNumber, ownerEmail, phone, identityCard, paymentMethodName, storeName,
        businessRegistrationNumber, storeAddress;
};

namespace MPosIntegrationEvents {
struct InitiatedPage {};
struct OnChangeCustomerType { MPosConfigDto value; };
struct OnChangeCity { MPosConfigDto value; };
struct OnChangeDistrict { MPosConfigDto value; };
struct OnChangeBank { MPosConfigDto value; };
struct OnChangeAgreeToTerms {};
// `fieldsValid`: the page's own field checks passed. `onRegistered` gets the new setting's id.
struct OnPaymentIntegration {
    bool fieldsValid = true;
    std::function<void(std::int64_t)> onRegistered;
};
struct OnVerifyOTP {
    QString otp;
    std::int64_t settingId = 0;
    std::function<void()> onSuccess;
};
struct OnResendOTP { std::int64_t settingId = 0; };
}  // namespace MPosIntegrationEvents

struct MPosIntegrationEnvironment {
    // GET of one of the provider's lists ("/api/nextpay/get-list-city", ...), its "data".
    std::function<QCoro::Task<Json>(QString path, Json query)> get;
    // POST to the provider's confirmation paths; failures throw.
    std::function<QCoro::Task<void>(QString path, Json body)> post;
    // POST "/api/ewalletSettings": the new setting's id, -1 when none.
    std::function<QCoro::Task<std::int64_t>(Json body)> createWalletSetting;
    std::function<void(const QString&)> toastError;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    // Logged and shown; gets the error only, never the form.
    std::function<void(std::exception_ptr)> reportError;

    static MPosIntegrationEnvironment standard();
};

// The merchant registration shared by the form and the code page. A code is confirmed once:
// while one confirmation is on its way another is not sent, and after the registration is
// confirmed nothing more is sent and the success callback has run exactly once.
class MPosIntegrationBloc : public Bloc<MPosIntegrationState> {
public:
    MPosIntegrationBloc(MPosIntegrationEnvironment environment, ShopBranch branch, QObject* parent = nullptr);

    MPosIntegrationForm& form() { return form_; }
    const MPosIntegrationForm& form() const { return form_; }

    // The registration request's body for the current form.
    Json registrationBody() const;
    // "+84…" and "84…" become "0…"; a leading "+" is dropped.
    static QString normalisePhone(const QString& phone);

    bool isVerifying() const { return verifying_; }
    bool isConfirmed() const { return confirmed_; }

private:
    QCoro::Task<void> firstLoad(Emitter<MPosIntegrationState>& emitter);
    QCoro::Task<QList<MPosConfigDto>> list(QString path, Json query, const char* nameKey);
    Json shopQuery() const;

    MPosIntegrationEnvironment env_;
    MPosIntegrationForm form_;
    bool verifying_ = false;
    bool confirmed_ = false;
};
