#include "mpos_integration/mpos_integration_bloc.h"

#include <QCoro/QCoroTask>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/text_helpers.h"
#include "data/request_payload_extensions.h"
#include "domain/setting_use_case.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"
#include "resources/s.h"

namespace {

QString mposNormalised(const QString& text) { return CommonFunc::removeDiacritics(text).toLower(); }

QString mposJsonText(const Json& json, const char* key) {
    if (!json.is_object()) return {};
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

constexpr char kMposIndividual[] = "INDIVIDUAL";

}  // namespace

MPosConfigDto MPosConfigDto::fromJson(const Json& json, const char* nameKey) {
    return MPosConfigDto{mposJsonText(json, "code"), mposJsonText(json, nameKey)};
}

MPosIntegrationEnvironment MPosIntegrationEnvironment::standard() {
    MPosIntegrationEnvironment env;
    env.get = [](QString path, Json query) -> QCoro::Task<Json> {
        InvokeArgs args;
        args.queryParameters = RequestPayloadExtensions::withGeneralParams(query);
        const ApiResponse answer = co_await RestApiClient::instance().invoke(path, RequestType::get, std::move(args));
        co_return answer.data;
    };
    env.post = [](QString path, Json body) -> QCoro::Task<void> {
        InvokeArgs args;
        args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(std::move(body)));
        co_await RestApiClient::instance().invoke(path, RequestType::post, std::move(args));
    };
    env.createWalletSetting = [](Json body) -> QCoro::Task<std::int64_t> {
        auto settings = ServiceLocator::instance().get<SettingUseCase>();
        co_return co_await settings->createWalletSetting(std::move(body));
    };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}

MPosIntegrationBloc::MPosIntegrationBloc(MPosIntegrationEnvironment environment, ShopBranch branch, QObject* parent)
    : Bloc<MPosIntegrationState>(
          [&] {
              MPosIntegrationState initial;
              initial.shopBranch = std::move(branch);
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    namespace E = MPosIntegrationEvents;
    using Em = Emitter<MPosIntegrationState>;
    on<E::InitiatedPage>([this](const E::InitiatedPage&, Em& emitter) { return firstLoad(emitter); });
    on<E::OnChangeCustomerType>([this](const E::OnChangeCustomerType& e, Em& emitter) {
        MPosIntegrationState next = state();
        next.selectedCustomerType = e.value;
        next.validate = false;
        emitter(std::move(next));
    });
    on<E::OnChangeBank>([this](const E::OnChangeBank& e, Em& emitter) {
        MPosIntegrationState next = state();
        next.selectedBank = e.value;
        next.validate = false;
        emitter(std::move(next));
    });
    on<E::OnChangeDistrict>([this](const E::OnChangeDistrict& e, Em& emitter) {
        MPosIntegrationState next = state();
        next.selectedDistrict = e.value;
        next.validate = false;
        emitter(std::move(next));
    });
    on<E::OnChangeAgreeToTerms>([this](const E::OnChangeAgreeToTerms&, Em& emitter) {
        MPosIntegrationState next = state();
        next.agreeToTerms = !next.agreeToTerms;
        next.validate = false;
        emitter(std::move(next));
    });
    on<E::OnChangeCity>([this](const E::OnChangeCity& e, Em& emitter) -> QCoro::Task<void> {
        const MPosConfigDto city = e.value;
        env_.showLoading();
        try {
            Json query = shopQuery();
            query["city_code"] = city.code.toStdString();
            QList<MPosConfigDto> districts = co_await list(QStringLiteral("/api/nextpay/get-list-district"), query, "name");
            MPosIntegrationState next = state();
            next.districts = std::move(districts);
            next.selectedCity = city;
            next.selectedDistrict.reset();
            next.validate = false;
            emitter(std::move(next));
        } catch (...) {
            // The districts of the previous city stay.
        }
        env_.closeLoading();
    });
    on<E::OnPaymentIntegration>(
        [this](const E::OnPaymentIntegration& event, Em& emitter) -> QCoro::Task<void> {
            const S s = S::current();
            const auto onRegistered = event.onRegistered;
            if (!event.fieldsValid) {
                MPosIntegrationState next = state();
                next.validate = true;
                emitter(std::move(next));
                env_.toastError(s.pleaseEnterInformation());
                co_return;
            }
            if (!state().selectedBank || !state().selectedCity || !state().selectedDistrict) {
                MPosIntegrationState next = state();
                next.validate = true;
                emitter(std::move(next));
                co_return;
            }
            if (!state().agreeToTerms) {
                env_.toastError(s.agreeToMposVietQrTerms());
                co_return;
            }
            env_.showLoading();
            try {
                const std::int64_t id = co_await env_.createWalletSetting(registrationBody());
                env_.closeLoading();
                if (id == -1) {
                    env_.toastError(s.failed());
                } else if (onRegistered) {
                    onRegistered(id);
                }
            } catch (...) {
                env_.closeLoading();
                env_.reportError(std::current_exception());
            }
        },
        BlocConcurrency::droppable());
    on<E::OnVerifyOTP>(
        [this](const E::OnVerifyOTP& event, Em&) -> QCoro::Task<void> {
            if (verifying_ || confirmed_) co_return;
            const auto onSuccess = event.onSuccess;
            Json body = Json::object();
            body["shop_id"] = state().shopBranch.shopId;
            body["otp_code"] = event.otp.toStdString();
            body["ewallet_setting_id"] = event.settingId;
            verifying_ = true;
            env_.showLoading();
            try {
                co_await env_.post(QStringLiteral("/api/nextpay/verifyMC"), std::move(body));
                confirmed_ = true;
            } catch (...) {
                env_.reportError(std::current_exception());
            }
            verifying_ = false;
            env_.closeLoading();
            if (confirmed_ && onSuccess) onSuccess();
        },
        BlocConcurrency::droppable());
    on<E::OnResendOTP>(
        [this](const E::OnResendOTP& event, Em&) -> QCoro::Task<void> {
            if (confirmed_) co_return;
            Json body = Json::object();
            body["shop_id"] = state().shopBranch.shopId;
            body["ewallet_setting_id"] = event.settingId;
            env_.showLoading();
            try {
                co_await env_.post(QStringLiteral("/api/nextpay/resendOTP"), std::move(body));
            } catch (...) {
                env_.reportError(std::current_exception());
            }
            env_.closeLoading();
        },
        BlocConcurrency::droppable());
}

Json MPosIntegrationBloc::shopQuery() const {
    Json query = Json::object();
    query["shop_id"] = state().shopBranch.shopId;
    return query;
}

QCoro::Task<QList<MPosConfigDto>> MPosIntegrationBloc::list(QString path, Json query, const char* nameKey) {
    const Json data = co_await env_.get(path, std::move(query));
    QList<MPosConfigDto> out;
    if (data.is_array()) {
        for (const Json& item : data) out.append(MPosConfigDto::fromJson(item, nameKey));
    }
    co_return out;
}

QCoro::Task<void> MPosIntegrationBloc::firstLoad(Emitter<MPosIntegrationState>& emitter) {
    const ShopBranch branch = state().shopBranch;
    form_.ownerEmail = branch.email.value_or(QString());
    form_.phone = branch.shopPhone.value_or(QString());
    form_.storeName = branch.shopName;
    form_.storeAddress = branch.address.value_or(QString());
    form_.paymentMethodName = QStringLiteral("MPos VietQR");
    try {
        auto citiesTask = list(QStringLiteral("/api/nextpay/get-list-city"), shopQuery(), "name");
        auto typesTask = list(QStringLiteral("/api/nextpay/get-list-customer-type"), shopQuery(), "name");
        auto banksTask = list(QStringLiteral("/api/nextpay/get-list-bank"), shopQuery(), "bankName");
        auto policyTask = env_.get(QStringLiteral("/api/nextpay/get-link-policy"), shopQuery());
        QList<MPosConfigDto> cities = co_await std::move(citiesTask);
        QList<MPosConfigDto> types = co_await std::move(typesTask);
        QList<MPosConfigDto> banks = co_await std::move(banksTask);
        const Json policy = co_await std::move(policyTask);

        MPosIntegrationState next = state();
        next.selectedCustomerType.reset();
        for (const MPosConfigDto& type : types) {
            if (type.code == QLatin1String(kMposIndividual)) {
                next.selectedCustomerType = type;
                break;
            }
        }
        if (!next.selectedCustomerType && !types.isEmpty()) next.selectedCustomerType = types.first();
        next.selectedCity.reset();
        next.selectedDistrict.reset();
        next.districts.clear();
        const QString region = mposNormalised(branch.shopRegionName.value_or(QString()));
        if (!region.isEmpty()) {
            for (const MPosConfigDto& city : cities) {
                if (region.contains(mposNormalised(city.name))) {
                    next.selectedCity = city;
                    break;
                }
            }
        }
        if (next.selectedCity) {
            Json query = shopQuery();
            query["city_code"] = next.selectedCity->code.toStdString();
            next.districts = co_await list(QStringLiteral("/api/nextpay/get-list-district"), query, "name");
            const QString town = mposNormalised(branch.shopTownName.value_or(QString()));
            if (!town.isEmpty()) {
                for (const MPosConfigDto& district : next.districts) {
                    if (town.contains(mposNormalised(district.name))) {
                        next.selectedDistrict = district;
                        break;
                    }
                }
            }
        }
        next.isInit = false;
        next.screenState = MPosScreenState::success;
        next.msg.clear();
        next.citys = std::move(cities);
        next.customerTypes = std::move(types);
        next.banks = std::move(banks);
        next.policyLink = mposJsonText(policy, "policyLink");
        next.selectedBank.reset();
        next.validate = false;
        emitter(std::move(next));
    } catch (...) {
        MPosIntegrationState next = state();
        next.isInit = false;
        next.screenState = MPosScreenState::failure;
        next.msg = LogUtils::getMessage(std::current_exception());
        next.validate = false;
        emitter(std::move(next));
    }
}

QString MPosIntegrationBloc::normalisePhone(const QString& phone) {
    if (phone.startsWith(QLatin1String("+84"))) return QLatin1Char('0') + phone.mid(3);
    if (phone.startsWith(QLatin1String("84"))) return QLatin1Char('0') + phone.mid(2);
    if (phone.startsWith(QLatin1Char('+'))) return phone.mid(1);
    return phone;
}

Json MPosIntegrationBloc::registrationBody() const {
    const MPosIntegrationState& s = state();
    auto code = [](const std::optional<MPosConfigDto>& entry) { return entry ? entry->code.toStdString() : std::string(); };
    const bool individual = s.selectedCustomerType && s.selectedCustomerType->code == QLatin1String(kMposIndividual);
    Json info = Json::object();
    info["email"] = form_.ownerEmail.toStdString();
    info["mobile"] = normalisePhone(form_.phone).toStdString();
    info["customerName"] = form_.storeName.toStdString();
    info["merchantName"] = form_.storeName.toStdString();
    info["address"] = form_.storeAddress.toStdString();
    info["cityCode"] = code(s.selectedCity);
    info["districtCode"] = code(s.selectedDistrict);
    info["passport"] = form_.identityCard.toStdString();
    info["placeOfIssue"] = "Cục CS QL HC về TTXH";
    info["businessRegistrationNumber"] = individual ? std::string() : form_.businessRegistrationNumber.toStdString();
    info["bankCode"] = code(s.selectedBank);
    info["branch"] = form_.bankBranch.toStdString();
    info["holderName"] = form_.accountHolder.toStdString();
    info["accountNo"] = form_.accountNumber.toStdString();
    info["mobileUser"] = "";
    info["customerType"] = s.selectedCustomerType ? Json(code(s.selectedCustomerType)) : Json();
    info["agree2Terms"] = true;
    info["is_register"] = true;
    info["posId"] = "";
    Json body = Json::object();
    body["shop_id"] = s.shopBranch.shopId;
    body["name"] = form_.paymentMethodName.toStdString();
    body["type"] = 10;
    body["info"] = info.dump();
    body["asset_id"] = -1;
    body["allow_user_payment_flg"] = 0;
    body["flg_scan_qr"] = 0;
    body["name_type"] = "Mpos 2.0";
    body["is_register"] = true;
    return body;
}
