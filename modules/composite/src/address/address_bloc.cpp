#include "composite/address/address_bloc.h"

#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "domain/location_use_case.h"

AddressBloc::Env AddressBloc::defaultEnv() {
    Env env;
    env.getProvinces = [](Json params) {
        return ServiceLocator::instance().get<LocationUseCase>()->getProvincesUnified(std::move(params), true);
    };
    env.getWards = [](Json params, std::optional<std::int64_t> code) {
        return ServiceLocator::instance().get<LocationUseCase>()->getWardsUnified(std::move(params), code, true);
    };
    env.shopId = [] { return CommonFunc::getShopId(); };
    env.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}

AddressBloc::AddressBloc(Env env, QObject* parent) : Bloc<AddressState>(AddressState{}, parent), env_(std::move(env)) {
    on<OnInit>(&AddressBloc::onInit, BlocConcurrency::concurrent());
    on<OnSelectProvince>(&AddressBloc::onSelectProvince, BlocConcurrency::concurrent());
    on<OnSelectWard>([this](const OnSelectWard& event, Emitter<AddressState>& emitter) { onSelectWard(event, emitter); },
                     BlocConcurrency::concurrent());
}

Json AddressBloc::baseParams() const {
    Json params = Json::object();
    const std::optional<std::int64_t> shop = env_.shopId ? env_.shopId() : std::nullopt;
    if (shop) params["shop_id"] = *shop;
    return params;
}

QCoro::Task<void> AddressBloc::onInit(const OnInit& event, Emitter<AddressState>& emitter) {
    if (event.province) add(OnSelectProvince{*event.province});
    if (event.ward) add(OnSelectWard{*event.ward});
    // The list is asked for once per sheet.
    if (!state().newProvinces.isEmpty() || provincesRequested_) co_return;
    provincesRequested_ = true;
    Json params = baseParams();
    params["country_code"] = "VN";
    try {
        QList<UnifiedProvinceDto> provinces = co_await env_.getProvinces(std::move(params));
        AddressState next = state();
        next.newProvinces = std::move(provinces);
        emitter(std::move(next));
    } catch (...) {
        provincesRequested_ = false;
        if (env_.reportError) env_.reportError(std::current_exception());
    }
}

QCoro::Task<void> AddressBloc::onSelectProvince(const OnSelectProvince& event, Emitter<AddressState>& emitter) {
    const UnifiedProvinceDto province = event.province;
    if (state().provinceSelected && state().provinceSelected->code == province.code) co_return;
    AddressState chosen = state();
    chosen.provinceSelected = province;
    chosen.wardSelected.reset();
    chosen.wards.clear();
    emitter(std::move(chosen));

    Json params = baseParams();
    if (province.townId) params["town_id"] = *province.townId;
    try {
        QList<UnifiedWardDto> wards = co_await env_.getWards(std::move(params), province.code);
        // The user may have chosen another province while this answer travelled.
        if (!state().provinceSelected || state().provinceSelected->code != province.code) co_return;
        AddressState next = state();
        next.wards = std::move(wards);
        emitter(std::move(next));
    } catch (...) {
        if (env_.reportError) env_.reportError(std::current_exception());
    }
}

void AddressBloc::onSelectWard(const OnSelectWard& event, Emitter<AddressState>& emitter) {
    if (state().wardSelected && state().wardSelected->id == event.ward.id) return;
    AddressState next = state();
    next.wardSelected = event.ward;
    emitter(std::move(next));
}
