#pragma once

#include "common/enums/enum_table.h"

// The features the home page can show as tiles, the navigation can select and an app link can
// name. The home preferences store chosen components by value name ("atTable"), so the names
// are a storage format: keep them exactly. Read stored names with enumFromName<Component>; a
// name no value bears is dropped by the reader.
enum class Component {
    buyPaper,
    atCounter,
    atTable,
    quickPayment,
    orderHistory,
    reservation,
    cashBook,
    report,
    revenueExpense,
    prepaidCard,
    orderCycle,
    eInvoice,
    purchaseOrder,
    importGoods,
    exportGoods,
    warehouse,
    inventoryCheck,
    transfer,
    warehouseList,
    onOffProduct,
    online,
    orderAutomationSettings,
    share,
    customer,
    product,
    staff,
    promotion,
    exchangeGift,
    utilities,
    sync,
    handbook,
    setting,
    taxDeclaration,
    createTreatment,
    smartOtpDisplay,
    smartOtpConfig,
    inventoryManagement,
    more
};

template <>
struct EnumTable<Component> {
    static constexpr std::string_view typeName = "Component";
    static constexpr std::array rows = {
        EnumRow<Component>{Component::buyPaper, "buyPaper"},
        EnumRow<Component>{Component::atCounter, "atCounter"},
        EnumRow<Component>{Component::atTable, "atTable"},
        EnumRow<Component>{Component::quickPayment, "quickPayment"},
        EnumRow<Component>{Component::orderHistory, "orderHistory"},
        EnumRow<Component>{Component::reservation, "reservation"},
        EnumRow<Component>{Component::cashBook, "cashBook"},
        EnumRow<Component>{Component::report, "report"},
        EnumRow<Component>{Component::revenueExpense, "revenueExpense"},
        EnumRow<Component>{Component::prepaidCard, "prepaidCard"},
        EnumRow<Component>{Component::orderCycle, "orderCycle"},
        EnumRow<Component>{Component::eInvoice, "eInvoice"},
        EnumRow<Component>{Component::purchaseOrder, "purchaseOrder"},
        EnumRow<Component>{Component::importGoods, "importGoods"},
        EnumRow<Component>{Component::exportGoods, "exportGoods"},
        EnumRow<Component>{Component::warehouse, "warehouse"},
        EnumRow<Component>{Component::inventoryCheck, "inventoryCheck"},
        EnumRow<Component>{Component::transfer, "transfer"},
        EnumRow<Component>{Component::warehouseList, "warehouseList"},
        EnumRow<Component>{Component::onOffProduct, "onOffProduct"},
        EnumRow<Component>{Component::online, "online"},
        EnumRow<Component>{Component::orderAutomationSettings, "orderAutomationSettings"},
        EnumRow<Component>{Component::share, "share"},
        EnumRow<Component>{Component::customer, "customer"},
        EnumRow<Component>{Component::product, "product"},
        EnumRow<Component>{Component::staff, "staff"},
        EnumRow<Component>{Component::promotion, "promotion"},
        EnumRow<Component>{Component::exchangeGift, "exchangeGift"},
        EnumRow<Component>{Component::utilities, "utilities"},
        EnumRow<Component>{Component::sync, "sync"},
        EnumRow<Component>{Component::handbook, "handbook"},
        EnumRow<Component>{Component::setting, "setting"},
        EnumRow<Component>{Component::taxDeclaration, "taxDeclaration"},
        EnumRow<Component>{Component::createTreatment, "createTreatment"},
        EnumRow<Component>{Component::smartOtpDisplay, "smartOtpDisplay"},
        EnumRow<Component>{Component::smartOtpConfig, "smartOtpConfig"},
        EnumRow<Component>{Component::inventoryManagement, "inventoryManagement"},
        EnumRow<Component>{Component::more, "more"},
    };
};
