#include "list_discount_surcharge/discount_surcharge_presets.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/di/service_locator.h"
#include "common/utils/local_ids.h"
#include "data/base_param.h"
#include "data/entities/shop/shop_options_ext.h"
#include "domain/asset_use_case.h"

DiscountSurchargeEnvironment DiscountSurchargeEnvironment::standard() {
    DiscountSurchargeEnvironment env;
    static_cast<ShopSettingEditor&>(env) = ShopSettingEditor::standard();
    env.fetchAssets = [](std::int64_t shopId) -> QCoro::Task<QList<Asset>> {
        const BaseParam param(shopId);
        co_return co_await ServiceLocator::instance().get<AssetUseCase>()->getAllAssets(&param);
    };
    env.newLocalId = [] { return CommonFunc::randomId(); };
    return env;
}

namespace DiscountSurchargePresets {

QList<DischargeDto> listOf(const ShopOptions& options, DiscountSurchargeEnum kind) {
    return kind == DiscountSurchargeEnum::discount ? ShopOptionsExt::getDiscounts(options)
                                                   : ShopOptionsExt::getSurcharges(options);
}

QString encode(const QList<DischargeDto>& presets) {
    Json list = Json::array();
    for (const DischargeDto& preset : presets) list.push_back(preset.toJson(DischargeJsonType::preset));
    return QString::fromStdString(list.dump());
}

QCoro::Task<SaveResult> save(const DiscountSurchargeEnvironment& envRef, DiscountSurchargeEnum kind,
                             std::int64_t shopId, Change change) {
    const DiscountSurchargeEnvironment env = envRef;  // the caller's may go with its screen
    SaveResult result;
    result.list = listOf(co_await env.fetchShopOptions(shopId), kind);
    const auto sameId = [](const QString& id) {
        return [id](const DischargeDto& entry) { return entry.localId.value_or(QString()) == id; };
    };
    if (change.removeLocalId) {
        const auto it = std::find_if(result.list.begin(), result.list.end(),
                                     sameId(*change.removeLocalId));
        if (it != result.list.end()) result.list.erase(it);
    }
    if (change.put) {
        const auto it = std::find_if(result.list.begin(), result.list.end(),
                                     sameId(change.put->localId.value_or(QString())));
        result.replaced = it != result.list.end();
        if (result.replaced) *it = *change.put;
        else result.list.push_back(*change.put);
    }
    const QString text = encode(result.list);
    Json changes = Json::object();
    changes[DiscountSurchargeKind::key(kind)] = text.toStdString();
    changes["shop_id"] = shopId;
    co_await env.updateShopOptions(std::move(changes));
    // The local copy is the signed-in shop's: another branch's presets have no place in it.
    const std::optional<std::int64_t> current = env.currentShopId ? env.currentShopId() : std::nullopt;
    if (current == shopId && env.saveShopOptions) {
        env.saveShopOptions([&](const ShopOptions& stored) {
            ShopOptions next = stored;
            if (kind == DiscountSurchargeEnum::discount) next.listDiscount = text;
            else next.listSurcharge = text;
            return next;
        });
    }
    co_return result;
}

}  // namespace DiscountSurchargePresets
