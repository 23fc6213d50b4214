#include "dual_display/dual_display_setting_reader.h"

#include "data/app_preferences.h"
#include "data/entities/display/dual_display_setting_dto.h"
#include "data/entities/shop/shop_options.h"
#include "data/pref_keys.h"
#include "domain/setting_use_case.h"
#include "resources/s.h"

namespace DualDisplaySettingReader {

DualDisplaySettingDto read(const AppPreferences& preferences, SettingUseCase& settingUseCase) {
    const ShopOptions shop = settingUseCase.getShopOptionsLocal();
    const Json stored = preferences.getHashMap(QString::fromLatin1(PrefKeys::kDualDisplaySetting));
    if (stored.is_object() && !stored.empty()) return DualDisplaySettingDto::fromJson(stored, shop);
    DualDisplaySettingDto dto;
    dto.enableSelectProduct = shop.selectProductSecondScreen == 1;
    dto.enableShowPrice = shop.showPriceSecondScreen == 1;
    dto.itemPerRow = shop.itemPerRowDual;
    dto.selectionMode = dishSelectionModeFromId(shop.typeSelectProductSecondScreen);
    dto.greeting = S::current().welcome();
    return dto;
}

}  // namespace DualDisplaySettingReader
