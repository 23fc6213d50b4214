#include "domain/order_engine/e_invoice_helper.h"

#include <gtest/gtest.h>

#include "domain/order_engine/order_recalculation.h"
#include "order_engine_fakes.h"

namespace {

struct InvoiceSetup {
    EngineFakeLookups lookups;
    OrderMoneyContext context = engineContext(lookups);

    Order distribute(Order order, bool isReturn = false) {
        const Order priced = recalculate(order, context);
        const Order before = priced.clone();
        Order result = EInvoiceHelper::distributionDiscountAndSurcharge(priced, context, isReturn);
        EXPECT_TRUE(priced == before) << "the order given changed";
        return result;
    }
};

TEST(EInvoiceDistribution, WithoutHouseholdTaxTheOrderKeepsItsDiscountAndLinesGetTheirTax) {
    InvoiceSetup s;
    s.context.shopOptions.typeTaxCalculation = 1;
    OrderItem line = engineLine("A", 100, 2, 10);
    line.discountPrice = 10;  // an amount without its percent
    Order order = engineOrder({line});
    order.discountPercent = 10;
    const Order result = s.distribute(order);
    const OrderItem& a = engineItem(result, "A");
    EXPECT_EQ(a.discountPercent, 10);
    EXPECT_EQ(a.productTaxPrice, 9);  // 10 % of 90, kept through the recalculation
    EXPECT_EQ(a.grandTotal, 180);
    EXPECT_EQ(result.discountPercent, 10);
    EXPECT_EQ(result.discountPrice, 18);
}

struct InvoiceShareCase {
    const char* name;
    double orderDiscountPercent;
    double orderSurchargePercent;
    double lineDiscountPercent;
    double lineSurchargePercent;
    std::int64_t surchargeBeforeDiscount;
    double expectDiscountPercent;
    double expectSurchargePercent;
};

const InvoiceShareCase kInvoiceShareCases[] = {
    {"DiscountsCombine", 10, 0, 20, 0, 0, 28, 0},
    {"SurchargesCompound", 0, 10, 0, 10, 0, 0, 21},
    {"ASurchargeBeforeTheDiscountNetsAgainstIt", 10, 4, 0, 0, 1, 6, 0},
    {"ALargerSurchargeLeavesOnlyItsExcess", 4, 10, 0, 0, 1, 0, 6},
};

class InvoiceShares : public ::testing::TestWithParam<InvoiceShareCase> {};

TEST_P(InvoiceShares, MoveOntoTheLinesWithHouseholdTax) {
    const InvoiceShareCase& c = GetParam();
    InvoiceSetup s;
    s.context.shopOptions.houseHoldTax = true;
    s.context.shopOptions.surchargeBeforeDiscount = c.surchargeBeforeDiscount;
    OrderItem line = engineLine("A", 100);
    line.discountPercent = c.lineDiscountPercent;
    line.surchargePercent = c.lineSurchargePercent;
    Order order = engineOrder({line});
    order.discountPercent = c.orderDiscountPercent;
    order.surchargePercent = c.orderSurchargePercent;
    const Order result = s.distribute(order);
    const OrderItem& a = engineItem(result, "A");
    EXPECT_DOUBLE_EQ(a.discountPercent, c.expectDiscountPercent);
    EXPECT_DOUBLE_EQ(a.surchargePercent, c.expectSurchargePercent);
    EXPECT_EQ(result.discountPrice, 0);
    EXPECT_EQ(result.surchargePrice, 0);
    EXPECT_EQ(result.discountReason, QStringLiteral(""));
    EXPECT_FALSE(result.extraDiscount.has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, InvoiceShares, ::testing::ValuesIn(kInvoiceShareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EInvoiceDistribution, AnAmountDiscountBecomesAPercentOfTheValidLinesForAReturn) {
    InvoiceSetup s;
    OrderItem cancelled = engineLine("X", 50);
    cancelled.status = 5;
    cancelled.discountPrice = 3;
    Order order = engineOrder({engineLine("A", 100), engineLine("B", 100), cancelled});
    order.discountPrice = 20;
    const Order result = s.distribute(order, true);
    EXPECT_DOUBLE_EQ(engineItem(result, "A").discountPercent, 10);
    EXPECT_DOUBLE_EQ(engineItem(result, "B").discountPrice, 10);
    EXPECT_EQ(engineItem(result, "X").discountPrice, 3);
    EXPECT_EQ(engineItem(result, "X").discountPercent, 0);
    EXPECT_EQ(result.grandTotal, 180);
}

TEST(EInvoiceDistribution, IsNeededOnlyForADeductionWithAnAdjustmentOnTheCashier) {
    EngineFakeLookups lookups;
    OrderMoneyContext context = engineContext(lookups);
    Order order = engineOrder({});
    order.vatReductionAmount = 3;
    order.discountPrice = 10;
    context.canExportEInvoice = true;
    EXPECT_TRUE(EInvoiceHelper::needDistribution(order, context));
    context.canExportEInvoice = false;
    EXPECT_FALSE(EInvoiceHelper::needDistribution(order, context));
    context.canExportEInvoice = true;
    order.vatReductionAmount = 0;
    EXPECT_FALSE(EInvoiceHelper::needDistribution(order, context));
    order.vatReductionAmount = 3;
    order.discountPrice = 0;
    EXPECT_FALSE(EInvoiceHelper::needDistribution(order, context));
    order.surchargePrice = 1;
    EXPECT_TRUE(EInvoiceHelper::needDistribution(order, context));
}

}  // namespace
