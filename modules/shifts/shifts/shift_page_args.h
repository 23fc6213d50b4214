#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/order/order.h"
#include "data/entities/shift/recently_shift.h"
#include "data/entities/shop/shift_inventory_dto.h"
#include "data/entities/shop/shop_branch.h"

// The arguments of the shift routes. The caller owns what it passes; the pages only read it.

// "/open_shift": `onDone` runs once after a successful opening, just before the page closes.
struct OpenShiftPageArgs {
    std::function<void()> onDone;
};

// "/close_shift": the shift to close (none: this device's current shift) and what to run after
// it closed.
struct CloseShiftPageArgs {
    std::optional<RecentlyShift> shift;
    std::function<void()> onDone;
};

// "/shift_orders": the orders behind one figure of a shift, under its label.
struct ShiftOrdersPageArgs {
    QList<Order> orders;
    QString title;
};

// "/shift_detail": a past or open shift of a branch.
struct ShiftDetailPageArgs {
    RecentlyShift shift;
    ShopBranch branch;
    bool isClosed = false;
};

// How the reason settings open: as a list, with the add dialog over it, or in edit mode.
enum class ReasonSettingPageType { normal, add, edit };

// "/reason_setting_page": the shop's reasons as JSON maps and the branch whose shop id the
// save sends. The page answers with the saved list of maps.
struct ReasonSettingArgs {
    QList<Json> reasons;
    ShopBranch branch;
    ReasonSettingPageType pageType = ReasonSettingPageType::normal;
};

// What "/reason_setting_page" answers after a save: the saved reasons as JSON maps.
struct ReasonSettingResult {
    QList<Json> reasons;
};

// "/select_shift_inventory_page": the products counted at shift open and close.
struct SelectShiftInventoryArgs {
    QList<ShiftInventoryDto> inventorySetup;
    ShopBranch branch;
};

Q_DECLARE_METATYPE(OpenShiftPageArgs)
Q_DECLARE_METATYPE(CloseShiftPageArgs)
Q_DECLARE_METATYPE(ShiftOrdersPageArgs)
Q_DECLARE_METATYPE(ShiftDetailPageArgs)
Q_DECLARE_METATYPE(ReasonSettingArgs)
Q_DECLARE_METATYPE(ReasonSettingResult)
Q_DECLARE_METATYPE(SelectShiftInventoryArgs)

// What "/select_shift_inventory_page" answers after a save: the chosen lines, in order.
struct SelectShiftInventoryResult {
    QList<ShiftInventoryDto> lines;
};
Q_DECLARE_METATYPE(SelectShiftInventoryResult)
