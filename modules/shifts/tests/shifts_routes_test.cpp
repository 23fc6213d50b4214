#include "shifts/cash_denomination_count_page.h"
#include "shifts/shift_page_args.h"
#include "shifts/shifts_routes.h"

#include "common/controls/numbers/counter.h"
#include "resources/s.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(ShiftsRoutes, ServesItsNamesExactlyAndOnlyWithTheirArguments) {
    struct Case {
        const char* name;
        QVariant arguments;
        bool served;
    };
    const Case cases[] = {
        {"/open_shift", QVariant(), true},
        {"/open_shift", QVariant::fromValue(OpenShiftPageArgs{}), true},
        {"/open_shift", QVariant(42), false},
        {"/close_shift", QVariant(), true},
        {"/close_shift", QVariant::fromValue(CloseShiftPageArgs{}), true},
        {"/Open_Shift", QVariant(), false},
        {"/open_shift/", QVariant(), false},
        {"/history_shifts", QVariant(), true},
        {"/shift_orders", QVariant(), false},
        {"/shift_orders", QVariant::fromValue(ShiftOrdersPageArgs{}), true},
        {"/shift_detail", QVariant::fromValue(ShiftDetailPageArgs{}), true},
        {"/shift_detail", QVariant(7), false},
        {"/reason_setting_page", QVariant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + (c.arguments.isValid() ? c.arguments.typeName() : "none"));
        const auto route = ShiftsRoutes::generate({QString::fromLatin1(c.name), c.arguments});
        EXPECT_EQ(route.has_value(), c.served);
        if (route) {
            EXPECT_FALSE(route->fullscreenDialog);
        }
    }
    EXPECT_TRUE(ShiftSettingRoutes::generate(
        {QStringLiteral("/reason_setting_page"), QVariant::fromValue(ReasonSettingArgs{})}));
    EXPECT_FALSE(ShiftSettingRoutes::generate({QStringLiteral("/reason_setting_page"), QVariant()}));
    EXPECT_FALSE(ShiftSettingRoutes::generate({QStringLiteral("/open_shift"), QVariant()}));
    EXPECT_TRUE(ShiftSettingRoutes::generate({QStringLiteral("/shift_setting_page"), QVariant()}));
    EXPECT_TRUE(ShiftSettingRoutes::generate(
        {QStringLiteral("/select_shift_inventory_page"), QVariant::fromValue(SelectShiftInventoryArgs{})}));
    EXPECT_FALSE(ShiftSettingRoutes::generate({QStringLiteral("/select_shift_inventory_page"), QVariant()}));
}

TEST(CashDenominationCountPage, TheCountersAddUpAndConfirmHandsTheTotalOver) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    std::optional<double> confirmed;
    CashDenominationCountPage page({}, [&](double total) { confirmed = total; });
    const QList<Counter*> counters = page.findChildren<Counter*>();
    ASSERT_EQ(counters.size(), 9);
    counters[0]->tapPlus();  // one 500000 note
    counters[0]->tapPlus();
    counters[8]->tapPlus();  // one 1000 note
    EXPECT_EQ(page.count().total(), 1001000);
    auto* total = page.findChild<QLabel*>(QStringLiteral("cashCountTotal"));
    ASSERT_TRUE(total);
    EXPECT_FALSE(total->text().isEmpty());
    page.confirm();
    EXPECT_EQ(confirmed, 1001000);

    CashDenominationCountPage again({}, {});
    EXPECT_EQ(again.count().total(), 0);
}

}  // namespace
