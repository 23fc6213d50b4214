#include "order_detail/edit_payment_bloc.h"

#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/utils/number_format_utils.h"
#include "domain/order/order_remote_params.h"
#include "order_records_rig.h"
#include "services/save_order_helper.h"

using namespace EditPaymentEvents;

namespace {

Asset editTestAsset(std::int64_t id, const char* name, std::int64_t type = 1) {
    Asset asset;
    asset.assetId = id;
    asset.name = QString::fromUtf8(name);
    asset.type = type;
    return asset;
}

QString editTestPayments(const QList<std::tuple<const char*, std::int64_t, const char*, double>>& rows) {
    Json list = Json::array();
    for (const auto& [id, asset, name, pay] : rows) {
        list.push_back(Json{{"transaction_local_id", id}, {"asset_id", asset}, {"asset_name", name},
                            {"pay", pay}, {"paydate", "2026-12-17 09:00:00"}});
    }
    return QString::fromStdString(list.dump());
}

// A paid order whose payments went to the funds given.
Order editTestOrder(double paid, const QString& payments) {
    Order order(QStringLiteral("E1"), 1);
    order.code = QStringLiteral("HD0042");
    order.status = 14;
    order.paymentStatus = 2;
    order.versionCode = 3;
    order.paidTotal = paid;
    order.grandTotal = paid;
    order.orderDate = QStringLiteral("2026-12-17 09:00:00");
    order.multipayMethod = payments;
    return order;
}

class EditPaymentBlocTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig_.start()); }

    EditPaymentEnvironment environment() {
        EditPaymentEnvironment env = EditPaymentEnvironment::standard();
        env.assets = [this] { return assets_; };
        env.newLocalId = [this] { return QStringLiteral("NEW%1").arg(++ids_); };
        env.showLoading = [] {};
        env.closeLoading = [] {};
        env.toastError = [this](const QString& text) { errors_ << text; };
        env.toastSuccess = [this](const QString& text) { successes_ << text; };
        env.logError = [this](std::exception_ptr) { ++logged_; };
        return env;
    }

    std::unique_ptr<EditPaymentBloc> loaded(const Order& order) {
        auto bloc = std::make_unique<EditPaymentBloc>(environment(), order);
        bloc->add(EditPaymentEvents::OnInit{});
        EXPECT_TRUE(orderRecordsSettle(*bloc));
        return bloc;
    }

    OrderRecordsRig rig_;
    ManualClock clock_{QDateTime(QDate(2026, 12, 17), QTime(12, 0))};
    ScopedClockOverride clockOverride_{clock_};
    QList<Asset> assets_{editTestAsset(1, "Tiền mặt"), editTestAsset(2, "Chuyển khoản"),
                         editTestAsset(3, "Ví"), editTestAsset(9, "Thẻ trả trước", 6)};
    int ids_ = 0;
    QStringList errors_;
    QStringList successes_;
    int logged_ = 0;
};

TEST_F(EditPaymentBlocTest, EventsKeepTheShownAmountsWithinThePaidTotal) {
    struct Case {
        const char* name;
        double paid;
        QString payments;
        std::function<void(EditPaymentBloc&)> act;
        QStringList errors;
        int shown;
    };
    const QString cashOnly = editTestPayments({{"T1", 1, "Tiền mặt", 100000}});
    const QString split = editTestPayments({{"T1", 1, "Tiền mặt", 0.1}, {"T2", 2, "Chuyển khoản", 0.2}});
    const std::vector<Case> cases = {
        {"a used fund", 100000, cashOnly, [](EditPaymentBloc& b) { b.add(SelectAsset{editTestAsset(1, "Tiền mặt")}); },
         {QStringLiteral("Quỹ tiền đã được sử dụng. Vui lòng chọn quỹ tiền khác.")}, 1},
        {"a new fund while the total is reached", 100000, cashOnly,
         [](EditPaymentBloc& b) { b.add(SelectAsset{editTestAsset(2, "Chuyển khoản")}); },
         {QStringLiteral("Vui lòng xóa quỹ tiền cần thay đổi.")}, 1},
        {"reduce then add: the new fund takes the rest", 100000, cashOnly,
         [](EditPaymentBloc& b) {
             b.add(UpdatePaymentMethod{60000, QStringLiteral("T1")});
             b.add(SelectAsset{editTestAsset(2, "Chuyển khoản")});
         },
         {}, 2},
        {"more than the total", 100000, cashOnly,
         [](EditPaymentBloc& b) { b.add(UpdatePaymentMethod{100001, QStringLiteral("T1")}); },
         {S::current().exceedBillAmount(NumberFormatUtils::format(100000.0))}, 1},
        {"a negative amount", 100000, cashOnly,
         [](EditPaymentBloc& b) { b.add(UpdatePaymentMethod{-5, QStringLiteral("T1")}); },
         {QStringLiteral("Dữ liệu không hợp lệ")}, 1},
        {"zero removes", 100000, cashOnly,
         [](EditPaymentBloc& b) { b.add(UpdatePaymentMethod{0, QStringLiteral("T1")}); }, {}, 0},
        // 0.1 + 0.2 is a hair above 0.3 as doubles: an exact comparison would call it too much.
        {"sums equal after rounding", 0.3, split,
         [](EditPaymentBloc& b) { b.add(UpdatePaymentMethod{0.2, QStringLiteral("T2")}); }, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        auto bloc = loaded(editTestOrder(c.paid, c.payments));
        c.act(*bloc);
        ASSERT_TRUE(orderRecordsSettle(*bloc));
        EXPECT_EQ(errors_, c.errors);
        EXPECT_EQ(bloc->state().paymentMethods.size(), c.shown);
    }
}

TEST_F(EditPaymentBlocTest, PrepaidCardAndSystemFundsAreNeverOffered) {
    auto bloc = loaded(editTestOrder(100000, editTestPayments({{"T1", 1, "Tiền mặt", 100000}})));
    EXPECT_EQ(bloc->state().assets.size(), 3);
}

TEST_F(EditPaymentBlocTest, SavingRefusesNoChangeAndAShortfall) {
    auto bloc = loaded(editTestOrder(100000, editTestPayments({{"T1", 1, "Tiền mặt", 100000}})));
    bloc->add(OnEdit{QString(), {}});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    bloc->add(UpdatePaymentMethod{99999, QStringLiteral("T1")});
    bloc->add(OnEdit{QString(), {}});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    EXPECT_EQ(errors_, (QStringList{QStringLiteral("Quỹ tiền không thay đổi"),
                                    S::current().paymentAmountTooSmall(NumberFormatUtils::format(100000.0))}));
    EXPECT_TRUE(rig_.cloud.requestsTo(QStringLiteral("/api/order/multipay_methods")).empty());
}

TEST_F(EditPaymentBlocTest, MovingTwoFundsToANewOneRoundTripsAndStoresTheServersCopy) {
    const Order order = editTestOrder(
        100000, editTestPayments({{"T1", 1, "Tiền mặt", 70000}, {"T2", 2, "Chuyển khoản", 30000}}));
    ASSERT_TRUE(syncWait(rig_.orders->syncOrderDirectly(order)).isSuccess);
    rig_.orders->saveOrder(order);
    auto bloc = loaded(order);
    bloc->add(RemovePaymentMethod{QStringLiteral("T1")});
    bloc->add(RemovePaymentMethod{QStringLiteral("T2")});
    bloc->add(SelectAsset{editTestAsset(3, "Ví")});
    std::optional<Order> returned;
    bloc->add(OnEdit{QStringLiteral("khách chuyển ví"), [&](const Order& o) { returned = o; }});
    bloc->add(OnEdit{QStringLiteral("khách chuyển ví"), [&](const Order& o) { returned = o; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    ASSERT_TRUE(orderRecordsPumpUntil([&] { return returned.has_value(); }));

    const auto patches = rig_.cloud.requestsTo(QStringLiteral("/api/order/multipay_methods"));
    ASSERT_EQ(patches.size(), 1u);
    const Json body = patches[0].json();
    EXPECT_EQ(body.value("note", Json()), "khách chuyển ví");
    const Json sent = Json::parse(body.value("multipay_method", std::string("[]")));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].value("pay", Json()), 0);
    EXPECT_EQ(sent[0].value("note_transaction", Json()), "Chuyển tiền từ quỹ Tiền mặt sang quỹ Ví");
    EXPECT_EQ(sent[1].value("note_transaction", Json()), "Chuyển tiền từ quỹ Chuyển khoản sang quỹ Ví");
    EXPECT_EQ(sent[2].value("pay", Json()), 100000);
    EXPECT_EQ(sent[2].value("note_transaction", Json()),
              "Nhận tiền chuyển từ quỹ Tiền mặt, Chuyển khoản sang quỹ Ví");

    EXPECT_EQ(successes_, QStringList{QStringLiteral("Cập nhật quỹ tiền thành công.")});
    const QList<PaymentMethodDto> now = OrderPaymentMethodExt::getPaymentMethods(*returned);
    ASSERT_EQ(now.size(), 3);
    EXPECT_EQ(now[2].assetId, 3);
    const std::optional<Order> stored = rig_.orders->loadOrder(QStringLiteral("E1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->multipayMethod, returned->multipayMethod);
}

TEST_F(EditPaymentBlocTest, AFailedReadBackAfterTheServerTookTheChangeIsNoFailure) {
    const Order order = editTestOrder(100000, editTestPayments({{"T1", 1, "Tiền mặt", 100000}}));
    ASSERT_TRUE(syncWait(rig_.orders->syncOrderDirectly(order)).isSuccess);
    auto bloc = loaded(order);
    bloc->add(RemovePaymentMethod{QStringLiteral("T1")});
    bloc->add(SelectAsset{editTestAsset(2, "Chuyển khoản")});
    local_cloud::CloudFault down;
    down.status = 500;
    rig_.cloud.failNext(QStringLiteral("/api/getOrderDetail"), down, 5);
    std::optional<Order> returned;
    bloc->add(OnEdit{QString(), [&](const Order& o) { returned = o; }});
    ASSERT_TRUE(orderRecordsSettle(*bloc));
    ASSERT_TRUE(returned);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(" | ").toStdString();
    EXPECT_EQ(successes_, QStringList{QStringLiteral("Cập nhật quỹ tiền thành công.")});
    EXPECT_EQ(OrderPaymentMethodExt::getPaymentMethods(*returned).back().assetId, 2);
}

}  // namespace
