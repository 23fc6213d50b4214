#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "data/entities/catalogue/product.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "select_product/product_modifier.h"

// Small catalogue pieces for the picking tests.
inline ProductOptionItem pickOption(const QString& localId, const QString& groupId,
                                    std::int64_t productId, double quantity = 1,
                                    double price = 0) {
    ProductOptionItem o(QStringLiteral("O-") + localId, price);
    o.localId = localId;
    o.groupId = groupId;
    o.productId = productId;
    o.quantity = quantity;
    return o;
}

inline ProductOptionGroup pickGroup(const QString& localId, std::int64_t selectType,
                                    double maxChoose, std::vector<ProductOptionItem> options,
                                    std::int64_t showOption = 1) {
    ProductOptionGroup g;
    g.groupLocalId = localId;
    g.title = QStringLiteral("G-") + localId;
    g.selectType = selectType;
    g.maxChoose = maxChoose;
    g.showOption = showOption;
    g.products.set(std::move(options));
    return g;
}

inline UnitProduct pickUnit(std::int64_t unitId, const QString& name, double price,
                            double exchange = 1) {
    UnitProduct u(unitId, std::nullopt);
    u.unitName = name;
    u.price = price;
    u.unitExchange = exchange;
    u.sellFlg = 1;
    return u;
}

inline Product pickProduct(std::int64_t id, std::vector<UnitProduct> units = {},
                           std::vector<ProductOptionGroup> groups = {}, std::int64_t type = 1) {
    Product p;
    p.productId = id;
    p.productName = QStringLiteral("P%1").arg(id);
    p.productType = type;
    p.unitId = units.empty() ? std::optional<std::int64_t>() : units.front().unitId;
    p.price = units.empty() ? 0 : units.front().price.value_or(0);
    p.units.set(std::move(units));
    if (type == 5) {
        p.comboGroups.set(std::move(groups));
    } else {
        p.optionGroups.set(std::move(groups));
    }
    return p;
}

// The environment of one configuration: permissions by name, refusals and messages recorded.
struct PickEnv {
    std::set<Permission> granted;
    std::vector<QString> errors;
    std::vector<ProductSuggestion> suggestions;
    std::vector<Product> catalogue;

    ProductModifierEnvironment make() {
        ProductModifierEnvironment env;
        env.isGranted = [this](Permission p) { return granted.count(p) > 0; };
        env.checkAndNoti = [this](Permission p) {
            if (granted.count(p)) return true;
            errors.push_back(S::current().doNotHavePermission());
            return false;
        };
        env.showError = [this](const QString& message) { errors.push_back(message); };
        env.loadSuggestions = [this](std::int64_t) { return suggestions; };
        env.loadProducts = [this](const std::vector<std::int64_t>& ids) {
            std::vector<Product> out;
            for (const Product& p : catalogue) {
                if (std::find(ids.begin(), ids.end(), p.productId.value_or(0)) != ids.end())
                    out.push_back(p);
            }
            return out;
        };
        return env;
    }
};

class PickTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
    PickEnv env;
};
