#pragma once

#include "fnb/fnb_home_start.h"

// The device link inside the application: its objects registered with the application's own
// services (the order store and queue, the shift, the code pool, the shop's device list, toasts),
// its stop at sign-out, the handheld screens' way to the cashier, and the home start's steps.
// A hook whose provider has not landed stays empty, and the link skips it.
namespace DeviceLinkBinding {
// Once, at the main window's start-up.
void install();
// The home start's device-link steps over the registered links.
void bindHomeLinks(FnbHomeStart::Links& links);
}  // namespace DeviceLinkBinding
