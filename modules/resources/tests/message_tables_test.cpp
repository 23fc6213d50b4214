#include "resources/message_registry.h"
#include "resources/message_table.h"
#include "resources/s.h"
#include "s_test_access.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Getter = std::function<QString(const S&)>;

struct TextCase {
    const char* locale;
    const char* key;
    Getter get;
    const char* expected;
};

const MessageTable& table(const char* locale) {
    return *MessageRegistry::instance().findExact(QString::fromLatin1(locale));
}

QStringList sorted(const QSet<QString>& set) {
    QStringList out(set.begin(), set.end());
    out.sort();
    return out;
}

QSet<QString> keyNames(const MessageTable& t) {
    QSet<QString> out;
    for (TextKey k : t.keys()) out.insert(QString::fromLatin1(textKeyName(k)));
    return out;
}

// Each table's size and its share of parameter messages are pinned: a key dropped or turned
// into a plain text by an edit of one table would otherwise show up only as a Vietnamese text on
// some screen in that language.
TEST(MessageTables, CountsPerLocale) {
    const struct {
        const char* locale;
        int keys;
        int parameters;
    } cases[] = {{"vi", 4080, 176},
                 {"en", 4030, 170},
                 {"ja", 4035, 170},
                 {"ko", 4034, 170},
                 {"zh", 4029, 170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(table(c.locale).size(), c.keys);
        EXPECT_EQ(table(c.locale).parameterCount(), c.parameters);
        EXPECT_EQ(table(c.locale).localeName(), c.locale);
    }
}

// The keys that only the Vietnamese table holds are named one by one, so that adding a
// translation (or losing one) is a deliberate change to this list; in the other languages these
// keys show their Vietnamese text.
TEST(MessageTables, KeysMissingFromEachTable) {
    const QSet<QString> jaMissing{"after",
                                  "backToSelectItem",
                                  "billPartialPaid",
                                  "changeToPlace",
                                  "configProduct",
                                  "cost",
                                  "differenceFromNorm",
                                  "doNotHavePermission",
                                  "endOfLoop",
                                  "enter",
                                  "every",
                                  "expense1",
                                  "exportPromotionTitle",
                                  "inputWaitingPagerDesc",
                                  "justNow",
                                  "missing",
                                  "never",
                                  "notEnoughProductStock",
                                  "notEnoughStockNamed",
                                  "notSetup",
                                  "occurrences",
                                  "onDate",
                                  "orderSummary",
                                  "payOrder",
                                  "paymentInfo",
                                  "paymentVoucher",
                                  "placeHasBeenBooked",
                                  "pleaseSelectAtLeastOneDay",
                                  "pleaseSelectEndDate",
                                  "printBillWhenPayment",
                                  "printCanceled",
                                  "receiptVoucher",
                                  "repeat",
                                  "requiredOfCustomer",
                                  "resendSuccess",
                                  "reserveDate",
                                  "revenue1",
                                  "rotateWhenPrint",
                                  "scanInputTableQRCode",
                                  "selectDate",
                                  "totalDiscount2",
                                  "totalIncome2",
                                  "totalMoneyToPay",
                                  "totalOrder2",
                                  "totalSurcharge"};
    QSet<QString> othersMissing = jaMissing;
    othersMissing += {"seeMore1", "selectMenu", "servicetCard", "stt", "totalPromotion"};
    const QSet<QString> vi = keyNames(table("vi"));
    EXPECT_EQ(jaMissing.size(), 45);
    EXPECT_EQ(othersMissing.size(), 50);
    EXPECT_EQ(sorted(vi - keyNames(table("ja"))), sorted(jaMissing));
    EXPECT_EQ(sorted(vi - keyNames(table("en"))), sorted(othersMissing));
    // The Chinese and Korean tables also lack `activate`, and the Korean one keeps five keys of
    // its own that no screen asks for; the lookup must tolerate both.
    const QSet<QString> activate{"activate"};
    EXPECT_EQ(sorted(vi - keyNames(table("zh"))), sorted(othersMissing + activate));
    EXPECT_EQ(sorted(vi - keyNames(table("ko"))), sorted(othersMissing + activate));
    EXPECT_EQ(sorted(keyNames(table("ko")) - vi),
              (QStringList{"basic", "limit", "popular", "scanQrCode", "transferInformation"}));
    EXPECT_TRUE((keyNames(table("en")) - vi).isEmpty());
    EXPECT_TRUE((keyNames(table("zh")) - vi).isEmpty());
}

// Every key that a table lacks reads its Vietnamese text through the accessor.
TEST_F(TextsTest, MissingKeysFallBackToVietnamese) {
    for (const char* locale : {"en", "ja", "ko", "zh"}) {
        SCOPED_TRACE(locale);
        loadName(locale);
        const MessageTable& current = table(locale);
        int checked = 0;
        for (TextKey key : table("vi").keys()) {
            if (current.contains(key) || table("vi").isParameterMessage(key)) continue;
            EXPECT_EQ(STestAccess::text(key), *table("vi").plainText(key)) << textKeyName(key);
            ++checked;
        }
        // Guards against a vacuous pass: every table lacks dozens of plain keys.
        EXPECT_GE(checked, 39);
    }
}

// Keys that the four other tables lack, read through the accessor's own members: a generated
// getter has to reach the same Vietnamese fallback as a lookup by key.
TEST_F(TextsTest, AccessorKeysWithoutTranslationShowTheirVietnameseText) {
    const std::pair<Getter, const char*> cases[] = {
        {&S::after, "Sau"},
        {&S::billPartialPaid, nullptr},
        {[](const S& s) { return s.changeToPlace("Bàn"); },
         "Đổi sang Bàn [target] cho ngày [date]"},
        {&S::doNotHavePermission, "Bạn không được ủy quyền để truy cập tính năng này."},
        {&S::endOfLoop, "Kết thúc vòng lặp"},
        {&S::enter, "Nhập "},
        {&S::every, nullptr},
        {&S::justNow, "Bây giờ"},
        {[](const S& s) { return s.missing("3"); }, "thiếu 3"},
        {&S::never, "Không bao giờ"},
        {&S::notEnoughProductStock, "Không đủ tồn kho sản phẩm!"},
        {[](const S& s) { return s.notEnoughStockNamed("Trà - Ly"); },
         "Số lượng tồn kho không đủ (Trà - Ly)"},
        {&S::notSetup, nullptr},
        {&S::occurrences, "Lần xuất hiện"},
        {&S::onDate, "Vào ngày"},
        {&S::payOrder, "Thanh toán đơn hàng"},
        {&S::paymentVoucher, "Phiếu chi"},
        {[](const S& s) { return s.placeHasBeenBooked("Sân"); }, "Sân này đã được đặt"},
        {&S::pleaseSelectAtLeastOneDay, nullptr},
        {&S::pleaseSelectEndDate, nullptr},
        {&S::printBillWhenPayment, nullptr},
        {&S::printCanceled, nullptr},
        {&S::receiptVoucher, "Phiếu thu"},
        {&S::repeat, nullptr},
        {&S::reserveDate, nullptr},
        {&S::rotateWhenPrint, "Xoay khi in"},
        {&S::selectDate, nullptr},
        {&S::totalIncome2, nullptr},
    };
    loadName("vi");
    QStringList vietnamese;
    for (const auto& [get, expected] : cases) {
        vietnamese << get(S::current());
        if (expected) {
            EXPECT_EQ(vietnamese.last(), QString::fromUtf8(expected));
        }
    }
    for (const char* locale : {"en", "ja", "ko", "zh"}) {
        SCOPED_TRACE(locale);
        loadName(locale);
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(cases[i].first(S::current()), vietnamese[static_cast<int>(i)]) << i;
        }
    }
}

// A sample per locale read through the accessor's getters, misspelt and snake-case keys included,
// with exact code points: the getters are generated from the key names, so a key whose name
// needs mangling must still reach its own entry. fixed_texts_test.cpp checks the tables whole.
TEST_F(TextsTest, SampleTextsPerLocale) {
    const TextCase cases[] = {
        {"vi", "accept", &S::accept, "Chấp nhận"},
        {"vi", "copyed", &S::copyed, "Đã sao chép"},
        {"vi", "paided", &S::paided, "Đã thanh toán"},
        {"vi", "forbiden", &S::forbiden, nullptr},
        {"vi", "press_to_view_detail", &S::press_to_view_detail, "Chọn để xem thông tin chi tiết"},
        {"vi", "customer_debt", &S::customer_debt, nullptr},
        {"vi", "asset", &S::asset, "Quỹ tiền"},
        {"vi", "noPermissionCancelOrder", &S::noPermissionCancelOrder,
         "Bạn không có quyền huỷ đơn hàng này"},
        {"vi", "deviceTimeGuardDescription", &S::deviceTimeGuardDescription,
         "Ứng dụng cần thời gian thiết bị chính xác để hoạt động. Vui lòng bật \"Ngày và giờ tự "
         "động\" trong cài đặt thiết bị, sau đó quay lại và kiểm tra lại."},
        {"vi", "smartOtpInstructionPrefix", &S::smartOtpInstructionPrefix,
         "Liên hệ quản lý hoặc truy cập menu\n"},
        {"vi", "smartOtpInstructionSuffix", &S::smartOtpInstructionSuffix,
         " để được cấp Mã PIN\nthực hiện tác vụ."},
        {"vi", "cardInfo", &S::cardInfo, "Tho\u0302ng tin the\u0309"},
        {"vi", "expense", &S::expense, "Chi phi\u0301"},
        {"vi", "beverageMachineLabelEndsWithSeparator", &S::beverageMachineLabelEndsWithSeparator,
         "Nội dung mẫu tem máy pha chế phải kết thúc bằng ký tự \"|\""},
        {"en", "tryAgain", &S::tryAgain, "Try again"},
        {"en", "table", &S::table, "Table"},
        {"en", "smartOtpInstructionSuffix", &S::smartOtpInstructionSuffix,
         " to get a PIN\nfor this action."},
        {"en", "addProductEmptyMsg", &S::addProductEmptyMsg,
         "Enter the product name or code to[search], or select[see_all]to display all products"},
        {"en", "expired1", &S::expired1, "Expired"},
        {"ja", "customerPrefix", &S::customerPrefix, "様"},
        {"ja", "tryAgain", &S::tryAgain, "再試行"},
        {"ja", "hintAddDataByButton", &S::hintAddDataByButton,
         "下の[char_plus]ボタンをタップして[add_data]ことができます"},
        {"ko", "accept", &S::accept, "승인"},
        {"ko", "cancel2", &S::cancel2, "취소"},
        {"ko", "agreeToTermsAndPolicy", &S::agreeToTermsAndPolicy,
         "[checkbox]저는 Zentil의 [privacy_policy]와 [terms_of_service]에 동의합니다"},
        {"zh", "accept", &S::accept, "接受"},
        {"zh", "printer", &S::printer, "印表機"},
        {"zh", "eInvoice", &S::eInvoice, "電子發票"},
        {"zh", "beverageMachineLabelEndsWithSeparator", &S::beverageMachineLabelEndsWithSeparator,
         "饮品机标签内容必须以“|”字符结尾"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ":" + c.key);
        loadName(c.locale);
        const QString text = c.get(S::current());
        EXPECT_FALSE(text.isEmpty());
        if (c.expected) {
            EXPECT_EQ(text, QString::fromUtf8(c.expected));
        }
    }
}

// In Vietnamese every key reads exactly the Vietnamese table's entry; the texts that write
// accents as combining marks keep them.
TEST_F(TextsTest, VietnameseIsServedUnnormalised) {
    loadName("vi");
    for (TextKey key : table("vi").keys()) {
        if (const QString* text = table("vi").plainText(key)) {
            ASSERT_EQ(STestAccess::text(key), *text) << textKeyName(key);
        }
    }
    for (TextKey key : {TextKey::cardInfo, TextKey::expense, TextKey::financialExpenses,
                        TextKey::generalAdministrationExpenses, TextKey::needAtLeastOneBranch,
                        TextKey::otherConditions, TextKey::settingEinvoiceSuccess}) {
        const QString text = STestAccess::text(key);
        EXPECT_NE(text, text.normalized(QString::NormalizationForm_C)) << textKeyName(key);
    }
}

}  // namespace
