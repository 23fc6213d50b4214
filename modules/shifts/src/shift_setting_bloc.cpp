#include "shifts/shift_setting_bloc.h"

#include "common/di/service_locator.h"
#include "common/utils/parse_utils.h"
#include "data/base_param.h"
#include "data/entities/shop/shop_options_ext.h"
#include "domain/asset_use_case.h"
#include "domain/setting_use_case.h"
#include "resources/s.h"
#include "shift_sources.h"

#include <QCoro/QCoroTask>

namespace MethodCheckMaterials {

QList<MethodCheckMaterial> all() { return {MethodCheckMaterial::byMaterial, MethodCheckMaterial::byShift}; }

std::int64_t key(MethodCheckMaterial method) { return method == MethodCheckMaterial::byMaterial ? 1 : 0; }

MethodCheckMaterial fromKey(std::int64_t key) {
    return key == 0 ? MethodCheckMaterial::byShift : MethodCheckMaterial::byMaterial;
}

QString title(MethodCheckMaterial method) {
    const S s = S::current();
    return method == MethodCheckMaterial::byMaterial ? s.byProfileMaterial() : s.byShiftToCheck();
}

QString infor(MethodCheckMaterial method) {
    const S s = S::current();
    // The recipe method is the one where the system works out what was used; counting at both
    // ends is the one where the staff count the closing stock. Each help text says so.
    return method == MethodCheckMaterial::byMaterial ? s.byShiftToCheckInfor() : s.byProfileMaterialInfor();
}

}  // namespace MethodCheckMaterials


namespace {

FundsDto settingFundOf(const Asset& asset) { return FundsDto{asset.assetId, asset.name}; }

QList<FundsDto> settingToggled(QList<FundsDto> list, const Asset& asset, bool on) {
    if (on) {
        list.push_back(settingFundOf(asset));
        return list;
    }
    QList<FundsDto> kept;
    for (const FundsDto& fund : list) {
        if (fund.id != asset.assetId) kept.push_back(fund);
    }
    return kept;
}

}  // namespace

ShiftSettingEnvironment ShiftSettingEnvironment::standard() {
    auto& locator = ServiceLocator::instance();
    auto settings = locator.get<SettingUseCase>();
    auto assets = locator.get<AssetUseCase>();
    ShiftSettingEnvironment env;
    env.getAllAssets = [assets](std::int64_t shopId) -> QCoro::Task<QList<Asset>> {
        const BaseParam param(shopId);
        co_return co_await assets->getAllAssets(&param);
    };
    env.getShopOptions = [settings](std::int64_t shopId) -> QCoro::Task<ShopOptions> {
        const BaseParam param(shopId);
        co_return co_await settings->getShopOptions(param);
    };
    env.updateShopOptions = [settings](Json map) { return settings->updateShopOptions(std::move(map)); };
    env.ui = ShiftUi::standard();
    return env;
}

QString ShiftSettingBloc::fundsText(const QList<FundsDto>& funds) {
    Json list = Json::array();
    for (const FundsDto& fund : funds) {
        list.push_back(Json{{"id", fund.id ? Json(*fund.id) : Json()},
                            {"name", fund.name ? Json(fund.name->toStdString()) : Json()}});
    }
    return QString::fromStdString(list.dump());
}

ShiftSettingBloc::ShiftSettingBloc(ShiftSettingEnvironment environment, ShopBranch branch, QObject* parent)
    : Bloc<ShiftSettingState>(
          [&] {
              ShiftSettingState initial;
              initial.branch = std::move(branch);
              initial.shopOption.inventoryMethod = 0;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    on<ShiftSettingEvents::OnInit>([this](const ShiftSettingEvents::OnInit&, Emitter<ShiftSettingState>& emitter) -> QCoro::Task<void> {
        const std::int64_t shopId = state().branch.shopId;
        try {
            auto assetsTask = env_.getAllAssets(shopId);
            auto optionsTask = env_.getShopOptions(shopId);
            std::exception_ptr failure;
            QList<Asset> assets;
            ShopOptions options;
            co_await ShiftSources::awaitInto(assetsTask, assets, failure);
            co_await ShiftSources::awaitInto(optionsTask, options, failure);
            if (failure) std::rethrow_exception(failure);
            ShiftSettingState next = state();
            next.listAssetMoney.clear();
            next.listAssetNonMoney.clear();
            for (const Asset& asset : assets) {
                if (asset.type && *asset.type == 0) {
                    next.listAssetMoney.push_back(asset);
                } else {
                    next.listAssetNonMoney.push_back(asset);
                }
            }
            next.shopOption = options;
            next.isLoading = false;
            next.shiftShowOptions = ShopOptionsExt::shiftShowOptionsFlagDto(options);
            next.methodCheckMaterialUsed = MethodCheckMaterials::fromKey(options.inventoryMethod);
            next.unknownInventoryMethod.reset();
            if (options.inventoryMethod != 0 && options.inventoryMethod != 1) {
                next.unknownInventoryMethod = options.inventoryMethod;
            }
            next.shiftVerifyAssets = ShopOptionsExt::shiftVerifyAssetsDto(options);
            next.fundsSetup = ShopOptionsExt::fundsSetupDto(options);
            emitter(std::move(next));
        } catch (...) {
            env_.ui.reportError(std::current_exception());
        }
    });
    on<ShiftSettingEvents::OnChangeShopOption>([this](const ShiftSettingEvents::OnChangeShopOption& event, Emitter<ShiftSettingState>& emitter) {
        ShiftSettingState next = state();
        next.shopOption = event.shopOption;
        emitter(std::move(next));
    });
    on<ShiftSettingEvents::OnChangeAsset>([this](const ShiftSettingEvents::OnChangeAsset& event, Emitter<ShiftSettingState>& emitter) {
        ShiftSettingState next = state();
        next.shiftVerifyAssets = settingToggled(next.shiftVerifyAssets, event.asset, event.value);
        emitter(std::move(next));
    });
    on<ShiftSettingEvents::OnChangeFundsSetup>([this](const ShiftSettingEvents::OnChangeFundsSetup& event, Emitter<ShiftSettingState>& emitter) {
        ShiftSettingState next = state();
        if (event.list) {
            next.fundsSetup = *event.list;
        } else if (event.asset) {
            next.fundsSetup = settingToggled(next.fundsSetup, *event.asset, event.value);
        }
        emitter(std::move(next));
    });
    on<ShiftSettingEvents::OnChangeShiftShowOptions>(
        [this](const ShiftSettingEvents::OnChangeShiftShowOptions& event, Emitter<ShiftSettingState>& emitter) {
            ShiftSettingState next = state();
            if (!next.shiftShowOptions.is_object()) next.shiftShowOptions = Json::object();
            if (event.option.is_object()) {
                for (auto it = event.option.begin(); it != event.option.end(); ++it) {
                    next.shiftShowOptions[it.key()] = it.value();
                }
            }
            emitter(std::move(next));
        });
    on<ShiftSettingEvents::OnChangeMethodCheckMaterial>(
        [this](const ShiftSettingEvents::OnChangeMethodCheckMaterial& event, Emitter<ShiftSettingState>& emitter) {
            ShiftSettingState next = state();
            next.methodCheckMaterialUsed = event.method;
            next.unknownInventoryMethod.reset();
            emitter(std::move(next));
        });
    on<ShiftSettingEvents::OnSaveFundsSetup>([this](const ShiftSettingEvents::OnSaveFundsSetup& event, Emitter<ShiftSettingState>&) -> QCoro::Task<void> {
        if (state().isLoading) co_return;
        const auto onSuccess = event.onSuccess;
        env_.ui.showLoading();
        try {
            Json map = Json::object();
            map["funds_setup"] = fundsText(state().fundsSetup).toStdString();
            map["shop_id"] = state().branch.shopId;
            co_await env_.updateShopOptions(std::move(map));
            if (onSuccess) onSuccess();
        } catch (...) {
            env_.ui.reportError(std::current_exception());
        }
        env_.ui.closeLoading();
    });
    on<ShiftSettingEvents::OnSave>([this](const ShiftSettingEvents::OnSave& event, Emitter<ShiftSettingState>&) -> QCoro::Task<void> {
        if (state().isLoading) co_return;
        const auto onSuccess = event.onSuccess;
        env_.ui.showLoading();
        try {
            co_await env_.updateShopOptions(saveMap());
            if (onSuccess) onSuccess();
            env_.ui.toastSuccess(S::current().saveSettingsSuccess());
        } catch (...) {
            env_.ui.reportError(std::current_exception());
        }
        env_.ui.closeLoading();
    });
}

Json ShiftSettingBloc::saveMap() const {
    const ShiftSettingState& s = state();
    const std::int64_t method =
        s.unknownInventoryMethod.value_or(MethodCheckMaterials::key(s.methodCheckMaterialUsed));
    return Json{{"shift_verify_assets", fundsText(s.shiftVerifyAssets).toStdString()},
                {"shift_show_inventory_flag", s.shopOption.shiftShowInventoryFlag},
                {"shift_compare_product_flag", s.shopOption.shiftCompareProductFlag},
                {"shift_show_options_flag", s.shiftShowOptions.dump()},
                {"inventory_method", method},
                {"shop_id", s.branch.shopId}};
}
