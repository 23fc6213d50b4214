#include "prepaid_card/prepaid_card_pages.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "prepaid_card/top_up_bloc.h"
#include "prepaid_card_fakes.h"

namespace {

// The top-up page over a fake environment: one money card behind "CARD-A" and one product.
TopUpEnvironment pagesEnvironment(int* sent) {
    TopUpEnvironment e;
    e.getListTopup = []() -> QCoro::Task<std::vector<Product>> {
        Product p;
        p.productId = 3;
        p.productName = QStringLiteral("Nạp 100k");
        p.price = 100000;
        co_return std::vector<Product>{p};
    };
    e.getAllAssets = []() -> QCoro::Task<QList<Asset>> { co_return QList<Asset>{prepaidFund(1, "Tiền mặt", 0, 1)}; };
    e.lookupCards = [](QString, QString) -> QCoro::Task<std::optional<CustomerPrepaidCards>> {
        CustomerPrepaidCards wallet;
        wallet.prepaidCards = {prepaidCard(41, "CARD-A", 50000)};
        co_return wallet;
    };
    e.selectCard = [](QList<PrepaidCard>) -> QCoro::Task<std::optional<PrepaidCard>> { co_return std::nullopt; };
    e.savedFunds = [] { return std::optional<QStringList>(); };
    e.storeFunds = [](QStringList) -> QCoro::Task<void> { co_return; };
    e.updateDeviceOptions = [](Json) -> QCoro::Task<void> { co_return; };
    e.deviceCode = [] { return std::optional<QString>(); };
    e.shopId = [] { return std::optional<std::int64_t>(77); };
    e.shopOptions = [] { return ShopOptions{}; };
    e.newLocalOrder = [] { return Order(QStringLiteral("o"), 77); };
    e.pay = [](Asset, Order, double) -> QCoro::Task<TopUpPayment> { co_return TopUpPayment{true, {}}; };
    e.sendTopUp = [sent](TopUpParams) -> QCoro::Task<bool> {
        ++*sent;
        co_return true;
    };
    e.loadPending = [] { return std::optional<Json>(); };
    e.storePending = [](const std::optional<Json>&) {};
    e.eInvoiceLookupLink = [](const QString&) { return QString(); };
    e.print = [](PrintData) {};
    e.now = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 0)); };
    e.newLocalId = [] { return QStringLiteral("id-1"); };
    e.showLoading = [] {};
    e.closeLoading = [] {};
    e.showToastError = [](const QString&) {};
    e.showToastSuccess = [](const QString&) {};
    e.log = [](std::exception_ptr) {};
    return e;
}

TEST(TopUpPageTest, TheButtonWaitsForACardAndTheBalanceViewShowsOnlyTheCard) {
    prepaidUseVietnamese();
    int sent = 0;
    for (bool balanceView : {false, true}) {
        SCOPED_TRACE(balanceView);
        TopUpPage page(TopUpPageArgs{balanceView}, pagesEnvironment(&sent));
        page.show();
        prepaidSettle(*page.bloc());
        EXPECT_FALSE(page.mainButton()->isEnabled());
        EXPECT_EQ(page.mainButton()->text(), balanceView ? QStringLiteral("Hoàn tiền") : QStringLiteral("Nạp tiền"));
        page.bloc()->add(TopUpEvent::Scanned{QStringLiteral("CARD-A"), {}});
        prepaidSettle(*page.bloc());
        EXPECT_TRUE(page.mainButton()->isEnabled());
        const QLabel* amounts = page.findChild<QLabel*>(QStringLiteral("amounts"));
        ASSERT_TRUE(amounts);
        EXPECT_EQ(amounts->isVisibleTo(&page), !balanceView);
    }
    EXPECT_EQ(sent, 0);
}

}  // namespace
