#include "resources/double_text.h"
#include "resources/message_registry.h"
#include "resources/message_table.h"
#include "resources/s.h"
#include "s_test_access.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

struct MessageCase {
    const char* locale;
    std::function<QString(const S&)> call;
    const char* expected;
};

TEST_F(TextsTest, ParameterMessagesPerLocale) {
    const MessageCase cases[] = {
        // Vietnamese: the accessor's own texts.
        {"vi", [](const S& s) { return s.enterOrScanCode("bàn"); },
         "Vui lòng nhập mã bàn hoặc quét mã QR bàn."},
        {"vi", [](const S& s) { return s.daysAgo(3); }, "3 ngày trước"},
        {"vi", [](const S& s) { return s.promotionItemQuantityShortfall(2); }, "Còn thiếu 2.0 món"},
        {"vi", [](const S& s) { return s.promotionItemQuantityShortfall(1.5); },
         "Còn thiếu 1.5 món"},
        {"vi", [](const S& s) { return s.serverStartFailed(6688); },
         "Không thể khởi động máy chủ: Cổng 6688 có thể đang được sử dụng bởi ứng dụng khác."},
        {"vi",
         [](const S& s) {
             return s.messageSuccessBookingAppointment("An", "T2", 5, 3, 2025, "Zentil");
         },
         "An đã đặt lịch thành công vào T2, ngày 5 tháng 3, 2025 tại Zentil"},
        {"vi", [](const S& s) { return s.orderInvalidMessage(""); },
         "Đơn  không hợp lệ. Vui lòng thao tác lại"},
        {"vi", [](const S& s) { return s.repeatMonthly("", "1, 15"); },
         "Lặp lại vào ngày 1, 15 hàng tháng"},
        {"vi", [](const S& s) { return s.repeatMonthly("3 lần ", "1, 15"); },
         "Lặp lại 3 lần vào ngày 1, 15 hàng tháng"},
        {"vi", [](const S& s) { return s.repeatMonthlyInterval("", "5", "2"); },
         "Lặp lại vào ngày 5 mỗi 2 tháng"},
        {"vi", [](const S& s) { return s.templateEinvoice("", "", ""); },
         " - Mẫu số:  - Kí hiệu: "},
        {"vi", [](const S& s) { return s.inputOtp(""); }, "Nhập mã OTP "},
        {"vi", [](const S& s) { return s.prepaidCardIssuanceProgress(3, 5); },
         "Đã phát hành 3/5 thẻ"},
        {"vi", [](const S& s) { return s.doYouWantDeleteProduct(""); },
         "Bạn có muốn xóa sản phẩm \"\" không?"},
        {"vi", [](const S& s) { return s.daysLeft(7); }, "Còn 7 ngày"},
        {"vi", [](const S& s) { return s.printError(std::runtime_error("hết giấy")); },
         "Lỗi in: hết giấy"},
        {"vi", [](const S& s) { return s.msgLogoutWithOpenShift(); },
         "Có ca bán hàng đang mở. Chọn {closeShift} để hoàn tất, hoặc {logout} để thoát ngay."},
        {"vi", [](const S& s) { return s.settingPlaceComingInSubtitle("bàn"); },
         "mặc định bàn đặt trước sẽ được nhận trong vòng [value] [unit] tới"},
        // English.
        {"en", [](const S& s) { return s.prepaidCardIssuanceProgress(3, 5); }, "Issued 3/5 cards"},
        {"en", [](const S& s) { return s.serverStartFailed(6688); }, nullptr},
        {"en", [](const S& s) { return s.choosePlace("table"); }, "Select table"},
        {"en", [](const S& s) { return s.promotionItemQuantityShortfall(2); }, nullptr},
        // Japanese: values may change places; a message may leave one out.
        {"ja", [](const S& s) { return s.mergeOrderToOrder("A12", "5"); },
         "注文をテーブル5の注文A12に統合"},
        {"ja", [](const S& s) { return s.repeatMonthly("", "5, 20"); },
         "毎月 5, 20 回  回繰り返します"},
        // Korean.
        {"ko", [](const S& s) { return s.doYouWantDeleteProduct("커피"); },
         "\"커피\" 제품을 삭제하시겠습니까?"},
        {"ko", [](const S& s) { return s.repeatMonthly("", "5, 20"); }, "매달 5, 20에 반복"},
        // Chinese.
        {"zh",
         [](const S& s) {
             return s.messageSuccessBookingAppointment("An", "周一", 25, 3, 2025, "Z");
         },
         "An 在 周一 的 3 月 25 日 2025 在 Z 成功预约"},
        {"zh", [](const S& s) { return s.inputOtp(""); }, "输入 OTP 代码 "},
        {"zh", [](const S& s) { return s.enterOrScanCode("桌"); }, "请输入桌代码或扫描桌二维码。"},
        {"zh", [](const S& s) { return s.arrangePlace("桌子"); }, "地点桌子"},
    };
    for (const MessageCase& c : cases) {
        loadName(c.locale);
        const QString text = c.call(S::current());
        SCOPED_TRACE(std::string(c.locale) + ": " + text.toStdString());
        EXPECT_FALSE(text.isEmpty());
        if (c.expected) {
            EXPECT_EQ(text, QString::fromUtf8(c.expected));
        }
    }
}

// Select messages pick the case named by the choice, else by the part after its last ".",
// else "other"; they have no reader, so they are checked on the tables.
TEST(SelectMessages, CasesPerLocale) {
    const struct {
        const char* locale;
        TextKey key;
        const char* choice;
        const char* expected;
    } cases[] = {
        {"vi", TextKey::timeMMMMShort, "jan", "Tháng 1"},
        {"vi", TextKey::timeMMMMShort, "Month.dec", "Tháng 12"},
        {"vi", TextKey::timeMMMMShort, "smarch", "Tháng  "},
        {"vi", TextKey::quarterDetailWithNumber, "q3", "Quý III (7-9)"},
        {"en", TextKey::timeMMMMShort, "mar", "March"},
        {"en", TextKey::timeMMMMShort, "x", ""},
        {"en", TextKey::quarterDetailWithNumber, "q1", "QI (Jan–Mar)"},
        {"en", TextKey::quarterDetailWithNumber, "q5", "Q?"},
        {"ja", TextKey::quarterDetailWithNumber, "q2", "第2四半期（4–6月）"},
        {"ja", TextKey::timeMMMMShort, "mar", "3月"},
        {"ja", TextKey::timeMMMMShort, "none", "月"},
        {"ko", TextKey::quarterDetailWithNumber, "q5", "?"},
        {"ko", TextKey::timeMMMMShort, "mar", "3월"},
        {"zh", TextKey::timeMMMMShort, "mar", "3月"},
        {"zh", TextKey::timeMMMMShort, "MonthKey.mar", "3月"},
        {"zh", TextKey::timeMMMMShort, "x", "月"},
        {"zh", TextKey::quarterDetailWithNumber, "q2", "第2季度（4–6月）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.choice);
        const MessageTable* t = MessageRegistry::instance().findExact(c.locale);
        EXPECT_EQ(t->evaluate(c.key, {QString::fromUtf8(c.choice)}), QString::fromUtf8(c.expected));
    }
}

TEST(SelectMessages, MisuseIsAnError) {
    const MessageTable* zh = MessageRegistry::instance().findExact("zh");
    EXPECT_THROW(zh->evaluate(TextKey::timeMMMMShort, {QString()}), std::invalid_argument);
    EXPECT_THROW(zh->evaluate(TextKey::mergeOrderToOrder, {"only one"}), std::invalid_argument);
    EXPECT_THROW(zh->evaluate(TextKey::accept, {"x"}), std::invalid_argument);
    // A message that leaves a value out still takes it.
    EXPECT_EQ(zh->evaluate(TextKey::invoiceIssuanceNotice, {"2", "anything"}),
              zh->evaluate(TextKey::invoiceIssuanceNotice, {"2", ""}));
    EXPECT_FALSE(MessageRegistry::instance().findExact("en")->evaluate(TextKey::justNow, {}));
}

TEST(DoubleToText, ShortestRoundTripWithAFraction) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.0, "2.0"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-3.0, "-3.0"},
        {1e8, "100000000.0"},
        {123456.789, "123456.789"},
        {1.0 / 3, "0.3333333333333333"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(doubleToText(c.value), c.text) << c.text;
}

}  // namespace
