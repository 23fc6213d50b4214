#pragma once

#include <array>

#include "common/enums/enum_table.h"

// The tabs the home page's navigation bar may show. The ids are stored in the preference
// "fnbNavbarItems" and in the account's options, so they are frozen: never renumber a value.
enum class NavbarEnum {
    overview,
    dailyReport,
    inventory,
    reportExpense,
    notification,
    orderReport,
    roomTable,
    shift,
    onlineChannel,
    commission,
    bestSell,
    reportTopping,
    notSellingWell,
    reportArea,
    reportPromotion,
    bussinessReport,
    businessChart,
    ranking,
    feature,
    purchaseOrder,
    importGoods,
    exportGoods,
    inventoryCheck,
    transfer,
    dashboard,
    retailHome,
    invoiceHome,
    online,
    atCounter,
    atTable,
    reservation,
    cashBook,
    inventoryManagement,
    onOffProduct,
    prepaidCard,
    orderCycle,
    report,
    einvoiceReport,
    customer,
    product,
    staff,
    exchangeGift,
    setting
};

template <>
struct EnumTable<NavbarEnum> {
    static constexpr std::string_view typeName = "NavbarEnum";
    // The report tabs whose figures follow the set of branches chosen for reporting (overview,
    // best sellers, areas, profit and loss, ranking) hold the ids 0, 11, 13, 15 and 20.
    static constexpr std::array rows = {
        EnumIdRow<NavbarEnum>{NavbarEnum::overview, "overview", 0},
        EnumIdRow<NavbarEnum>{NavbarEnum::dailyReport, "dailyReport", 1},
        EnumIdRow<NavbarEnum>{NavbarEnum::inventory, "inventory", 2},
        EnumIdRow<NavbarEnum>{NavbarEnum::reportExpense, "reportExpense", 3},
        EnumIdRow<NavbarEnum>{NavbarEnum::notification, "notification", 4},
        EnumIdRow<NavbarEnum>{NavbarEnum::orderReport, "orderReport", 5},
        EnumIdRow<NavbarEnum>{NavbarEnum::roomTable, "roomTable", 6},
        EnumIdRow<NavbarEnum>{NavbarEnum::shift, "shift", 7},
        EnumIdRow<NavbarEnum>{NavbarEnum::onlineChannel, "onlineChannel", 8},
        EnumIdRow<NavbarEnum>{NavbarEnum::commission, "commission", 9},
        EnumIdRow<NavbarEnum>{NavbarEnum::bestSell, "bestSell", 11},
        EnumIdRow<NavbarEnum>{NavbarEnum::reportTopping, "reportTopping", 10},
        EnumIdRow<NavbarEnum>{NavbarEnum::notSellingWell, "notSellingWell", 12},
        EnumIdRow<NavbarEnum>{NavbarEnum::reportArea, "reportArea", 13},
        EnumIdRow<NavbarEnum>{NavbarEnum::reportPromotion, "reportPromotion", 14},
        EnumIdRow<NavbarEnum>{NavbarEnum::bussinessReport, "bussinessReport", 15},
        EnumIdRow<NavbarEnum>{NavbarEnum::businessChart, "businessChart", 16},
        EnumIdRow<NavbarEnum>{NavbarEnum::ranking, "ranking", 20},
        EnumIdRow<NavbarEnum>{NavbarEnum::feature, "feature", 17},
        EnumIdRow<NavbarEnum>{NavbarEnum::purchaseOrder, "purchaseOrder", 18},
        EnumIdRow<NavbarEnum>{NavbarEnum::importGoods, "importGoods", 19},
        EnumIdRow<NavbarEnum>{NavbarEnum::exportGoods, "exportGoods", 21},
        EnumIdRow<NavbarEnum>{NavbarEnum::inventoryCheck, "inventoryCheck", 22},
        EnumIdRow<NavbarEnum>{NavbarEnum::transfer, "transfer", 23},
        EnumIdRow<NavbarEnum>{NavbarEnum::dashboard, "dashboard", 24},
        EnumIdRow<NavbarEnum>{NavbarEnum::retailHome, "retailHome", 25},
        EnumIdRow<NavbarEnum>{NavbarEnum::invoiceHome, "invoiceHome", 26},
        EnumIdRow<NavbarEnum>{NavbarEnum::online, "online", 27},
        EnumIdRow<NavbarEnum>{NavbarEnum::atCounter, "atCounter", 28},
        EnumIdRow<NavbarEnum>{NavbarEnum::atTable, "atTable", 29},
        EnumIdRow<NavbarEnum>{NavbarEnum::reservation, "reservation", 30},
        EnumIdRow<NavbarEnum>{NavbarEnum::cashBook, "cashBook", 31},
        EnumIdRow<NavbarEnum>{NavbarEnum::inventoryManagement, "inventoryManagement", 32},
        EnumIdRow<NavbarEnum>{NavbarEnum::onOffProduct, "onOffProduct", 33},
        EnumIdRow<NavbarEnum>{NavbarEnum::prepaidCard, "prepaidCard", 34},
        EnumIdRow<NavbarEnum>{NavbarEnum::orderCycle, "orderCycle", 35},
        EnumIdRow<NavbarEnum>{NavbarEnum::report, "report", 36},
        EnumIdRow<NavbarEnum>{NavbarEnum::einvoiceReport, "einvoiceReport", 37},
        EnumIdRow<NavbarEnum>{NavbarEnum::customer, "customer", 38},
        EnumIdRow<NavbarEnum>{NavbarEnum::product, "product", 39},
        EnumIdRow<NavbarEnum>{NavbarEnum::staff, "staff", 40},
        EnumIdRow<NavbarEnum>{NavbarEnum::exchangeGift, "exchangeGift", 41},
        EnumIdRow<NavbarEnum>{NavbarEnum::setting, "setting", 42},
    };
};

namespace NavbarIds {
// Tabs reloaded when the set of reporting branches changes (and kept when the working branch does).
inline constexpr std::array<int, 5> manyBranchNavbarIds = {0, 11, 13, 15, 20};
constexpr bool isManyBranch(int id) {
    for (int many : manyBranchNavbarIds) {
        if (many == id) return true;
    }
    return false;
}
}  // namespace NavbarIds
