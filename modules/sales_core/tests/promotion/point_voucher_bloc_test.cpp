#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/input/text_controller.h"
#include "promotion_picker_fakes.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "sales_core/promotion/point_voucher_bloc.h"

using namespace point_voucher;

namespace {

// A line of category `category` worth `total`, with order-status `status`.
OrderItem pointVoucherLine(const QString& id, std::int64_t category, double total,
                           std::int64_t status = 1) {
    OrderItem line = promoLine(id, 1, total);
    line.orderProductCategoryId = category;
    line.grandTotal = total;
    line.status = status;
    return line;
}

Order pointVoucherOrder() {
    // Drinks 60 000 (one of them cancelled, 20 000), food 50 000; grand total 90 000.
    Order order = engineOrder({pointVoucherLine("a", 1, 40000), pointVoucherLine("b", 1, 20000, 2),
                               pointVoucherLine("c", 2, 50000)});
    order.grandTotal = 90000;
    return order;
}

VoucherDto pointVoucherDto(double price) {
    VoucherDto v;
    v.id = 5;
    v.code = QStringLiteral("V5");
    v.price = price;
    v.voucherPublisherId = 2;
    v.voucherPublisherName = QStringLiteral("Zentil");
    return v;
}

class PointVoucherTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};

TEST_F(PointVoucherTest, VoucherChecksRefuseOrValueTheVoucher) {
    const Order order = pointVoucherOrder();
    OrderCustomer member;
    member.id = 8;
    member.groupId = 3;
    struct Case {
        const char* name;
        std::function<void(VoucherDto&)> shape;
        std::optional<OrderCustomer> customer;
        double amountDue;
        QString error;
        double value;
    } cases[] = {
        {"unknown code", nullptr, std::nullopt, 90000, QStringLiteral("Mã voucher không tồn tại"), 0},
        {"rejected", [](VoucherDto& v) { v.status = QStringLiteral("invalid"); }, std::nullopt,
         90000, QStringLiteral("Mã voucher không hợp lệ"), 0},
        {"used", [](VoucherDto& v) { v.isUsed = 1; }, std::nullopt, 90000,
         QStringLiteral("Mã voucher không hợp lệ"), 0},
        {"order below the condition",
         [](VoucherDto& v) {
             v.voucherConditionFlag = 1;
             v.voucherConditionDetail = 100000;
         },
         std::nullopt, 90000, QStringLiteral("Giá trị đơn hàng không đủ để áp dụng voucher"), 0},
        {"groups without a customer", [](VoucherDto& v) { v.targetType = 1; }, std::nullopt, 90000,
         QStringLiteral("Nhóm khách hàng không hợp lệ"), 0},
        {"a group not listed",
         [](VoucherDto& v) {
             v.targetType = 1;
             v.targetDetailtype = QStringLiteral("1, 4");
         },
         member, 90000, QStringLiteral("Nhóm khách hàng không hợp lệ"), 0},
        {"no line of the categories",
         [](VoucherDto& v) { v.voucherConditionProductCategoryIds = {9}; }, std::nullopt, 90000,
         QStringLiteral("Voucher không áp dụng cho nhóm sản phẩm này"), 0},
        {"percentage of every valid line", nullptr, std::nullopt, 90000, {}, 9000},
        {"percentage of one category's valid lines",
         [](VoucherDto& v) { v.voucherConditionProductCategoryIds = {1}; }, std::nullopt, 90000, {},
         4000},
        {"an amount stays an amount despite categories",
         [](VoucherDto& v) {
             v.voucherSubtype = 1;
             v.price = 30000;
             v.voucherConditionProductCategoryIds = {1};
         },
         std::nullopt, 90000, {}, 30000},
        {"a listed group",
         [](VoucherDto& v) {
             v.targetType = 1;
             v.targetDetailtype = QStringLiteral("1,3");
             v.voucherType = 7;
             v.price = 20000;
         },
         member, 90000, {}, 20000},
        {"never more than is due",
         [](VoucherDto& v) {
             v.voucherType = 7;
             v.price = 50000;
         },
         std::nullopt, 35000, {}, 35000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VoucherDto> answer;
        if (c.name != std::string("unknown code")) {
            answer.push_back(pointVoucherDto(10));
            if (c.shape) c.shape(answer.front());
        }
        const VoucherCheck check = checkVoucher(answer, order, c.customer, c.amountDue);
        EXPECT_EQ(check.error, c.error);
        if (c.error.isEmpty()) {
            ASSERT_TRUE(check.detail);
            EXPECT_DOUBLE_EQ(check.detail->voucherPrice.value_or(-1), c.value);
            EXPECT_EQ(check.detail->voucherCode, QStringLiteral("V5"));
            EXPECT_EQ(check.detail->voucherPublisherName, QStringLiteral("Zentil"));
        } else {
            EXPECT_FALSE(check.detail);
        }
    }
}

TEST_F(PointVoucherTest, UsablePointsAreCutToWhatTheTotalAbsorbs) {
    const auto loyalty = [](std::optional<double> points, std::optional<double> price,
                            std::optional<double> applicable = std::nullopt) {
        CustomerLoyalty l;
        l.availablePoint = points;
        l.availablePrice = price;
        l.applicablePoint = applicable;
        return l;
    };
    struct Case {
        const char* name;
        CustomerLoyalty given;
        double total;
        std::optional<double> points;
        std::optional<double> price;
    } cases[] = {
        {"cut to the total", loyalty(1000, 100000), 35000, 350, 35000},
        {"a total above the value keeps all", loyalty(1000, 100000), 150000, 1000, 100000},
        {"applicable points already chosen", loyalty(1000, 100000, 10), 35000, 1000, 100000},
        {"no points: no rate to cut by", loyalty(0, 100000), 35000, 0, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CustomerLoyalty> out = loyaltyForTotal(c.given, c.total);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->availablePoint, c.points);
        EXPECT_EQ(out->availablePrice, c.price);
    }
    EXPECT_FALSE(loyaltyForTotal(std::nullopt, 35000));
    EXPECT_DOUBLE_EQ(pointsValue(loyalty(350, 35000), 120), 12000);
    EXPECT_DOUBLE_EQ(pointsValue(std::nullopt, 120), 0);
}

// The page's state machine with a voucher answer that waits for the test.
struct PointVoucherFakePromotions : FakePromotionUseCase {
    std::vector<VoucherDto> vouchers;
    Completer<void> gate;
    int asked = 0;
    QCoro::Task<std::vector<VoucherDto>> validateVoucher(QString) override {
        ++asked;
        co_await gate.future();
        co_return vouchers;
    }
};

class PointVoucherBlocTest : public PointVoucherTest {
protected:
    ManualClock clock;
    PointVoucherFakePromotions promotions;
    std::vector<QString> toasts;
    std::vector<VoucherDetail> vouchers;
    std::vector<std::pair<double, double>> points;
    std::unique_ptr<PointVoucherBloc> bloc;

    void start(std::optional<CustomerLoyalty> loyalty, double total = 35000) {
        PointVoucherEnvironment env;
        env.promotions = &promotions;
        env.clock = &clock;
        env.showToastError = [this](const QString& m) { toasts.push_back(m); };
        env.customerPoints = [](OrderCustomer) -> QCoro::Task<Json> {
            co_return Json{{"total_point", 10}};
        };
        bloc = std::make_unique<PointVoucherBloc>(std::move(env), pointVoucherOrder(), total);
        bloc->onApplyVoucher = [this](VoucherDetail v) { vouchers.push_back(v); };
        bloc->onApplyPoint = [this](double amount, double p) { points.push_back({amount, p}); };
        bloc->add(OnInitPointVoucher{std::nullopt, loyalty});
        pumpPromotionPicker();
    }
    static CustomerLoyalty thousandPoints() {
        CustomerLoyalty l;
        l.totalPoint = 1000;
        l.availablePoint = 1000;
        l.availablePrice = 100000;
        return l;
    }
};

TEST_F(PointVoucherBlocTest, EachFieldKeepsItsOwnTypingPause) {
    start(thousandPoints());
    bloc->voucherController()->setText(QStringLiteral("V5"));
    clock.advance(std::chrono::milliseconds(300));
    bloc->pointController()->setText(QStringLiteral("100"));
    clock.advance(std::chrono::milliseconds(499));
    pumpPromotionPicker();
    EXPECT_TRUE(bloc->state().enabledApplyVoucher);
    EXPECT_FALSE(bloc->state().enableApplyPoint);
    clock.advance(std::chrono::milliseconds(1));
    pumpPromotionPicker();
    EXPECT_TRUE(bloc->state().enableApplyPoint);
}

TEST_F(PointVoucherBlocTest, TickingAllPointsFillsTheFieldWithTheUsablePoints) {
    start(thousandPoints());
    EXPECT_EQ(bloc->state().customerLoyalty->availablePoint, 350);
    bloc->add(OnChangeApplyAllPoint{true});
    pumpPromotionPicker();
    EXPECT_DOUBLE_EQ(bloc->currentPoints(), 350);
    clock.advance(std::chrono::milliseconds(500));
    pumpPromotionPicker();
    EXPECT_TRUE(bloc->state().enableApplyPoint);
}

TEST_F(PointVoucherBlocTest, ADoubleTapOnApplyAnswersOnce) {
    start(thousandPoints());
    promotions.vouchers = {pointVoucherDto(10)};
    bloc->add(OnApplyVoucher{QStringLiteral("V5")});
    pumpPromotionPicker();
    bloc->add(OnApplyVoucher{QStringLiteral("V5")});
    pumpPromotionPicker();
    // Points tapped while the voucher is being checked do not answer beside it.
    bloc->pointController()->setText(QStringLiteral("100"));
    bloc->add(OnApplyPoint{});
    pumpPromotionPicker();
    promotions.gate.complete();
    pumpPromotionPicker();
    EXPECT_EQ(promotions.asked, 1);
    ASSERT_EQ(vouchers.size(), 1u);
    // 10 % of the valid lines (90 000), within the 35 000 due.
    EXPECT_DOUBLE_EQ(vouchers.front().voucherPrice.value_or(0), 9000);
    bloc->add(OnApplyPoint{});
    bloc->add(OnApplyVoucher{QStringLiteral("V5")});
    pumpPromotionPicker();
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(vouchers.size(), 1u);
}

TEST_F(PointVoucherBlocTest, AVoucherThatCannotBeLockedIsNotApplied) {
    start(thousandPoints());
    bloc.reset();
    PointVoucherEnvironment env;
    env.promotions = &promotions;
    env.clock = &clock;
    std::vector<QString> errors;
    env.reportError = [&errors](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            errors.push_back(QString::fromUtf8(ex.what()));
        }
    };
    env.lockVoucher = [](VoucherDetail, Order) -> QCoro::Task<void> {
        throw std::runtime_error("voucher held by another order");
        co_return;
    };
    bloc = std::make_unique<PointVoucherBloc>(std::move(env), pointVoucherOrder(), 35000);
    bloc->onApplyVoucher = [this](VoucherDetail v) { vouchers.push_back(v); };
    bloc->onApplyPoint = [this](double amount, double p) { points.push_back({amount, p}); };
    bloc->add(OnInitPointVoucher{std::nullopt, thousandPoints()});
    promotions.vouchers = {pointVoucherDto(10)};
    promotions.gate.complete();
    bloc->add(OnApplyVoucher{QStringLiteral("V5")});
    pumpPromotionPicker();
    EXPECT_TRUE(vouchers.empty());
    EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("voucher held by another order")});
    // The page stays usable: points may still be applied.
    bloc->pointController()->setText(QStringLiteral("10"));
    bloc->add(OnApplyPoint{});
    pumpPromotionPicker();
    EXPECT_EQ(points.size(), 1u);
}

TEST_F(PointVoucherBlocTest, PointsAnswerOnceAtTheLoyaltyRate) {
    start(thousandPoints());
    bloc->pointController()->setText(QStringLiteral("500"));  // above the usable 350
    bloc->add(OnApplyPoint{});
    bloc->add(OnApplyPoint{});
    pumpPromotionPicker();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points.front().first, 35000);
    EXPECT_DOUBLE_EQ(points.front().second, 350);
}

TEST_F(PointVoucherBlocTest, ClearingTheCustomerDropsTheLoyalty) {
    start(thousandPoints());
    std::vector<std::optional<OrderCustomer>> told;
    bloc->onChangeCustomer = [&told](std::optional<OrderCustomer> c) { told.push_back(c); };
    bloc->add(OnChangeCustomer{std::nullopt});
    pumpPromotionPicker();
    EXPECT_EQ(told.size(), 1u);
    EXPECT_FALSE(bloc->state().customer);
    EXPECT_FALSE(bloc->state().customerLoyalty);
    // With no points the apply answers nothing.
    bloc->pointController()->setText(QStringLiteral("10"));
    bloc->add(OnApplyPoint{});
    pumpPromotionPicker();
    EXPECT_TRUE(points.empty());
}

}  // namespace
