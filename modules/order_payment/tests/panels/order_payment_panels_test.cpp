// The checkout's adjustment panels: what each shows from a state, and what its controls send.

#include <QCoro/QCoroTask>

#include "order_payment/panels/payment_commision_expense.h"
#include "order_payment/panels/payment_extra_checkboxes.h"
#include "order_payment/panels/payment_money_adjustment.h"
#include "order_payment/panels/payment_order_promotions.h"
#include "order_payment/panels/payment_point_voucher.h"
#include "../order_payment_fixture.h"

namespace {

DischargeDto panelEntry(std::int64_t type, bool percent, double value, QString reason = {},
                        std::optional<QString> code = std::nullopt) {
    DischargeDto e;
    e.type = type;
    e.isPercent = percent;
    e.percent = percent ? value : 0;
    e.price = e.priceBeforeTax = percent ? value * 1000 : value;
    e.reason = reason;
    e.promotionCode = code;
    if (type != DischargeDto::kManualType) e.promotionId = 40;
    return e;
}

class OrderPaymentPanelsTest : public OrderPaymentTest {
public:
    // A checkout over an order whose extra discounts and surcharges are given.
    OrderPaymentBloc* over(QList<DischargeDto> discounts, QList<DischargeDto> surcharges = {}) {
        Order o = tableOrder(100000);
        OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, discounts);
        OrderExtraDiscountSurchargeExt::setExtraSurcharges(o, surcharges);
        bloc_ = new OrderPaymentBloc(environment(), o);
        return bloc_;
    }

    PaymentAdjustmentAccess access() {
        PaymentAdjustmentAccess a;
        a.hasDiscountPermission = [this] { return permitted_; };
        a.discountCodeEnabled = [this] { return codeEnabled_; };
        a.verifyDiscountCode = [this](QWidget*) -> QCoro::Task<bool> {
            ++codeAsked_;
            co_return codeAccepted_;
        };
        a.toastError = [this](const QString& m) { toasts_ << m; };
        a.openEditor = [this](QWidget*, bool discount, const Order&, double limit,
                              auto submit) {
            editors_ << discount;
            lastLimit_ = limit;
            submit_ = submit;
        };
        return a;
    }

    bool permitted_ = true;
    bool codeEnabled_ = false;
    bool codeAccepted_ = false;
    int codeAsked_ = 0;
    QList<bool> editors_;
    double lastLimit_ = 0;
    std::function<void(std::optional<OrderAdjustmentConfig>, std::optional<QList<DischargeDto>>)>
        submit_;
};

using Kind = PaymentAdjustmentLine::Kind;

QList<Kind> panelKinds(const QList<PaymentAdjustmentLine>& lines) {
    QList<Kind> kinds;
    for (const PaymentAdjustmentLine& l : lines) kinds << l.kind;
    return kinds;
}

TEST_F(OrderPaymentPanelsTest, MoneyLinesFollowThePermissionAndTheOneTimeCodeGate) {
    struct Case {
        const char* name;
        bool permitted;
        bool codeEnabled;
        QList<Kind> kinds;
    };
    const Case cases[] = {
        {"permission", true, false, {Kind::discount, Kind::surcharge}},
        {"code instead of permission", false, true, {Kind::discount}},
        {"neither", false, false, {}},
    };
    over({}, {panelEntry(101, false, 5000)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        permitted_ = c.permitted;
        codeEnabled_ = c.codeEnabled;
        PaymentMoneyAdjustment panel(bloc_, access());
        EXPECT_EQ(panelKinds(panel.lines()), c.kinds);
    }
}

TEST_F(OrderPaymentPanelsTest, SeveralManualDiscountsShowAsOneLineAndAnEmptyOneOffersPercent) {
    over({panelEntry(101, false, 3000), panelEntry(101, false, 2000), panelEntry(1, false, 9000)});
    const QList<PaymentAdjustmentLine> lines =
        PaymentAdjustmentLines::build(bloc_->state(), true, true);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value, 5000);
    EXPECT_EQ(lines[0].amount, -5000);
    EXPECT_TRUE(lines[0].deletable && lines[0].showsAmount());

    delete bloc_;
    over({});
    const PaymentAdjustmentLine empty = PaymentAdjustmentLines::build(bloc_->state(), true, true)[0];
    EXPECT_TRUE(empty.isPercent);
    EXPECT_FALSE(empty.showsAmount());  // no delete button, no amount
}

TEST_F(OrderPaymentPanelsTest, ChoosingAKindOnAnEmptyDiscountOpensItsEditorAtOnce) {
    over({});
    PaymentMoneyAdjustment panel(bloc_, access());
    panel.togglePercent(Kind::discount, false);
    EXPECT_EQ(editors_, QList<bool>{true});
    EXPECT_EQ(lastLimit_, 100000);  // what is still owed
    submit_(OrderAdjustmentConfig{10000, false}, std::nullopt);
    ASSERT_TRUE(idle());
    EXPECT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(bloc_->state().order()).size(), 1);
}

TEST_F(OrderPaymentPanelsTest, WithoutThePermissionEveryDiscountActionAsksForACode) {
    permitted_ = false;
    codeEnabled_ = true;
    over({panelEntry(101, false, 3000)});
    PaymentMoneyAdjustment panel(bloc_, access());
    const int before = bloc_->state().orderState.version;
    panel.deleteLine(Kind::discount);
    panel.openEditor(Kind::discount);
    ASSERT_TRUE(idle());
    EXPECT_EQ(codeAsked_, 2);
    EXPECT_TRUE(editors_.isEmpty());
    EXPECT_EQ(bloc_->state().orderState.version, before);
    EXPECT_EQ(toasts_.count(S::current().doNotHavePermission()), 2);

    codeAccepted_ = true;
    panel.deleteLine(Kind::discount);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraDiscounts(bloc_->state().order()).isEmpty());
}

TEST_F(OrderPaymentPanelsTest, PromotionRowsLeaveManualEntriesOutAndShowEachCodeOnce) {
    over({panelEntry(101, false, 3000, QStringLiteral("Tay")),
          panelEntry(1, false, 9000, QStringLiteral("Giảm hè - HE24"), QStringLiteral("HE24"))},
         {panelEntry(2, true, 5)});
    const QList<PaymentPromotionRow> rows = PaymentPromotionRows::build(bloc_->state());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, QStringLiteral("Giảm hè - HE24"));
    EXPECT_EQ(rows[0].code, QStringLiteral("HE24"));
    EXPECT_EQ(rows[0].amount, -9000);
    EXPECT_EQ(rows[1].title, QStringLiteral("Phụ thu 5%"));
    EXPECT_EQ(rows[1].amount, 5000);
    EXPECT_FALSE(rows[1].code);

    PaymentOrderPromotions readOnly(bloc_, true, {});
    EXPECT_EQ(readOnly.rows().size(), 2);
}

TEST_F(OrderPaymentPanelsTest, ANewGiftPromotionOpensTheGiftChooserAndDropsTheRest) {
    over({});
    Promotion gift;
    gift.promotionId = 7;
    gift.promotionType = 0;
    Promotion bill;
    bill.promotionId = 8;
    bill.promotionType = 1;
    int giftChoosers = 0, closed = 0;
    PaymentPromotionChoosers choosers;
    choosers.chooseGifts = [&](QWidget*, Promotion p, QList<OrderItem>, auto) {
        ++giftChoosers;
        EXPECT_EQ(p.promotionId, 7);
    };
    PaymentOrderPromotions panel(bloc_, false, choosers);
    panel.submit({bill, gift}, std::nullopt, [&] { ++closed; });
    ASSERT_TRUE(idle());
    EXPECT_EQ(giftChoosers, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(bloc_->state().appliedPromotions.empty());
}

TEST_F(OrderPaymentPanelsTest, PointsAndVouchersCoverWhatTheAmountFieldLeaves) {
    struct Case {
        double typed;
        double expected;
    };
    for (const Case c : {Case{100000, 100000}, Case{30000, 70000}, Case{0, 100000}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PaymentPointVoucher::amountToCover(100000, c.typed), c.expected);
    }
    over({});
    PaymentPointVoucher panel(bloc_, {}, [this] { return assets_; },
                              [this](const QString& m) { toasts_ << m; });
    panel.voucherChosen(VoucherDetail{});
    EXPECT_EQ(toasts_.last(), QStringLiteral("Ví voucher không tồn tại"));
    EXPECT_TRUE(panel.shownCode().isEmpty());
}

TEST_F(OrderPaymentPanelsTest, TheOtherAmountCardIsCheckedOnlyForAnAmountOutsideTheSuggestions) {
    CommisionExpenseState c;
    c.suggestions = {50000, 100000};
    c.allowInput = true;
    struct Case {
        double amount;
        bool other;
    };
    for (const Case k : {Case{100000, false}, Case{70000, true}, Case{0, false}}) {
        SCOPED_TRACE(k.amount);
        c.amount = k.amount;
        EXPECT_EQ(PaymentCommisionExpense::otherAmountChecked(c), k.other);
    }
    over({});
    PaymentCommisionExpense panel(bloc_, {});
}

TEST_F(OrderPaymentPanelsTest, TheBuyerCardReadsTheOrdersInvoiceData) {
    EInvoiceState now;
    EInvoiceState later;
    later.publishType = 2;
    struct Case {
        const char* name;
        std::optional<QString> text;
        EInvoiceState state;
        std::optional<QStringList> lines;
    };
    const Case cases[] = {
        {"none", std::nullopt, now, std::nullopt},
        {"person without name",
         QStringLiteral(R"({"type_customer":0,"customer_name":"","customer_phone_number":"0909"})"),
         now, QStringList{QStringLiteral("Bán cho người tiêu dùng - 0909")}},
        {"organisation with only a tax code",
         QStringLiteral(R"({"type_customer":1,"customer_tax_code":"0312"})"), later,
         QStringList{QStringLiteral("Mã số thuế: 0312"), QStringLiteral("Phát hành HĐĐT sau")}},
        {"unreadable", QStringLiteral("{"), now, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaymentExtraCheckboxes::buyerLines(c.text, c.state), c.lines);
    }
}

TEST_F(OrderPaymentPanelsTest, UntickingTheInvoiceClearsItAndAPanelWithoutExportShowsNothing) {
    over({});
    std::optional<std::pair<EInvoiceState, bool>> sent;
    PaymentEInvoiceAccess access;
    access.canExport = [] { return false; };
    access.changeEInvoiceState = [&](EInvoiceState s, bool write) { sent = {s, write}; };
    PaymentExtraCheckboxes hidden(bloc_, access);
    EXPECT_TRUE(hidden.findChildren<QWidget*>().isEmpty());

    access.canExport = [] { return true; };
    PaymentExtraCheckboxes panel(bloc_, access);
    panel.deleteBuyer();
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->first.isSelected);
    EXPECT_FALSE(sent->second);
}

}  // namespace
