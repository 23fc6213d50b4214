#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <tuple>

#include "network/models/registration_dtos.h"

class RegisterView;

enum class RegistrationStep {
    enterPhoneNumber,
    verifyPhoneNumber,
    registerInfo,
    registrationComplete
};

enum class BusinessEntity { enterprise = 1, household = 2 };
// "Doanh nghiệp" / "Hộ kinh doanh" in the current language.
QString businessEntityName(BusinessEntity entity);

// An entry of the dial-code picker.
struct CountryCode {
    QString name;
    QString flag;
    QString code;      // ISO "VN"
    QString dialCode;  // "+84"
    bool operator==(const CountryCode&) const = default;
};

// The registration page's state. `rebuildCountDown` is true only in the state a resend
// published; every other copy clears it.
struct RegisterState {
    bool rebuildCountDown = false;
    RegistrationStep step = RegistrationStep::enterPhoneNumber;
    std::optional<CountryCode> countryCode;
    QString messageError;
    bool obscureText = true;
    std::optional<BusinessEntity> businessEntity;
    QList<BusinessTypeDto> businessTypeList;
    std::optional<BusinessTypeDto> selectedBusinessType;
    std::optional<SubBusinessType> selectedSubBusinessType;
    std::optional<UnifiedProvinceDto> userProvince;
    std::optional<LocationDto> userLocation;
    QList<UnifiedProvinceDto> listProvince;
    QList<LocationDto> listLocation;
    bool agreeTerms = false;

    auto props() const {
        return std::tie(rebuildCountDown, step, countryCode, messageError, obscureText,
                        businessEntity, businessTypeList, selectedBusinessType,
                        selectedSubBusinessType, userProvince, userLocation, listProvince,
                        listLocation, agreeTerms);
    }
    bool operator==(const RegisterState& other) const { return props() == other.props(); }
    // A copy for any change but a resend: the countdown flag is cleared.
    RegisterState next() const {
        RegisterState copy = *this;
        copy.rebuildCountDown = false;
        return copy;
    }
};

struct OnInitRegisterPage {};
struct RegisterCountryCodeChanged {
    CountryCode countryCode;
};
struct OnValidatePhoneNumber {
    bool resend = false;
    std::weak_ptr<RegisterView> view;
};
struct OnVerifyOtp {
    std::weak_ptr<RegisterView> view;
};
struct OnChangeMessageError {
    QString message;
};
struct OnRegisterAccount {
    std::weak_ptr<RegisterView> view;
};
struct OnChangeBusinessEntity {
    BusinessEntity entity;
};
struct OnChangeBusinessType {
    BusinessTypeDto type;
    SubBusinessType sub;
};
struct OnChangeProvince {
    UnifiedProvinceDto province;
};
struct OnChangeLocation {
    LocationDto location;
    std::weak_ptr<RegisterView> view;
};
struct OnChangeRegisterStep {
    RegistrationStep step;
};
struct OnChangeObscureText {};
// The business types arrived on a second try after the opening load failed.
struct OnBusinessTypesLoaded {
    QList<BusinessTypeDto> types;
};
struct OnChangeAgreeTerms {};
