#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/fund/asset.h"
#include "data/entities/shop/funds_dto.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/shop/shop_options.h"
#include "shifts/shift_ui.h"

// How the consumption of the counted materials is judged at close.
enum class MethodCheckMaterial { byMaterial, byShift };

namespace MethodCheckMaterials {
// In the order they are offered.
QList<MethodCheckMaterial> all();
std::int64_t key(MethodCheckMaterial method);
// 0 is counting at both ends; any other key is judged against the recipe wherever a stock
// check is evaluated, so it shows as that method.
MethodCheckMaterial fromKey(std::int64_t key);
QString title(MethodCheckMaterial method);
// The help text describing what the method does.
QString infor(MethodCheckMaterial method);
}  // namespace MethodCheckMaterials

struct ShiftSettingState {
    ShopBranch branch;
    ShopOptions shopOption;
    QList<Asset> listAssetNonMoney;
    QList<Asset> listAssetMoney;
    QList<FundsDto> fundsSetup;
    QList<FundsDto> shiftVerifyAssets;
    bool isLoading = true;
    MethodCheckMaterial methodCheckMaterialUsed = MethodCheckMaterial::byShift;
    Json shiftShowOptions =
        Json{{"by_product_group", 0}, {"by_unit", 0}, {"by_product", 0}};
    // A stored method key this page does not know; sent back as it was unless a method is
    // chosen, so opening and saving the page never changes it by itself.
    std::optional<std::int64_t> unknownInventoryMethod;
};

namespace ShiftSettingEvents {
struct OnInit {};
struct OnChangeShopOption {
    ShopOptions shopOption;
};
struct OnChangeAsset {
    Asset asset;
    bool value = false;
};
struct OnChangeFundsSetup {
    std::optional<Asset> asset;
    bool value = false;
    std::optional<QList<FundsDto>> list;
};
struct OnChangeShiftShowOptions {
    Json option;  // one key, 1 or 0
};
struct OnChangeMethodCheckMaterial {
    MethodCheckMaterial method = MethodCheckMaterial::byShift;
};
struct OnSaveFundsSetup {
    std::function<void()> onSuccess;
};
struct OnSave {
    std::function<void()> onSuccess;
};
}  // namespace ShiftSettingEvents

struct ShiftSettingEnvironment {
    std::function<QCoro::Task<QList<Asset>>(std::int64_t shopId)> getAllAssets;
    std::function<QCoro::Task<ShopOptions>(std::int64_t shopId)> getShopOptions;
    // Saves on the server and downloads the stored record again.
    std::function<QCoro::Task<void>(Json)> updateShopOptions;
    ShiftUi ui;

    static ShiftSettingEnvironment standard();
};

// The shop's shift settings. Edits stay here until "Lưu"; the funds in the safe, the reasons and
// the counted products are saved by their own pages. Nothing is saved before the settings have
// loaded: a save then would overwrite the shop's settings with the built-in defaults.
class ShiftSettingBloc : public Bloc<ShiftSettingState> {
public:
    ShiftSettingBloc(ShiftSettingEnvironment environment, ShopBranch branch,
                     QObject* parent = nullptr);

    // The page save's map, in the order the server receives it.
    Json saveMap() const;
    static QString fundsText(const QList<FundsDto>& funds);

private:
    ShiftSettingEnvironment env_;
};
