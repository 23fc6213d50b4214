#include "domain/order_engine/bill_price_dto.h"

#include <gtest/gtest.h>

#include "common/models/num_config.h"

namespace {

const MoneyRounding kBillWhole = MoneyRounding::withPlaces(0);
const MoneyRounding kBillCents = MoneyRounding::withPlaces(2);

TEST(BillPrice, AServerPercentageWinsOverItsAmount) {
    const BillPriceDto percent = BillPriceDto::fromServer(10, 5000, std::nullopt, 0, 7000,
                                                          std::nullopt, std::nullopt);
    EXPECT_EQ(percent.discountPercent(), 10);
    EXPECT_FALSE(percent.discountPrice());
    EXPECT_FALSE(percent.surchargePercent());
    EXPECT_EQ(percent.surchargePrice(), 7000);
    EXPECT_EQ(percent.taxPercent(), 0);
    EXPECT_EQ(percent.shipFee(), 0);
    EXPECT_TRUE(BillPriceDto::fromServer({}, {}, {}, {}, {}, {}, {}) == BillPriceDto::empty());
}

TEST(BillPrice, AdjustmentsOnABaseAndAsEntered) {
    const BillPriceDto bill = BillPriceDto().withNewDiscount(10, true, QStringLiteral("Sỉ"));
    EXPECT_EQ(bill.getDiscountValue(200000, kBillWhole), 20000);
    EXPECT_EQ(bill.getDiscountValue(std::nullopt, kBillWhole), 10);
    EXPECT_EQ(bill.discountReason(), QStringLiteral("Sỉ"));
    const BillPriceDto amount = bill.withNewDiscount(3000);
    EXPECT_FALSE(amount.discountPercent());
    EXPECT_EQ(amount.getDiscountValue(200000, kBillWhole), 3000);
    EXPECT_EQ(amount.discountReason(), QStringLiteral("Sỉ"));  // no reason given: kept
    EXPECT_EQ(amount.copyWith({.discountPrice = Wrapped<double>::null(), .discountReason = ""})
                  .getDiscountValue(200000, kBillWhole),
              0);
}

TEST(BillPrice, TaxAndGrandTotal) {
    const BillPriceDto bill = BillPriceDto()
                                  .withNewDiscount(10, true)
                                  .withNewSurcharge(50)
                                  .copyWith({.taxPercent = 10, .shipFee = 30});
    EXPECT_EQ(bill.getTaxValue(1000, kBillWhole), 95);
    EXPECT_EQ(BillPriceDto().copyWith({.shipFee = 30}).getGrandTotalValueWithProductTax(100, 2),
              132);
    EXPECT_EQ(bill.getGrandTotalValueWithProductTax(1000, 0, kBillWhole), 980);
}

TEST(BillPrice, TheDocumentSavesTheTaxTheScreenShows) {
    const BillPriceDto surcharge = BillPriceDto().withNewSurcharge(15000);
    const Json json = surcharge.toJson(200000, kBillWhole);
    EXPECT_EQ(json["surcharge_percent"], 0);
    EXPECT_EQ(json["surcharge_price"], 15000);
    EXPECT_TRUE(json["discount_price"].is_null());

    const BillPriceDto taxed = BillPriceDto().copyWith({.taxPercent = 8});
    EXPECT_EQ(taxed.toJson(1234.5, kBillCents)["tax_price"], 98.76);
    const BillPriceDto discounted = taxed.withNewDiscount(10, true);
    const Json sent = discounted.toJson(1234.5, kBillCents);
    EXPECT_EQ(sent["discount_price"], 123.45);
    EXPECT_EQ(sent["tax_price"], discounted.getTaxValue(1234.5, kBillCents));
    EXPECT_EQ(sent["tax_price"], 88.88);  // 8 % of 1 111.05
    std::vector<std::string> keys;
    for (auto it = sent.begin(); it != sent.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"discount_percent", "discount_price",
                                              "discount_reason", "surcharge_percent",
                                              "surcharge_price", "surcharge_reason", "tax_percent",
                                              "tax_price", "shipping"}));
}

}  // namespace
