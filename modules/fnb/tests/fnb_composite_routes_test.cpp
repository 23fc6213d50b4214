#include <gtest/gtest.h>

#include <memory>

#include "common/controls/buttons/c_button.h"
#include "composite/banners/c_banner_detail_page.h"
#include "composite/print/print_kitchen_items_page.h"
#include "composite/print/print_ticket_page.h"
#include "fnb/composite_router.h"
#include "fnb/fnb_composite_routes.h"
#include "fnb/fnb_config.h"
#include "home/banner_dto.h"
#include "ordering/screens/ordering_page_args.h"
#include "resources/s.h"

namespace {

Order fnbCompositeRoutesOrder() {
    Order order(QStringLiteral("order-1"), 7);
    order.prepaidCards = {Json{{"scan_card_id", "CARD-A"}, {"product_name", "Gội đầu"}},
                          Json{{"scan_card_id", "CARD-B"}, {"product_name", "Massage"}}};
    return order;
}

}  // namespace

// The edition's router reaches each composite page by its name with the arguments its callers
// push: the order screens' kitchen-reprint arguments, a bare order for the tickets, the banner
// carousel's banner.
TEST(FnbCompositeRoutesTest, TheEditionRouterOpensEachCompositePageFromItsCallersArguments) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    const CompositeRouter router = FnbConfig().buildRouter();
    EXPECT_TRUE(router.findDuplicates().empty());

    const auto build = [&](const char* name, QVariant arguments) {
        const CompositeRouter::Resolution found = router.resolve({QString::fromLatin1(name), arguments});
        EXPECT_EQ(found.answeredBy, "CommonRoutes") << name;
        return std::unique_ptr<QWidget>(found.desc.builder(found.desc.settings));
    };

    auto kitchen = build(PrintKitchenItemsPage::kRouteName,
                         QVariant::fromValue(PrintKitchenItemsRouteArgs{fnbCompositeRoutesOrder(), true, {}}));
    ASSERT_NE(qobject_cast<PrintKitchenItemsPage*>(kitchen.get()), nullptr);

    auto tickets = build(PrintTicketPage::kRouteName, QVariant::fromValue(fnbCompositeRoutesOrder()));
    auto* ticketPage = qobject_cast<PrintTicketPage*>(tickets.get());
    ASSERT_NE(ticketPage, nullptr);
    EXPECT_EQ(ticketPage->flags().size(), 2u);  // one row per card the order issued

    BannerDto banner;
    banner.title = QStringLiteral("Mở tài khoản");
    banner.description = QStringLiteral("<p>Nội dung</p>");
    banner.buttonName = QStringLiteral("Đăng ký");
    banner.secondaryUrl = QStringLiteral("integration-bidv");
    auto detail = build(CBannerDetailPage::kRouteName, QVariant::fromValue(banner));
    auto* detailPage = qobject_cast<CBannerDetailPage*>(detail.get());
    ASSERT_NE(detailPage, nullptr);
    EXPECT_NE(detailPage->actionButton(), nullptr);  // the button name came across

    // A push without the page's arguments is refused rather than opening an empty page.
    const CompositeRouter::Resolution bare = router.resolve({QString::fromLatin1(PrintKitchenItemsPage::kRouteName), {}});
    EXPECT_THROW(bare.desc.builder(bare.desc.settings), std::invalid_argument);
}

// The reprint right is asked at every tap; an approval given before the page opened stands in
// for it, and without either the page may not print.
TEST(FnbCompositeRoutesTest, AKitchenReprintNeedsTheRightOrAnApprovalGivenBeforehand) {
    EXPECT_TRUE(FnbCompositeRoutes::kitchenPorts(true).mayReprint());
    EXPECT_FALSE(FnbCompositeRoutes::kitchenPorts(false).mayReprint());  // no user is signed in

    const std::vector<PrepaidCard> cards = FnbCompositeRoutes::issuedCards(fnbCompositeRoutesOrder());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].scanCardId, "CARD-B");
}
