#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "sales_core/cart/controls/measure_size.h"
#include "sales_core/cart/controls/multiple_column.h"
#include "sales_core/cart/controls/kitchen_table_navigation.h"
#include "sales_core/cart/controls/sc_cart_button.h"
#include "sales_core/cart/controls/sc_order_note.h"
#include "sales_core/cart/controls/sc_picker_date.h"

namespace {

TEST(CartControlsTest, TheCartBadgeShowsTheCountWithoutNeedlessDecimals) {
    SCCartButton button(0, {});
    EXPECT_EQ(button.badgeText(), QString());
    button.setCount(2.5);
    EXPECT_EQ(button.badgeText(), QStringLiteral("2.5"));
    button.setCount(3);
    EXPECT_EQ(button.badgeText(), QStringLiteral("3"));
}

TEST(CartControlsTest, AnEmptyNoteTakesNoSpaceAndANoteWithoutDeleteHasNoButton) {
    SCOrderNote empty({QString(), [] {}, std::nullopt, std::nullopt});
    EXPECT_TRUE(empty.isEmptyNote());
    EXPECT_EQ(empty.maximumHeight(), 0);
    SCOrderNote note({QStringLiteral("Ít cay"), {}, std::nullopt, std::nullopt});
    EXPECT_FALSE(note.isEmptyNote());
    EXPECT_EQ(note.findChildren<QWidget*>(QStringLiteral("deleteButton")).size(), 0);
}

TEST(CartControlsTest, ColumnsPadTheLastRow) {
    QList<QWidget*> children;
    for (int i = 0; i < 5; ++i) children.append(new QLabel(QString::number(i)));
    MultipleColumn grid(2, children);
    EXPECT_EQ(grid.rowCount(), 3);
}

TEST(CartControlsTest, MeasureSizeReportsOncePerChangeOfSize) {
    std::vector<QSize> reports;
    auto* child = new QWidget();
    MeasureSize measure(child, [&](QSize size) { reports.push_back(size); });
    measure.resize(100, 40);
    measure.show();
    QCoreApplication::processEvents();
    measure.resize(100, 40);
    QCoreApplication::processEvents();
    measure.resize(120, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, (std::vector<QSize>{{100, 40}, {120, 40}}));
}

TEST(CartControlsTest, APickerWithoutADateShowsOnlyItsLabel) {
    SCPickerDate picker({std::nullopt, QStringLiteral("Ngày hẹn"), false, {}});
    EXPECT_TRUE(picker.findChild<QLabel*>(QStringLiteral("label")));
    EXPECT_FALSE(picker.findChild<QLabel*>(QStringLiteral("date")));
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 5));
    EXPECT_EQ(SCPickerDate::dateText(when, true), QStringLiteral("17/12/2026, 09:05"));
    EXPECT_EQ(SCPickerDate::dateText(when, false), QStringLiteral("17-12-2026"));
}

TEST(CartControlsTest, TheKitchenTableSwitchReportsTheSideTapped) {
    std::vector<bool> changes;
    KitchenTableNavigation nav(true, [&](bool table) { changes.push_back(table); });
    EXPECT_TRUE(nav.tableButton()->settings().selected);
    EXPECT_FALSE(nav.kitchenButton()->settings().selected);
    nav.kitchenButton()->settings().onTap();
    nav.tableButton()->settings().onTap();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

}  // namespace
