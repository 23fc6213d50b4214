#pragma once

#include <QString>

#include "common/enums/permission.h"
#include "data/entities/shop/smart_otp_setting_dto.h"

// What the screens show of a guarded action, and the permission that lets a user act without a
// code.
namespace SmartOtpActionView {
// The action's title in the current language.
QString title(SmartOtpAction action);
// Every action needs a code unless the shop's settings say otherwise.
constexpr bool defaultEnabled(SmartOtpAction) { return true; }
// The permission a caller checks first; an action with a further condition (a saved line after
// printing) names its permissions to the guard itself.
Permission permission(SmartOtpAction action);
// "SmartOtpAction." followed by the value name.
QString text(SmartOtpAction action);
}  // namespace SmartOtpActionView
