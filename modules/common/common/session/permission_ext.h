#pragma once

#include "common/enums/permission.h"

// The permission checks every gated action asks, against the account in UserManager.
class PermissionExt {
public:
    // Silent test.
    static bool isGranted(Permission permission);
    // The same test; a refusal shows the error toast "doNotHavePermission" (once per call).
    static bool checkAndNoti(Permission permission);
    // Turns an already computed grant (often `a | b`) into one refusal notice; returns it as is.
    static bool checkAndNoti(bool granted);
};

// Granted when the left permission is; otherwise the test of the right one. Never a toast.
inline bool operator|(Permission left, Permission right) {
    return PermissionExt::isGranted(left) || PermissionExt::isGranted(right);
}
