#include "e_invoice_info/e_invoice_info_page.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include "data/e_invoice/e_invoice_info.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

TEST(EInvoiceInfoPageTest, AnOrdersRecordFillsTheCompanyForm) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    Order order(QStringLiteral("L1"), 1);
    EInvoiceInfo record;
    record.publishType = 2;
    record.customer = CustomerEInvoiceInfo{};
    record.customer->customerName = QStringLiteral("Trần Thị B");
    record.customer->customerCompanyName = QStringLiteral("Công ty TNHH Zentil");
    record.customer->customerAddress = QStringLiteral("12 Lý Thường Kiệt, Hà Nội");
    record.customer->customerTaxCode = QStringLiteral("0101234567");
    record.customer->customerEmail = QStringLiteral("ketoan@zentil.vn");
    record.customer->typeCustomer = 1;
    order.eInvoice = record.toText();
    EInvoiceInfoPageArgs args;
    args.order = order;
    args.pageType = EInvoiceInfoPageType::payment;
    EInvoiceInfoEnvironment env;
    env.setting = [] { return SettingEInvoiceDto{}; };
    EInvoiceInfoPage page(args, env);
    page.resize(560, 720);
    page.show();
    ASSERT_TRUE(widget_test::spinUntil([&] { return page.bloc()->state().fieldsVersion > 0; }));
    widget_test::spin();
    QStringList texts;
    for (QLineEdit* edit : page.findChildren<QLineEdit*>()) texts << edit->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Công ty TNHH Zentil")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0101234567")));
    EXPECT_EQ(page.bloc()->state().invoiceType, 1);
    EXPECT_EQ(page.bloc()->state().publishType, 2);
    widget_test::screenshot(&page, "einvoice_info_form");
}

}  // namespace
