#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order.h"
#include "data/entities/staff/staff.h"
#include "resources/s.h"
#include "sales_core/cart/controls/sc_delete_button.h"
#include "sales_core/cart/line/sc_order_item.h"
#include "sales_core/cart/line/sc_order_item_list.h"

namespace {

OrderItem cartLine(const QString& id, double price = 50000, double number = 1) {
    OrderItem line(id, QStringLiteral("o1"), 1, 1, 1, QStringLiteral("Trà đào"));
    line.price = price;
    line.productPrice = price;
    line.number = number;
    line.grandTotal = price * number;
    line.status = -1;
    line.productType = 1;
    return line;
}

QString cartExtra(int promotionType, const QString& name = QStringLiteral("KM hè")) {
    return QString::fromStdString(
        Json{{"promotion_type", promotionType}, {"promotion_name", name.toStdString()}}.dump());
}

QLabel* cartLabel(const QWidget& view, const char* name) {
    return view.findChild<QLabel*>(QString::fromLatin1(name));
}
bool cartHas(const QWidget& view, const char* name) {
    return view.findChild<QWidget*>(QString::fromLatin1(name)) != nullptr;
}
bool cartStruck(const QWidget& view, const char* name) {
    QLabel* label = cartLabel(view, name);
    return label && label->font().strikeOut();
}

// The row kinds the order screens show, each with the rows it must and must not have.
TEST(CartLineViewTest, EachKindOfLineShowsItsOwnRows) {
    auto order = std::make_shared<Order>();
    struct Case {
        const char* name;
        std::function<void(OrderItem&, Order&)> setup;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        bool struck;
    } cases[] = {
        {"plain line", [](OrderItem&, Order&) {}, {"unitPrice", "trashButton"},
         {"promotionRow", "discountRow", "waitConfirmRow"}, false},
        {"free gift", [](OrderItem& l, Order&) { l.extra = cartExtra(0); },
         {"promotionRow", "deleteButton"}, {"unitPrice"}, false},
        {"promoted price", [](OrderItem& l, Order&) { l.extra = cartExtra(10); l.productPrice = 60000; },
         {"promotionRow", "listPrice"}, {"deleteButton"}, false},
        {"cancelled with a reason",
         [](OrderItem& l, Order&) { l.status = 5; l.cancelReason = QStringLiteral("Hết món"); },
         {"cancelReasonRow"}, {"trashButton"}, true},
        {"moved by a split", [](OrderItem& l, Order&) { l.status = 8; }, {}, {"trashButton"}, true},
        {"zero-total line of a reservation",
         [](OrderItem& l, Order& o) { l.grandTotal = 0; o.sourceType = 4; }, {}, {}, true},
        {"waiting for confirmation", [](OrderItem& l, Order&) { l.status = 1; },
         {"waitConfirmRow"}, {}, false},
        {"discount, surcharge and tax",
         [](OrderItem& l, Order&) {
             l.discountPercent = 10;
             l.discountPrice = 5000;
             l.surchargePrice = 4500;
             l.productTaxPrice = 2000;
             l.productTaxPercent = 8;
             l.noteProduct = QStringLiteral("Ít đá");
         },
         {"discountRow", "surchargeRow", "taxRow", "noteRow"}, {}, false},
        {"service with its times",
         [](OrderItem& l, Order&) {
             l.productType = 2;
             l.fromTime = QStringLiteral("2026-12-17 09:30:00");
             l.toTime = QStringLiteral("2026-12-17 10:15:00");
         },
         {"timeRow"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderItem line = cartLine(QStringLiteral("l1"));
        Order o;
        c.setup(line, o);
        SCOrderItemSettings settings;
        settings.showDeleteButton = true;
        settings.showTax = true;
        SCOrderItem view(line, std::make_shared<const Order>(o), settings);
        for (const char* name : c.shown) EXPECT_TRUE(cartHas(view, name)) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(cartHas(view, name)) << name;
        EXPECT_EQ(cartStruck(view, "name"), c.struck);
        EXPECT_EQ(cartStruck(view, "grandTotal"), c.struck);
    }
}

TEST(CartLineViewTest, AdjustmentRowsCarryTheirSignsAndLabels) {
    OrderItem line = cartLine(QStringLiteral("l1"), 50000, 2);
    line.discountPercent = 10;
    line.discountPrice = 5000;
    line.surchargePrice = 4500;
    line.productTaxPrice = 2000;
    line.productTaxPercent = 8;
    SCOrderItemSettings settings;
    settings.showTax = true;
    SCOrderItem view(line, std::make_shared<const Order>(), settings);
    auto rowText = [&](const char* row, const char* part) {
        QWidget* w = view.findChild<QWidget*>(QString::fromLatin1(row));
        return w ? w->findChild<QLabel*>(QString::fromLatin1(part))->text() : QString();
    };
    EXPECT_EQ(rowText("discountRow", "label"), S::current().discount() + QStringLiteral(" (10%)"));
    EXPECT_EQ(rowText("discountRow", "amount"), NumberFormatUtils::format(-10000.0));
    NumberFormatOptions signed_;
    signed_.showPositiveSign = true;
    EXPECT_EQ(rowText("surchargeRow", "amount"), NumberFormatUtils::format(9000.0, signed_));
    // Prices before tax: the tax is added on top, so it carries the plus sign.
    EXPECT_EQ(rowText("taxRow", "amount"), NumberFormatUtils::format(4000.0, signed_));
    // Without canDeleteAdjustments the rows offer no delete button.
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("discountRow"))
                     ->findChild<SCDeleteButton*>());
}

TEST(CartLineViewTest, ACancelledComboShowsEveryChildAndALiveOneOnlyItsLiveChildren) {
    OrderItem parent = cartLine(QStringLiteral("p"));
    parent.productType = 5;
    parent.extra = cartExtra(8);
    OrderItem kept = cartLine(QStringLiteral("c1"));
    kept.orderProductParentId = QStringLiteral("p");
    OrderItem dropped = cartLine(QStringLiteral("c2"));
    dropped.orderProductParentId = QStringLiteral("p");
    dropped.status = 5;
    Order order;
    order.orderItems.add(parent);
    order.orderItems.add(kept);
    order.orderItems.add(dropped);
    EXPECT_EQ(SCOrderItem::comboChildren(parent, order).size(), 1u);
    parent.status = 5;
    EXPECT_EQ(SCOrderItem::comboChildren(parent, order).size(), 2u);
    parent.status = -1;
    SCOrderItem view(parent, std::make_shared<const Order>(order), {});
    EXPECT_EQ(view.findChildren<QLabel*>(QStringLiteral("comboChild")).size(), 1);
    // A combo promotion's own tag has no delete button.
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("promotionRow"))
                     ->findChild<SCDeleteButton*>());
}

TEST(CartLineViewTest, RemovingTheLinesOwnDiscountOrSurcharge) {
    OrderItem line = cartLine(QStringLiteral("l1"));
    line.discountPercent = 10;
    line.discountPrice = 5000;
    line.discountReason = QStringLiteral("Quen");
    line.surchargePercent = 10;
    line.surchargePrice = 4500;
    // The surcharge per unit is fixed at 10 % of the undiscounted price.
    const OrderItem noDiscount = SCOrderItem::withoutDiscount(line);
    EXPECT_EQ(noDiscount.discountPrice, 0);
    EXPECT_EQ(noDiscount.discountPercent, 0);
    EXPECT_FALSE(noDiscount.discountReason);
    EXPECT_EQ(noDiscount.surchargePrice, 5000);
    const OrderItem noSurcharge = SCOrderItem::withoutSurcharge(line);
    EXPECT_EQ(noSurcharge.surchargePrice, 0);
    EXPECT_EQ(noSurcharge.surchargePercent, 0);
    EXPECT_EQ(noSurcharge.discountPrice, 5000);

    // A promotion's discount goes out through the promotion path, never as a changed line.
    int promotions = 0;
    std::vector<OrderItem> changed;
    SCOrderItemSettings settings;
    settings.canDeleteAdjustments = true;
    settings.onDeletePromotion = [&] { ++promotions; };
    settings.onChanged = [&](const OrderItem& l) { changed.push_back(l); };
    line.discountId = 42;
    SCOrderItem promoted(line, std::make_shared<const Order>(), settings);
    promoted.deleteDiscount();
    EXPECT_EQ(promotions, 1);
    EXPECT_TRUE(changed.empty());
    promoted.deleteSurcharge();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].surchargePrice, 0);
}

TEST(CartLineViewTest, BilledTimeReadsInHoursAndMinutes) {
    EXPECT_EQ(SCOrderItem::billedTimeText(90), QStringLiteral("1h 30m"));
    EXPECT_EQ(SCOrderItem::billedTimeText(60), QStringLiteral("1h "));
    EXPECT_EQ(SCOrderItem::billedTimeText(45), QStringLiteral("45m"));
    EXPECT_EQ(SCOrderItem::billedTimeText(0), QString());
}

TEST(CartLineViewTest, AnHourlyLineOffersPauseWhileRunningAndResumeOnceStopped) {
    const auto hourly = [](bool stopped) {
        OrderItem line = cartLine(QStringLiteral("h"));
        line.productType = 10;
        Json session{{"start", "2026-12-17T09:00:00.000"}};
        session["end"] = stopped ? Json("2026-12-17T10:00:00.000") : Json();
        line.timeOfUse = QString::fromStdString(Json{{"session", session}}.dump());
        return line;
    };
    SCOrderItemSettings settings;
    settings.onPauseTimeService = [] {};
    settings.onResumeTimeService = [] {};
    SCOrderItem running(hourly(false), std::make_shared<const Order>(), settings);
    EXPECT_TRUE(cartHas(running, "pauseButton"));
    EXPECT_FALSE(cartHas(running, "resumeButton"));
    SCOrderItem stopped(hourly(true), std::make_shared<const Order>(), settings);
    EXPECT_FALSE(cartHas(stopped, "pauseButton"));
    EXPECT_TRUE(cartHas(stopped, "resumeButton"));
}

TEST(CartLineViewTest, StaffNamesJoinTheSharesAndTheAssignedStaffWithoutOne) {
    OrderItem line = cartLine(QStringLiteral("l1"));
    EXPECT_FALSE(SCOrderItem::staffInfo(line, {}));
    line.commission = QString::fromStdString(
        Json::array({Json{{"staff_id", 1}, {"staff_name", "An"}}}).dump());
    line.itemAccountServiceIds = QStringLiteral("[1, 2]");
    QList<std::int64_t> asked;
    const auto load = [&](const QList<std::int64_t>& ids) {
        asked = ids;
        Staff staff;
        staff.customerSupplierId = 2;
        staff.fullName = QStringLiteral("Bình");
        return QList<Staff>{staff};
    };
    EXPECT_EQ(SCOrderItem::staffInfo(line, load), QStringLiteral("An, Bình"));
    EXPECT_EQ(asked, QList<std::int64_t>{2});
}

// A change of one line rebuilds that row alone; the others keep their widgets.
TEST(CartLineListTest, AChangeOfOneLineRebuildsOnlyThatRow) {
    SCOrderItemList list([](const OrderItem& line) {
        SCOrderItemSettings settings;
        settings.shaded = line.status != -1;
        return settings;
    });
    auto order = std::make_shared<Order>();
    std::vector<OrderItem> lines{cartLine(QStringLiteral("a")), cartLine(QStringLiteral("b")),
                                 cartLine(QStringLiteral("c"))};
    list.setLines(order, lines);
    ASSERT_EQ(list.rowCount(), 3);
    SCOrderItem* a = list.rowFor(QStringLiteral("a"));
    SCOrderItem* b = list.rowFor(QStringLiteral("b"));
    SCOrderItem* c = list.rowFor(QStringLiteral("c"));

    lines[1].number = 2;
    lines[1].grandTotal = 100000;
    list.setLines(order, lines);
    EXPECT_EQ(list.rowFor(QStringLiteral("a")), a);
    EXPECT_NE(list.rowFor(QStringLiteral("b")), b);
    EXPECT_EQ(list.rowFor(QStringLiteral("c")), c);
    EXPECT_EQ(list.rowFor(QStringLiteral("b"))->item().number, 2);

    // Saving shades a line: that too is a change of its row.
    lines[0].status = 0;
    std::swap(lines[1], lines[2]);
    lines.pop_back();
    list.setLines(order, lines);
    EXPECT_NE(list.rowFor(QStringLiteral("a")), a);
    EXPECT_EQ(list.rowFor(QStringLiteral("c")), c);
    EXPECT_EQ(list.rowFor(QStringLiteral("b")), nullptr);
    EXPECT_EQ(list.rowCount(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CartLineListTest, AComboParentIsRebuiltWhenOneOfItsChildrenChanges) {
    SCOrderItemList list(SCOrderItemList::SettingsFor{});
    OrderItem parent = cartLine(QStringLiteral("p"));
    parent.productType = 5;
    parent.extra = cartExtra(8);
    OrderItem child = cartLine(QStringLiteral("c"));
    child.orderProductParentId = QStringLiteral("p");
    auto order = std::make_shared<Order>();
    order->orderItems.add(parent);
    order->orderItems.add(child);
    list.setLines(order, {parent});
    SCOrderItem* before = list.rowFor(QStringLiteral("p"));

    auto changed = std::make_shared<Order>();
    child.number = 3;
    changed->orderItems.add(parent);
    changed->orderItems.add(child);
    list.setLines(changed, {parent});
    EXPECT_NE(list.rowFor(QStringLiteral("p")), before);
}

}  // namespace
