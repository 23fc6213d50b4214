#include "data/e_invoice/e_invoice_info.h"
#include "data/e_invoice/e_invoice_orders_dto.h"
#include "data/e_invoice/integration_dto.h"

#include <gtest/gtest.h>

namespace {

Json parsed(const char* text) {
    return Json::parse(text);
}

TEST(EInvoiceInfoReading, ProviderDataPrefersTheNewerKeysAndTheNestedBlock) {
    const EInvoiceInfo info = EInvoiceInfo::fromJson(parsed(R"({
        "data": {"codeOfTax": "NEW", "code_of_tax": "OLD", "seller_tax_code": "TOP",
                 "invoice_no": "9", "tax_authority_code": "TOP-TA",
                 "mtt_info": {"tax_code": "MTT", "invoice_no": "12", "tax_authority_code": "TA"}},
        "e_invoice_data": {"inv_no": "ignored"}})"));
    ASSERT_TRUE(info.eInvoiceData);
    EXPECT_EQ(info.eInvoiceData->codeOfTax, QStringLiteral("NEW"));
    EXPECT_EQ(info.eInvoiceData->sellerTaxCode, QStringLiteral("MTT"));
    EXPECT_EQ(info.eInvoiceData->invoiceNo, QStringLiteral("12"));
    EXPECT_EQ(info.eInvoiceData->taxAuthorityCode, QStringLiteral("TA"));
    EXPECT_FALSE(info.eInvoiceData->invNo);

    const EInvoiceData flat = EInvoiceData::fromJson(
        parsed(R"({"seller_tax_code": "S", "invoice_no": "7", "tax_authority_code": "TA"})"));
    EXPECT_EQ(flat.sellerTaxCode, QStringLiteral("S"));
    EXPECT_FALSE(flat.taxAuthorityCode);
}

TEST(EInvoiceInfoReading, LooseValuesReadAsTheirTypeOrAsAbsent) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<std::int64_t> typeCustomer;
        std::optional<bool> sendEmail;
    };
    const Case cases[] = {
        {"numeric texts", R"({"send_email_to_customer": "1", "customer": {"type_customer": "2"}})", 2, true},
        {"words", R"({"send_email_to_customer": "yes", "customer": {"type_customer": "company"}})", std::nullopt, std::nullopt},
        {"the text null", R"({"send_email_to_customer": "null", "customer": {"type_customer": "null", "customer_name": "x"}})", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EInvoiceInfo info = EInvoiceInfo::fromJson(parsed(c.json));
        ASSERT_TRUE(info.customer);
        EXPECT_EQ(info.customer->typeCustomer, c.typeCustomer);
        EXPECT_EQ(info.sendEmailToCustomer, c.sendEmail);
    }
}

TEST(EInvoiceInfoWriting, WritesNullsInOrderAndNeverTheServerTime) {
    EInvoiceInfo info = EInvoiceInfo::fromJson(parsed(R"({"batch_id": "b1", "updated_at": "2026-01-01"})"));
    const Json json = info.toJson();
    EXPECT_FALSE(json.contains("updated_at"));
    EXPECT_EQ(json.dump(),
              R"({"e_invoice_id":null,"batch_id":"b1","external_app_id":null,"send_email_to_customer":null,)"
              R"("order_id":null,"status":null,"publish_type":null,"url_lookup":null,"search_key":null,)"
              R"("e_invoice_data":null,"customer":null})");
    EXPECT_EQ(EInvoiceInfo::fromText(info.toText())->batchId, QStringLiteral("b1"));
    EXPECT_FALSE(EInvoiceInfo::fromText(QStringLiteral("[1,2]")));
    EXPECT_FALSE(EInvoiceInfo::fromText(QStringLiteral("")));
}

TEST(EInvoiceInfoReading, AnIssueAnswerKeepsOnlyTheLookupAndTheProviderBlock) {
    const EInvoiceInfo withBlock = EInvoiceInfo::fromResPublish(parsed(
        R"({"search_key": "K", "url_lookup": "U", "status": 1,
            "mtt_info": {"tax_code": "T", "invoice_no": 5, "tax_authority_code": "A", "extra": 1}})"));
    EXPECT_EQ(withBlock.searchKey, QStringLiteral("K"));
    ASSERT_TRUE(withBlock.eInvoiceData);
    EXPECT_EQ(withBlock.eInvoiceData->invoiceNo, QStringLiteral("5"));
    EXPECT_FALSE(withBlock.status);
    EXPECT_FALSE(EInvoiceInfo::fromResPublish(parsed(R"({"search_key": "K"})")).eInvoiceData);
}

TEST(EInvoiceTemplates, TitleAndEntriesFollowTheSymbol) {
    EXPECT_EQ(SerialPatternTemplateDto::fromJson(parsed(R"({"khhdon": "1C24TAA", "invoiceTypeName": "HĐ"})")).title(),
              QStringLiteral("HĐ - Mẫu số: 1 - Kí hiệu: C24TAA"));
    EXPECT_EQ(SerialPatternTemplateDto{}.title(), QStringLiteral(" - Mẫu số:  - Kí hiệu: "));
    const SerialPatternInput entry =
        SerialPatternInput::fromTemplate(SerialPatternTemplateDto::fromJson(parsed(R"({"_id": "a", "is_default": 2})")));
    EXPECT_EQ(entry.toJson().dump(), R"({"_id":"a","pattern":"1","serial":"1","is_default":0})");
}

TEST(EInvoiceListRows, TolerantRowsAndStrictPages) {
    const EInvoiceOrderDto listed = EInvoiceOrderDto::fromJson(parsed(R"({"id": "o1", "e_invoice": [1]})"));
    EXPECT_FALSE(listed.eInvoice);
    const EInvoiceOrderDto asText = EInvoiceOrderDto::fromJson(
        parsed(R"({"id": "o1", "e_invoice": "{\"pdf_url\": \"https://x/y.pdf\"}"})"));
    ASSERT_TRUE(asText.eInvoice);
    EXPECT_EQ(asText.eInvoice->pdfUrl, QStringLiteral("https://x/y.pdf"));
    EXPECT_EQ(asText.eInvoice->data.errorDescription, QString());

    struct Case { const char* number; std::int64_t expected; };
    for (const Case& c : {Case{R"("00012")", 12}, Case{R"("abc")", 0}}) {
        SCOPED_TRACE(c.number);
        const std::string text = std::string(R"({"e_invoice": {"data": {"mtt_info": {"invoice_no": )") + c.number + "}}}}";
        EXPECT_EQ(EInvoiceOrderDto::fromJson(Json::parse(text)).eInvoice->data.mttInfo.invoiceNo, c.expected);
    }
    EXPECT_THROW(EInvoiceOrdersDto::fromJson(parsed("[]")), std::invalid_argument);
    EXPECT_EQ(EInvoiceOrdersDto::fromJson(parsed(R"({"total_item": 3, "list_items": {"id": "x"}})")).total, 3);
}

}  // namespace
