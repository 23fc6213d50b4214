#include <gtest/gtest.h>

#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_options.h"
#include "external_order/rules/app_order_settings.h"
#include "external_order/rules/external_order_rules.h"

namespace {

using Mode = OrderAutomationMode;

struct FlowCase {
    const char* text;
    Mode pickupMode;
    OrderFlowConfig pickup;
    Mode deliveryMode;
    OrderFlowConfig delivery;
};

OrderFlowConfig automationFlow(ConfirmationFlow c, ExternalPrintType p, CompletionFlow k) {
    return {c, p, k};
}

}  // namespace

TEST(AppOrderSettingsTest, ReadsEveryShapeOfTheOptionAndFallsBackPartByPart) {
    const OrderFlowConfig smart = OrderFlowConfig::preset(Mode::smartAssist);
    const OrderFlowConfig manual = OrderFlowConfig::preset(Mode::manualControl);
    const FlowCase cases[] = {
        {"", Mode::smartAssist, smart, Mode::manualControl, manual},
        {"{}", Mode::smartAssist, smart, Mode::manualControl, manual},
        {"not json", Mode::smartAssist, smart, Mode::manualControl, manual},
        {R"({"pickup":{"mode":2}})", Mode::autoReceive,
         automationFlow(ConfirmationFlow::autoAll, ExternalPrintType::printKitchen,
                        CompletionFlow::manual),
         Mode::manualControl, manual},
        // An empty config object is present: the flow is read from it, every id falling back.
        {R"({"delivery":{"mode":99,"config":{}}})", Mode::smartAssist, smart, Mode::manualControl,
         automationFlow(ConfirmationFlow::autoAll, ExternalPrintType::none, CompletionFlow::manual)},
        {R"({"pickup":{"mode":"3"},"delivery":{"mode":3.9}})", Mode::smartAssist, smart,
         Mode::smartAssist, smart},
        {R"({"pickup":{"mode":true}})", Mode::fullAuto, OrderFlowConfig::preset(Mode::fullAuto),
         Mode::manualControl, manual},
        // A preset mode keeps a stored config that differs from its preset.
        {R"({"pickup":{"mode":1,"config":{"confirmation_flow":0,"print_on_confirm":4,"completion_flow":5}}})",
         Mode::fullAuto,
         automationFlow(ConfirmationFlow::manual, ExternalPrintType::printDelivery,
                        CompletionFlow::autoAfterConfirm),
         Mode::manualControl, manual},
        // The config as a JSON text, ids as texts; completion 3 is the kitchen reminder.
        {R"({"pickup":{"mode":0,"config":"{\"confirmation_flow\":\"2\",\"completion_flow\":3}"}})",
         Mode::custom,
         automationFlow(ConfirmationFlow::autoPaid, ExternalPrintType::none,
                        CompletionFlow::reminderAfterPrintKitchen),
         Mode::manualControl, manual},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.text);
        const AppOrderSettings s = AppOrderSettings::fromJson(Json(std::string(c.text)));
        EXPECT_EQ(s.pickup.mode, c.pickupMode);
        EXPECT_EQ(s.pickup.config, c.pickup);
        EXPECT_EQ(s.delivery.mode, c.deliveryMode);
        EXPECT_EQ(s.delivery.config, c.delivery);
        EXPECT_EQ(s.qrOrder.mode, Mode::fullAuto);
    }
}

TEST(AppOrderSettingsTest, WritesTheDefaultsInTheStoredFormAndReadsBackEveryCombination) {
    EXPECT_EQ(AppOrderSettings::defaults().toJsonText(),
              QStringLiteral(
                  R"({"pickup":{"mode":3,"config":{"confirmation_flow":1,"print_on_confirm":0,"completion_flow":1}},)"
                  R"("delivery":{"mode":4,"config":{"confirmation_flow":1,"print_on_confirm":0,"completion_flow":0}},)"
                  R"("qr_order":{"mode":1,"config":{"confirmation_flow":1,"print_on_confirm":1,"completion_flow":1}}})"));
    for (const auto& c : EnumTable<ConfirmationFlow>::rows) {
        for (const auto& p : EnumTable<ExternalPrintType>::rows) {
            for (const auto& k : EnumTable<CompletionFlow>::rows) {
                AppOrderSettings s = AppOrderSettings::defaults();
                s.delivery = {Mode::custom, {c.value, p.value, k.value}};
                const AppOrderSettings back =
                    AppOrderSettings::fromJson(Json(s.toJsonText().toStdString()));
                ASSERT_EQ(back.delivery, s.delivery);
                ASSERT_EQ(back.pickup, s.pickup);
            }
        }
    }
}

TEST(AppOrderSettingsTest, ChoosesTheFlowByOrderKindAndOnlyForOnlineOrders) {
    const QString option = AppOrderSettings::defaults().toJsonText();
    struct Case {
        std::int64_t app;
        std::int64_t type;
        std::optional<CompletionFlow> completion;  // none: no flow
    } cases[] = {
        {3, 2, CompletionFlow::autoAfterPrintKitchen},  // pick-up: smartAssist
        {3, 1, CompletionFlow::autoAfterPrintKitchen},  // at the shop: QR ordering, fullAuto
        {3, 4, CompletionFlow::manual},                 // delivery: manualControl
        {3, 9, std::nullopt},
        {0, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Order o(QStringLiteral("A"), 1);
        o.externalAppIdentifyId = c.app;
        o.type = c.type;
        const auto flow = AppOrderSettings::flowForOrder(o, option);
        ASSERT_EQ(flow.has_value(), c.completion.has_value());
        if (flow) {
            EXPECT_EQ(flow->completionFlow, *c.completion);
        }
    }
    Order o(QStringLiteral("A"), 1);
    o.externalAppIdentifyId = 3;
    o.type = 2;
    // Without a stored object the automation does not run, defaults or not.
    EXPECT_FALSE(AppOrderSettings::flowForOrder(o, QStringLiteral("{}")));
    EXPECT_FALSE(AppOrderSettings::flowForOrder(o, QStringLiteral("x")));
}

TEST(ExternalOrderRulesTest, ChannelConfigsKeepTheirOrderAndGetTheDefaultStatuses) {
    ShopOptions options;
    options.externalTypeConfig = QStringLiteral(
        R"([{"external_type":"pickup","status_selected":[4]},)"
        R"({"external_type":"take_away","is_enable":false,"status_selected":[]},)"
        R"({"external_type":"foo","status_selected":[9]}, 7])");
    const QList<ExternalTypeConfig> list = ExternalOrderRules::getChannelConfig(options, 16);
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list[0].externalType, ExternalType::dineIn);
    EXPECT_FALSE(list[0].isEnable);
    EXPECT_EQ(list[2].externalType, ExternalType::pickup);
    EXPECT_EQ(list[2].statusSelected, (QList<std::int64_t>{4}));  // the first stored pickup wins
    EXPECT_TRUE(list[3].isEnable);
    EXPECT_EQ(list[3].statusSelected, (QList<std::int64_t>{0, 16, 6}));
    EXPECT_EQ(list[4].externalType, ExternalType::qrTable);
    EXPECT_FALSE(list[4].isEnable);
    EXPECT_EQ(list[4].statusSelected, (QList<std::int64_t>{0, 16, 6}));
    EXPECT_EQ(ExternalOrderRules::getChannelConfig(ShopOptions{}, std::nullopt)[2].statusSelected,
              (QList<std::int64_t>{0, 6}));
}

TEST(ExternalOrderRulesTest, ActionsFollowTheShopsStatusOrderWithDeliveringBeforeTheLast) {
    auto status = [](std::int64_t id, std::int64_t order) {
        OrderStatus s;
        s.statusId = id;
        s.numericalOrder = order;
        return s;
    };
    OrderStatus fresh = status(16, 1);
    fresh.newOrderDefaultFlg = 1;
    OrderStatus serving = status(17, 2);
    serving.startingServiceFlg = 1;
    OrderStatus done = status(14, 3);
    done.defaultCompleteFlg = 1;
    OrderStatus other = status(20, 0);
    ShopOptions options;
    const QList<ActionOrPrint> byDefault =
        ExternalOrderRules::getActionsWithStatus(options, {done, other, serving, fresh});
    const QList<ActionOrPrint> expected = {
        {0, ExternalPrintType::none, ActionType::none},
        {1, ExternalPrintType::none, ActionType::none},
        {16, ExternalPrintType::none, ActionType::delivery},
        {17, ExternalPrintType::none, ActionType::delivery},
        {6, ExternalPrintType::none, ActionType::approve},
        {14, ExternalPrintType::none, ActionType::none},
    };
    EXPECT_EQ(byDefault, expected);
    options.externalButtonSetting = QStringLiteral(R"({"6":4,"0":"3"})");
    const QList<ActionOrPrint> stored = ExternalOrderRules::getActionsWithStatus(options, {});
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].actionType, ActionType::complete);
    EXPECT_EQ(stored[1], (ActionOrPrint{6, ExternalPrintType::none, ActionType::payment}));
}

TEST(ExternalOrderRulesTest, PrintSettingsReadTheOldAndNewCodes) {
    ShopOptions options;
    options.externalPrintSettingByStatus = QStringLiteral(R"({"0":1,"1":2,"16":9})");
    QList<ActionOrPrint> old = ExternalOrderRules::getPrintConfigByStatus(options, 16);
    EXPECT_EQ(old[0].printType, ExternalPrintType::printBill);
    EXPECT_EQ(old[1].printType, ExternalPrintType::printKitchen);
    EXPECT_EQ(old[2].printType, ExternalPrintType::none);
    options.externalPrintSettingByStatus = QStringLiteral(R"({"0":1,"new_format":true})");
    EXPECT_EQ(ExternalOrderRules::getPrintConfigByStatus(options, std::nullopt)[0].printType,
              ExternalPrintType::printKitchen);

    const auto groups = ExternalOrderRules::parsePrintSetting(Json(std::string(
        R"({"3":{"approve_print_external":2,"delivery_print_external":4},"2":5,"22":{"delivery_print_external":4}})")));
    const ExternalOrderRules::PrintRules grab{{"approve_print_external", ExternalPrintType::printBill}};
    EXPECT_EQ(groups.at(PrintSettingGroup::grabFood), grab);
    EXPECT_EQ(groups.at(PrintSettingGroup::userSystem).at("delivery_print_external"),
              ExternalPrintType::none);
    EXPECT_EQ(groups.at(PrintSettingGroup::userSystemAtShop).at("delivery_print_external"),
              ExternalPrintType::printDelivery);

    for (auto [stored, read] : {std::pair<std::optional<std::int64_t>, std::int64_t>{5, 3},
                                {std::nullopt, -1}, {0, 0}, {-1, -1}, {2, 3}}) {
        EXPECT_EQ(ExternalOrderRules::notificationLoopingCount(stored), read);
    }
}
