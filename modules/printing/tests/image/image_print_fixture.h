#pragma once

#include "data/entities/printing/print_template_config.h"
#include "printing/image/print_widget_builder.h"
#include "printing/print_template/template_manager.h"

#include <initializer_list>

// A print data of the kind with the given number of ordinary lines, each with a price, a total
// and a topping, under a shop header; the money in round thousands.
inline PrintData imagePrintBill(TypePrint type, int lines) {
    PrintData data(type);
    data.shopName = "Zentil Cafe";
    data.shopAddress = "12 Lý Thường Kiệt, Hà Nội";
    data.orderCode = "HD0042";
    data.orderLocalId = "L-77";
    data.timeCreated = "2026-12-17 09:30:00";
    data.placeName = "Bàn 5";
    double total = 0;
    for (int i = 0; i < lines; ++i) {
        ItemData item(QString("Trà sữa số %1").arg(i + 1));
        item.itemQuantity = 1 + i % 3;
        item.itemPrice = 35000 + 1000 * (i % 5);
        item.totalPrice = item.itemQuantity * item.itemPrice;
        item.grandTotal = item.totalPrice;
        ToppingData pearl;
        pearl.name = "Trân châu";
        pearl.quantity = 1;
        pearl.price = 5000;
        pearl.totalPrice = 5000 * item.itemQuantity;
        item.toppingData = {pearl};
        total += item.totalPrice;
        data.items.append(item);
    }
    data.totalPrice = total;
    data.totalPay = total;
    data.totalPaid = total + 5000;
    data.changeMoney = 5000;
    return data;
}

// The kind's built-in components, every one switched off but the listed ones, which take the
// given changes.
inline ConfigMap imageOnlyComponents(TypePrint type,
                                     std::initializer_list<std::pair<ComponentId, ComponentConfig::Changes>> on) {
    ConfigMap map;
    for (ComponentConfig config : TemplateManager::getDefaultConfig(type).values()) {
        config.enabled = false;
        map.put(config);
    }
    for (const auto& [id, changes] : on) {
        ComponentConfig config = map.find(id) ? *map.find(id) : ComponentConfig();
        config.component = id;
        ComponentConfig::Changes withOn = changes;
        withOn.enabled = true;
        map.put(config.copyWith(withOn));
    }
    return map;
}

inline PrintImageEnvironment imageTestEnvironment(bool versionLine = true) {
    PrintImageEnvironment env;
    env.printOption.printVerionApp = versionLine;
    env.appVersion = "1.2.3";
    env.languageCode = "vi";
    return env;
}
