#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "delivery/delivery_detail_bloc.h"
#include "delivery/delivery_pages.h"
#include "delivery/delivery_routes.h"
#include "delivery_fixture.h"

namespace {

// Saves what a page shows when ZENTIL_SCREENSHOT_DIR names a folder (for reviews); no-op else.
void pagesSaveShot(QWidget& page, const char* name) {
    const QString dir = qEnvironmentVariable("ZENTIL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    page.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

TEST(DeliveryPagesTest, TheOrderScreenListsBothLinesOfOneProductAndDeletesTheOneTapped) {
    DeliveryWorld world;
    OrderingDeliveryPage page(world.environment(), nullptr);
    page.resize(1100, 700);
    page.show();
    deliveryDrain(*page.bloc());
    OrderItemSpec two = OrderItemSpec::initProduct(deliveryProduct(10, 50000));
    two.quantity = 2;
    two.price = 50000;
    OrderItemSpec one = two;
    one.quantity = 1;
    page.bloc()->add(OrderingDeliveryEvents::OnChangeOrderItemDelivery{
        {{deliveryProduct(10, 50000), two, {}}, {deliveryProduct(10, 50000), one, {}}}});
    page.bloc()->add(OrderingDeliveryEvents::OnChangeCustomerDelivery{deliveryCustomer(3)});
    deliveryDrain(*page.bloc());
    auto* summary = page.findChild<QLabel*>(QStringLiteral("deliverySummary"));
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->text().contains(QStringLiteral("150")));
    pagesSaveShot(page, "delivery_order_screen");

    const QString second = page.bloc()->state().order.orderItems.items()[1].orderProductLocalId;
    auto* remove = page.findChild<QPushButton*>(QStringLiteral("deleteLine_") + second);
    ASSERT_TRUE(remove);
    remove->click();
    deliveryDrain(*page.bloc());
    ASSERT_EQ(page.bloc()->state().order.orderItems.size(), 1u);
    EXPECT_DOUBLE_EQ(page.bloc()->state().order.orderItems.items()[0].number, 2);
}

TEST(DeliveryPagesTest, TheDetailShowsReceiverAndMoneyLines) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    Order order(QStringLiteral("d5"), kDeliveryShop);
    order.code = QStringLiteral("HD0005");
    order.total = 200000;
    order.grandTotal = 200000;
    OrderDelivery record;
    record.receiverName = QStringLiteral("Lan");
    record.receiverTel = QStringLiteral("0909");
    record.shippingAddress = QStringLiteral("1 Lê Lợi");
    record.cod = 230000;
    order.orderDelivery = record.toString();
    DeliveryDetailPage page(order, DeliveryDetailEnvironment{}, nullptr);
    page.resize(700, 600);
    page.show();
    deliveryDrain(*page.bloc());
    QStringList texts;
    for (QLabel* label : page.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("HD0005")));
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("1 Lê Lợi")));
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("230")));
    pagesSaveShot(page, "delivery_detail_screen");
}

TEST(DeliveryPagesTest, RoutesNeedTheirArguments) {
    EXPECT_TRUE(DeliveryRoutes::generate({QString::fromLatin1(DeliveryRoutes::kOrderingDelivery), {}}));
    EXPECT_FALSE(DeliveryRoutes::generate({QStringLiteral("/elsewhere"), {}}));
    const auto detail = DeliveryRoutes::generate({QString::fromLatin1(DeliveryRoutes::kDetail), QVariant(5)});
    ASSERT_TRUE(detail);
    EXPECT_THROW(detail->builder(detail->settings), std::invalid_argument);
}

}  // namespace
