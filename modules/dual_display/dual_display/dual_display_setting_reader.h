#pragma once

class AppPreferences;
class SettingUseCase;
struct DualDisplaySettingDto;

// The customer display's settings from this computer's preference "dualDisplaySetting" and the
// shop's four product-picking options; the built-in settings with the shop's options when
// nothing is stored.
namespace DualDisplaySettingReader {
DualDisplaySettingDto read(const AppPreferences& preferences, SettingUseCase& settingUseCase);
}
