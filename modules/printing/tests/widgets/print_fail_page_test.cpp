// The print-failures page over fake services: what the list shows, the lines a tap offers, and a
// reprint that prints the chosen lines once.
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/controls/buttons/c_button.h"
#include "printing/widgets/print_fail_page.h"
#include "resources/s.h"
#include "sync_wait.h"

namespace {

KitchenPrintErrorLog failure(std::int64_t id, const QString& orderId, const QDateTime& at, bool read) {
    KitchenPrintErrorLog log;
    log.id = id;
    log.orderId = orderId;
    log.errorMessage = QStringLiteral("2 món in bếp không thành công.");
    log.isRead = read;
    log.createdAt = at;
    log.orderCode = QStringLiteral("CH000") + QString::number(id);
    log.staff = QStringLiteral("Lan");
    return log;
}

OrderItem owed(const QString& id, const QString& name, double number) {
    OrderItem line;
    line.orderProductLocalId = id;
    line.orderId = QStringLiteral("O1");
    line.productName = name;
    line.number = number;
    return line;
}

struct FailRig {
    FailRig() {
        S::load(AppLocale{"vi", std::nullopt});
        services.watchRecentErrorLogs = [this](auto onLogs, auto onError) -> std::unique_ptr<QObject> {
            deliver = onLogs;
            fail = onError;
            return std::make_unique<QObject>();
        };
        services.markAsRead = [this](std::int64_t id) { read << id; };
        services.markAllAsRead = [this] { ++allRead; };
        services.getKitchenPrintError = [this](const QString& orderId) -> std::optional<KitchenPrintError> {
            if (orderId != QLatin1String("O1")) return std::nullopt;
            KitchenPrintError record;
            record.orderId = orderId;
            record.itemIds = owedIds;
            return record;
        };
        services.loadOrder = [](const QString& id) -> std::optional<Order> {
            if (id != QLatin1String("O1")) return std::nullopt;
            Order order(id, 1);
            order.orderItems.set({owed("a", "Phở bò", 1), owed("b", "Trà đá", 2), owed("c", "Nem", 3)});
            return order;
        };
        services.printKitchen = [this](Order order) -> QCoro::Task<PrintResult> {
            QStringList ids;
            for (const OrderItem& line : order.orderItems.items()) ids << line.orderProductLocalId;
            printed << ids;
            co_return PrintResult(PrintResultType::success, ids);
        };
        services.saveOrder = [this](Order) { ++saves; };
        services.now = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 30)); };
    }

    PrintFailPresenter::Services services;
    std::function<void(const std::vector<KitchenPrintErrorLog>&)> deliver;
    std::function<void()> fail;
    QList<std::int64_t> read;
    int allRead = 0;
    QStringList owedIds{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QList<QStringList> printed;
    int saves = 0;
};

TEST(PrintFailPageTest, TheListFollowsTheWatchUnderDateHeadings) {
    FailRig rig;
    PrintFailPage page(rig.services);
    EXPECT_TRUE(page.rows().isEmpty());
    ASSERT_TRUE(rig.deliver);

    rig.deliver({failure(2, "O1", QDateTime(QDate(2026, 12, 18), QTime(8, 5)), false),
                 failure(1, "O2", QDateTime(QDate(2026, 12, 17), QTime(22, 40)), true)});
    ASSERT_EQ(page.rows().size(), 4);
    EXPECT_EQ(page.rows()[0].heading, QStringLiteral("Gần đây"));
    EXPECT_EQ(page.rows()[1].entry->id, 2);
    EXPECT_EQ(page.rows()[2].heading, QStringLiteral("17/12/2026"));
    EXPECT_EQ(page.rows()[3].entry->id, 1);

    rig.deliver({});
    EXPECT_TRUE(page.rows().isEmpty());
    EXPECT_EQ(page.stateText(), QStringLiteral("Không có lỗi in nào!"));
    rig.fail();
    EXPECT_EQ(page.stateText(), QStringLiteral("Đã có lỗi xảy ra"));
}

TEST(PrintFailPageTest, TheReprintDialogPrintsTheTickedLinesOnce) {
    FailRig rig;
    std::vector<OrderItem> lines{owed("a", "Phở bò", 1), owed("b", "Trà đá", 2), owed("c", "Nem", 3)};
    std::vector<QStringList> asked;
    int closed = 0;
    PrintFailReprintDialog dialog(Order(QStringLiteral("O1"), 1), lines,
                                  [&](Order, QStringList ids) { asked.push_back(ids); }, [&] { ++closed; });
    auto* button = dialog.findChild<CButton*>(QStringLiteral("printFailReprintButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(dialog.buttonLabel(), QStringLiteral("In lại (3)"));

    dialog.tapLine(1);
    EXPECT_EQ(dialog.buttonLabel(), QStringLiteral("In lại (2)"));
    EXPECT_EQ(dialog.selectedIds(), (QStringList{"a", "c"}));
    dialog.tapSelectAll();  // not all ticked: ticks them all
    EXPECT_EQ(dialog.selectedIds().size(), 3);
    dialog.tapSelectAll();  // all ticked: clears
    EXPECT_FALSE(dialog.canPrint());
    EXPECT_FALSE(button->reacts());
    dialog.tapPrint();
    EXPECT_TRUE(asked.empty());

    dialog.tapLine(2);
    dialog.tapLine(0);
    EXPECT_EQ(dialog.selectedIds(), (QStringList{"a", "c"}));  // in the order's line order
    dialog.tapPrint();
    dialog.tapPrint();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (QStringList{"a", "c"}));
    EXPECT_EQ(closed, 1);
}

TEST(PrintFailPageTest, ATappedEntryIsMarkedReadAndItsOrderReprintsThroughTheQueue) {
    FailRig rig;
    PrintFailPage page(rig.services);
    const KitchenPrintErrorLog entry = failure(2, "O1", QDateTime(QDate(2026, 12, 18), QTime(8, 5)), false);
    page.presenter().openEntry(entry);
    EXPECT_EQ(rig.read, QList<std::int64_t>{2});

    Order order(QStringLiteral("O1"), 1);
    order.orderItems.set({owed("a", "Phở bò", 1), owed("b", "Trà đá", 2)});
    const PrintResult result = syncWait(page.presenter().reprint(order, {QStringLiteral("b")}));
    EXPECT_TRUE(result.isSuccess());
    EXPECT_EQ(rig.printed, QList<QStringList>{QStringList{"b"}});
    EXPECT_EQ(rig.saves, 1);
}

}  // namespace
