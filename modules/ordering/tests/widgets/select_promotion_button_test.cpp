#include <QApplication>

#include <gtest/gtest.h>

#include "common/enums/tax_promotion_enums.h"
#include "ordering/widgets/select_promotion_button.h"
#include "sales_core/cart/sales_core_routes.h"
#include "tests/order/ordering_order_fixture.h"

namespace {

Promotion selectButtonPromotion(std::int64_t id, PromotionTypeEnum type) {
    Promotion promotion;
    promotion.promotionId = id;
    promotion.promotionType = enumId(type);
    return promotion;
}

class SelectPromotionButtonTest : public OrderingOrderTest {
protected:
    void SetUp() override {
        OrderingOrderTest::SetUp();
        navigator.resize(400, 700);
        navigator.setRouteFactory([this](const RouteSettings& settings) -> QWidget* {
            opened.push_back(settings.name);
            return new QWidget;
        });
        auto* screen = new QWidget;
        navigator.openPage(screen);
        navigator.show();
        start();
        button = new SelectPromotionButton(bloc.get(), nullptr, nullptr, guard, {}, screen);
    }

    std::vector<QString> opened;
    Navigator navigator;
    RoutePushGuard guard;
    SelectPromotionButton* button = nullptr;
};

const QString kSelectButtonPicker = QString::fromLatin1(SalesCoreRoutes::kSelectPromotion);
const QString kSelectButtonGifts = QString::fromLatin1(SalesCoreRoutes::kSelectFreeGift);

TEST_F(SelectPromotionButtonTest, OnlyANewlyChosenFreeGiftGoesThroughTheGiftPicker) {
    struct Case {
        const char* name;
        std::vector<Promotion> applied;
        std::vector<Promotion> chosen;
        bool giftPicker;
    } cases[] = {
        {"a bill discount", {}, {selectButtonPromotion(3, PromotionTypeEnum::discountBill)}, false},
        {"a new free gift", {}, {selectButtonPromotion(5, PromotionTypeEnum::freeGift)}, true},
        {"a free gift already applied",
         {selectButtonPromotion(5, PromotionTypeEnum::freeGift)},
         {selectButtonPromotion(5, PromotionTypeEnum::freeGift)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        OrderingOrderState::Changes applied;
        applied.appliedPromotions = c.applied;
        bloc->add(OnSetState{bloc->state().copyWith(std::move(applied)), std::nullopt});
        orderingDrain();
        button->open();
        button->open();  // a double tap opens one picker
        orderingDrain();
        ASSERT_EQ(opened, std::vector<QString>{kSelectButtonPicker});
        button->submit(c.chosen, std::nullopt);
        orderingDrainAndDelete();
        // The promotion picker is closed either way; only a new gift opens the gift picker.
        const bool giftOnTop = navigator.currentRoute()->settings().name == kSelectButtonGifts;
        EXPECT_EQ(giftOnTop, c.giftPicker);
        EXPECT_EQ(opened.size(), c.giftPicker ? 2u : 1u);
        navigator.popUntil([](Route* route) { return route->isFirst(); });
        orderingDrainAndDelete();
    }
}

TEST_F(SelectPromotionButtonTest, ADisabledButtonOpensNothing) {
    button->setActive(false);
    button->click();
    orderingDrain();
    EXPECT_TRUE(opened.empty());
}

}  // namespace
