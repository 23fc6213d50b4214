#include <gtest/gtest.h>

#include <functional>

#include <random>

#include "data/entities/printing/print_template_config.h"
#include "printing/print_template/base_config.h"
#include "printing/print_template/base_template.h"
#include "printing/print_template/template_config_normalizer.h"
#include "printing/print_template/template_manager.h"

namespace {

using C = ComponentId;

// Installs stored templates for one test and puts the previous source back afterwards.
class TemplateManagerTest : public ::testing::Test {
protected:
    QList<PrintTemplateConfig> stored;

    void SetUp() override {
        StoredTemplateSource source;
        source.templatesOf = [this](std::int64_t type) {
            QList<PrintTemplateConfig> out;
            for (const PrintTemplateConfig& t : stored) {
                if (t.type == type) out.push_back(t);
            }
            return out;
        };
        source.defaultOf = [this](std::int64_t type) -> std::optional<PrintTemplateConfig> {
            for (const PrintTemplateConfig& t : stored) {
                if (t.type == type && t.isDefault == 1) return t;
            }
            return std::nullopt;
        };
        previous_ = TemplateManager::setStoredTemplateSource(source);
    }
    void TearDown() override { TemplateManager::setStoredTemplateSource(previous_); }

    void store(TypePrint type, std::int64_t id, bool isDefault, const QString& components) {
        PrintTemplateConfig t;
        t.templateConfigId = id;
        t.type = type_print::id(type);
        t.isDefault = isDefault ? 1 : 0;
        t.dataSetting = components;
        stored.push_back(t);
    }

private:
    StoredTemplateSource previous_;
};

QString managerTitle(const ConfigMap& configs) {
    return configs.find(C::nameOfBill)->title;
}

TEST_F(TemplateManagerTest, KindsWithBuildersOfTheirOwnHaveNoTemplate) {
    ConfigMap custom;
    custom.put(BaseConfig::baseConfig().find(C::changeMoney)->copyWith({.enabled = false}));
    for (TypePrint type :
         {TypePrint::shiftTransfer, TypePrint::receiptVoucher, TypePrint::paymentVoucher,
          TypePrint::revenueSummary, TypePrint::productBarcode}) {
        SCOPED_TRACE(std::string(enumName(type)));
        EXPECT_TRUE(TemplateManager::getConfig(type).empty());
        EXPECT_TRUE(TemplateManager::getLayoutOrder(type, custom).isEmpty());
        EXPECT_TRUE(TemplateManager::getLayoutItems(type).isEmpty());
        EXPECT_EQ(TemplateManager::normalizeConfigs(type, custom), custom);  // not repaired
    }
}

TEST_F(TemplateManagerTest, TheChosenTemplateWinsThenTheStoredDefaultThenTheBuiltIn) {
    store(TypePrint::payment, 11, true,
          QStringLiteral(R"([{"idComponent":1,"title":"Mặc định"}])"));
    store(TypePrint::payment, 12, false, QStringLiteral(R"([{"idComponent":1,"title":"Chọn"}])"));
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::payment, 12)),
              QStringLiteral("Chọn"));
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::payment, 99)),
              QStringLiteral("Mặc định"));
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::payment)),
              QStringLiteral("Mặc định"));
    stored.clear();
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::payment, 12)),
              QStringLiteral("Phiếu thanh toán"));
}

TEST_F(TemplateManagerTest, OnlyTheFourStoredKindsReadTheShopsTemplates) {
    const QString components = QStringLiteral(R"([{"idComponent":1,"title":"Của quán"}])");
    for (TypePrint type : {TypePrint::kitchen, TypePrint::onlyKitchenNotStamp,
                           TypePrint::kdsPrintKitchen, TypePrint::debtBill}) {
        store(type, 100 + type_print::id(type), true, components);
    }
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::kitchen)),
              QStringLiteral("Của quán"));
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::onlyKitchenNotStamp)),
              QStringLiteral("Phiếu bếp"));
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::kdsPrintKitchen)),
              QStringLiteral("Phiếu bếp"));
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::debtBill)),
              QStringLiteral("Phiếu nợ"));
}

TEST_F(TemplateManagerTest, AComponentStoredTwiceKeepsTheLaterOneAndBrokenTemplatesPrintDefaults) {
    store(TypePrint::provisional, 1, true,
          QStringLiteral(R"([{"idComponent":1,"title":"A"},{"idComponent":1,"title":"B"}])"));
    EXPECT_EQ(managerTitle(TemplateManager::getConfig(TypePrint::provisional)),
              QStringLiteral("B"));
    stored.clear();
    store(TypePrint::provisional, 1, true, QStringLiteral(R"({"idComponent":1,"title":"A"})"));
    EXPECT_EQ(TemplateManager::getConfig(TypePrint::provisional),
              TemplateManager::getDefaultConfig(TypePrint::provisional));
}

TEST_F(TemplateManagerTest, BothItemLayoutsStoredOnPrintTheOneLineLayout) {
    store(TypePrint::payment, 1, true,
          QStringLiteral(R"([{"idComponent":28,"enabled":true,"extendContent":"[]"},)"
                         R"({"idComponent":56,"enabled":true,"extendContent":"[]"}])"));
    const ConfigMap configs = TemplateManager::getConfig(TypePrint::payment);
    EXPECT_FALSE(configs.enabled(C::viewTitleGeneral));
    EXPECT_FALSE(configs.enabled(C::viewListItemGeneral));
    EXPECT_TRUE(configs.enabled(C::viewTitleGeneral2));
    EXPECT_TRUE(configs.enabled(C::viewListItemGeneral2));
    // The heading had no columns: it takes its default's four, and the row follows them.
    const ComponentConfig& heading = *configs.find(C::viewTitleGeneral2);
    ASSERT_EQ(heading.extendContent.size(), 4);
    const ComponentConfig& row = *configs.find(C::viewListItemGeneral2);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(row.extendContent[i].enabled, heading.extendContent[i].enabled) << i;
    EXPECT_FALSE(row.extendContent[2].enabled);  // price stays off
}

ConfigMap normalizerFixture() {
    return TemplateManager::getDefaultConfig(TypePrint::payment);
}

void normalizerSet(ConfigMap& m, ComponentId id, const ComponentConfig::Changes& changes) {
    m.put(m.find(id)->copyWith(changes));
}

TEST(TemplateRepair, ItemTableCases) {
    const ConfigMap defaults = normalizerFixture();
    struct Case {
        const char* name;
        std::function<void(ConfigMap&)> edit;
        std::function<void(const ConfigMap&)> check;
    } cases[] = {
        {"all four off stay off, columns untouched",
         [](ConfigMap& m) {
             for (C id : {C::viewTitleGeneral, C::viewListItemGeneral, C::viewTitleGeneral2,
                          C::viewListItemGeneral2})
                 normalizerSet(m, id, {.enabled = false});
             normalizerSet(m, C::viewTitleGeneral, {.extendContent = QList<ExtendContent>()});
         },
         [](const ConfigMap& m) {
             EXPECT_FALSE(m.enabled(C::viewTitleGeneral) || m.enabled(C::viewTitleGeneral2));
             EXPECT_TRUE(m.find(C::viewTitleGeneral)->extendContent.isEmpty());
         }},
        {"row price follows an enabled heading price",
         [](ConfigMap& m) {
             normalizerSet(m, C::viewTitleGeneral2, {.enabled = true});
             QList<ExtendContent> heading = m.find(C::viewTitleGeneral2)->extendContent;
             heading[2].enabled = true;
             normalizerSet(m, C::viewTitleGeneral2, {.extendContent = heading});
         },
         [](const ConfigMap& m) {
             EXPECT_TRUE(m.find(C::viewListItemGeneral2)->extendContent[2].enabled);
             EXPECT_TRUE(m.enabled(C::viewListItemGeneral2));
             EXPECT_FALSE(m.enabled(C::viewTitleGeneral));
         }},
        {"a whitespace row value takes the default row",
         [](ConfigMap& m) {
             QList<ExtendContent> row = m.find(C::viewListItemGeneral)->extendContent;
             row[1].value = QStringLiteral("  ");
             row[0].title = QStringLiteral("changed");
             normalizerSet(m, C::viewListItemGeneral, {.extendContent = row});
         },
         [&defaults](const ConfigMap& m) {
             EXPECT_EQ(m.find(C::viewListItemGeneral)->extendContent,
                       defaults.find(C::viewListItemGeneral)->extendContent);
         }},
        {"the two-line heading's switches move the row one column on",
         [](ConfigMap& m) {
             QList<ExtendContent> heading = m.find(C::viewTitleGeneral)->extendContent;
             heading[0].enabled = false;  // quantity
             heading[1].enabled = true;   // price
             normalizerSet(m, C::viewTitleGeneral, {.extendContent = heading});
         },
         [](const ConfigMap& m) {
             const auto& row = m.find(C::viewListItemGeneral)->extendContent;
             EXPECT_TRUE(row[0].enabled);
             EXPECT_FALSE(row[1].enabled);
             EXPECT_TRUE(row[2].enabled);
             EXPECT_TRUE(row[3].enabled);
         }},
        {"change money is switched back on",
         [](ConfigMap& m) { normalizerSet(m, C::changeMoney, {.enabled = false}); },
         [](const ConfigMap& m) { EXPECT_TRUE(m.enabled(C::changeMoney)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigMap configs = normalizerFixture();
        c.edit(configs);
        const ConfigMap before = configs;
        const ConfigMap repaired = TemplateConfigNormalizer::normalize(configs, defaults);
        EXPECT_EQ(configs, before);  // the input is not changed
        c.check(repaired);
    }
}

TEST(TemplateRepair, AShortKitchenTableTakesTheDefaultColumnsKeepingItsSwitches) {
    const ConfigMap defaults = TemplateManager::getDefaultConfig(TypePrint::kitchen);
    ConfigMap configs = defaults;
    QList<ExtendContent> two = defaults.find(C::kitchenItemTable)->extendContent.mid(0, 2);
    two[0].enabled = false;
    two[1].enabled = true;
    two[1].title = QStringLiteral("Số");
    normalizerSet(configs, C::kitchenItemTable, {.enabled = true, .extendContent = two});
    const ComponentConfig& table =
        *TemplateConfigNormalizer::normalize(configs, defaults).find(C::kitchenItemTable);
    ASSERT_EQ(table.extendContent.size(), 3);
    EXPECT_FALSE(table.extendContent[0].enabled);
    EXPECT_TRUE(table.extendContent[1].enabled);
    EXPECT_EQ(table.extendContent[1].title, QStringLiteral("SL"));
    EXPECT_TRUE(table.extendContent[2].enabled);
    EXPECT_TRUE(table.enabled);
}

// Repairing a repaired map changes nothing, for every template's defaults and for random
// damage to the item tables.
TEST(TemplateRepair, RepairIsIdempotent) {
    std::mt19937 random(45);
    const ComponentId tables[] = {C::viewTitleGeneral,  C::viewListItemGeneral,
                                  C::viewTitleGeneral2, C::viewListItemGeneral2,
                                  C::kitchenItemTable,  C::changeMoney};
    for (const auto& row : EnumTable<TypePrint>::rows) {
        const ConfigMap defaults = TemplateManager::getDefaultConfig(row.value);
        if (defaults.empty()) continue;
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(std::string(row.name) + " round " + std::to_string(round));
            ConfigMap configs = defaults;
            for (ComponentId id : tables) {
                ComponentConfig c = *configs.find(id);
                c.enabled = random() % 2 == 0;
                QList<ExtendContent> entries = c.extendContent;
                const int cut = int(random() % 6);
                while (entries.size() > cut) entries.removeLast();
                for (ExtendContent& e : entries) {
                    e.enabled = random() % 2 == 0;
                    if (random() % 5 == 0) e.value = QStringLiteral(" ");
                }
                c.extendContent = entries;
                configs.put(c);
            }
            const ConfigMap once = TemplateConfigNormalizer::normalize(configs, defaults);
            EXPECT_EQ(TemplateConfigNormalizer::normalize(once, defaults), once);
        }
    }
}

TEST(TemplateLayouts, EachKindHasItsLayoutLengthAndDividers) {
    const ConfigMap none;
    struct Case {
        TypePrint type;
        qsizetype length;
        qsizetype dividers;
        qsizetype itemLines;
    } cases[] = {
        {TypePrint::provisional, 47, 4, 7},     {TypePrint::payment, 64, 4, 7},
        {TypePrint::qrPayment, 1, 0, 0},        {TypePrint::debtBill, 48, 4, 5},
        {TypePrint::cancelBill, 41, 4, 5},      {TypePrint::returnOrder, 27, 3, 6},
        {TypePrint::deliver, 27, 4, 2},         {TypePrint::paymentGrab, 16, 4, 2},
        {TypePrint::paymentUtop, 19, 4, 2},     {TypePrint::paymentZalo, 19, 4, 2},
        {TypePrint::refund, 17, 0, 0},          {TypePrint::topUp, 21, 2, 0},
        {TypePrint::ticket, 17, 0, 5},          {TypePrint::exchangeGift, 19, 3, 0},
        {TypePrint::kitchen, 24, 3, 2},         {TypePrint::kitchenSum, 22, 3, 2},
        {TypePrint::checkingKitchen, 22, 3, 2}, {TypePrint::cancelItem, 12, 3, 0},
        {TypePrint::returnItem, 11, 3, 3},      {TypePrint::moveTable, 10, 3, 0},
        {TypePrint::mergeTable, 10, 3, 0},      {TypePrint::foodTicket, 20, 3, 2},
        {TypePrint::serviceTicket, 31, 3, 0},   {TypePrint::laundryTicket, 57, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.type)));
        const QList<ComponentId> order = TemplateManager::getLayoutOrder(c.type, none);
        EXPECT_EQ(order.size(), c.length);
        EXPECT_EQ(order.count(C::divider), c.dividers);
        EXPECT_EQ(TemplateManager::getLayoutItems(c.type, &none).size(), c.itemLines);
    }
}

TEST(TemplateLayouts, TheKitchenTicketFollowsItsConfig) {
    ConfigMap configs = TemplateManager::getDefaultConfig(TypePrint::kitchen);
    EXPECT_EQ(TemplateManager::getLayoutOrder(TypePrint::kitchen, configs).count(C::divider), 3);
    normalizerSet(configs, C::kitchenItemTable, {.enabled = true});
    const QList<ComponentId> withTable =
        TemplateManager::getLayoutOrder(TypePrint::kitchen, configs);
    EXPECT_EQ(withTable.size(), 21);
    EXPECT_EQ(withTable.count(C::divider), 0);
    normalizerSet(configs, C::viewListItemGeneral, {.enabled = true});
    EXPECT_EQ(TemplateManager::getLayoutItems(TypePrint::onlyKitchenNotStamp, &configs),
              (QList<ComponentId>{C::topping, C::discountItem, C::surchargeItem, C::taxItem,
                                  C::itemNote}));
}

TEST(TemplateDefaults, TitlesAndOverridesPerKind) {
    struct Case {
        TypePrint type;
        const char* title;
    } cases[] = {
        {TypePrint::refund, "PHIẾU HOÀN TIỀN"},      {TypePrint::topUp, "PHIẾU NẠP THẺ"},
        {TypePrint::qrPayment, "Hoá đơn tạm tính"},  {TypePrint::paymentUtop, "Utop - Thanh toán"},
        {TypePrint::laundryTicket, "Phiếu nhận đồ"}, {TypePrint::kdsPrintKitchen, "Phiếu bếp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(managerTitle(TemplateManager::getDefaultConfig(c.type)),
                  QString::fromUtf8(c.title));
    }
    EXPECT_EQ(TemplateManager::getDefaultConfig(TypePrint::paymentUtop).find(C::timePrinted)->title,
              QStringLiteral("Lấy đơn lúc"));
    EXPECT_EQ(TemplateManager::getDefaultConfig(TypePrint::paymentGrab).find(C::timePrinted)->title,
              QStringLiteral("In lúc"));

    const ConfigMap debt = TemplateManager::getDefaultConfig(TypePrint::debtBill);
    EXPECT_TRUE(debt.find(C::viewTitleGeneral2)->extendContent[2].enabled);
    EXPECT_TRUE(debt.find(C::viewListItemGeneral2)->extendContent[2].enabled);
    EXPECT_FALSE(debt.enabled(C::viewListItemGeneral));

    // Platform tickets switch the row's price on, but the heading's stays off: after repair no
    // unit price prints.
    const ConfigMap grab = TemplateManager::getConfig(TypePrint::paymentGrab);
    EXPECT_FALSE(grab.find(C::viewListItemGeneral)->extendContent[2].enabled);

    const ConfigMap kitchen = TemplateManager::getConfig(TypePrint::kitchen);
    const auto& row = kitchen.find(C::viewListItemGeneral2)->extendContent;
    EXPECT_TRUE(row[0].enabled && row[1].enabled);
    EXPECT_FALSE(row[2].enabled || row[3].enabled);
    EXPECT_TRUE(kitchen.enabled(C::tableName));

    const ConfigMap laundry = TemplateManager::getDefaultConfig(TypePrint::laundryTicket);
    EXPECT_TRUE(laundry.enabled(C::pickupDate));
    EXPECT_EQ(laundry.find(C::footerQRBill)->value, QStringLiteral("{{ORDER_SYSTEM_ID}}"));
}

}  // namespace
