#include "common/session/permission_ext.h"

#include "common/session/toast_notifier.h"
#include "common/session/user_manager.h"
#include "common/utils/text_ref.h"

namespace {
constexpr TextRef permissionExtRefusedText{"doNotHavePermission",
                                           "Bạn không được ủy quyền để truy cập tính năng này."};
}  // namespace

bool PermissionExt::isGranted(Permission permission) {
    return UserManager::instance().has(permission);
}

bool PermissionExt::checkAndNoti(Permission permission) {
    return checkAndNoti(isGranted(permission));
}

bool PermissionExt::checkAndNoti(bool granted) {
    if (!granted) ToastNotifier::error(Texts::text(permissionExtRefusedText));
    return granted;
}
