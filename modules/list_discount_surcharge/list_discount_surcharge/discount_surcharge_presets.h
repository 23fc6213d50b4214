#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/shop/shop_options.h"
#include "list_discount_surcharge/discount_surcharge_enum.h"
#include "sales_core/settings/shop_setting_editor.h"

namespace QCoro {
template <typename T>
class Task;
}

// Longest preset name the form takes; the server keeps the whole list in one settings text.
inline constexpr int kDiscountSurchargeNameMaxLength = 100;

// What the preset screens reach outside themselves: the settings editor, the shop's funds and
// fresh local ids.
struct DiscountSurchargeEnvironment : ShopSettingEditor {
    std::function<QCoro::Task<QList<Asset>>(std::int64_t shopId)> fetchAssets;
    std::function<QString()> newLocalId;

    static DiscountSurchargeEnvironment standard();
};

// Reading and writing one kind's preset list.
//
// Two devices may edit the same list: a change is therefore applied to the list as the server
// holds it at the moment of saving, never written over it from a copy read when a screen opened.
namespace DiscountSurchargePresets {

QList<DischargeDto> listOf(const ShopOptions& options, DiscountSurchargeEnum kind);
// The stored text: an array of the presets in the preset shape.
QString encode(const QList<DischargeDto>& presets);

// What a save does to the list it finds on the server.
struct Change {
    std::optional<DischargeDto> put;      // replaces the entry with its local id, else appended
    std::optional<QString> removeLocalId;  // removes the entry with this local id
};
struct SaveResult {
    QList<DischargeDto> list;  // the list as saved
    bool replaced = false;     // `put` replaced an existing entry
};

// Fetches the shop's current list, applies the change, sends it and mirrors it into the local
// copy when the shop is the signed-in one. Throws on any failure, leaving everything as it was.
QCoro::Task<SaveResult> save(const DiscountSurchargeEnvironment& env, DiscountSurchargeEnum kind,
                             std::int64_t shopId, Change change);

}  // namespace DiscountSurchargePresets
