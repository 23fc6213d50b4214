#include <gtest/gtest.h>

#include "values_test_print.h"

#include "common/utils/color_utils.h"
#include "common/utils/text_helpers.h"
#include "common/utils/validation_utils.h"

TEST(CommonFuncText, CleaningAndDiacritics) {
    EXPECT_EQ(CommonFunc::replaceNoPrintable(QString::fromUtf8("Bàn 1")), "B n 1");
    EXPECT_EQ(CommonFunc::replaceNoPrintable("a\tb~"), "a b~");
    EXPECT_EQ(CommonFunc::removeDiacritics(QString::fromUtf8("Bánh mì đặc biệt")),
              "Banh mi dac biet");
    EXPECT_EQ(CommonFunc::removeDiacritics(QString::fromUtf8("Bánh mì đặc biệt"), true),
              "Banhmidacbiet");
    EXPECT_EQ(CommonFunc::removeDiacritics(QString::fromUtf8("ĐƯỜNG Ỹ ữ")), "DUONG Y u");
    // Decomposed text (base letters and combining marks, as some keyboards and pastes give it)
    // loses its marks like precomposed text.
    EXPECT_EQ(CommonFunc::removeDiacritics(QStringLiteral("a") + QChar(0x0301)), "a");
    const QString decomposed =
        QString::fromUtf8("Nguyễn Đức Phở").normalized(QString::NormalizationForm_D);
    ASSERT_NE(decomposed, QString::fromUtf8("Nguyễn Đức Phở"));
    EXPECT_EQ(CommonFunc::removeDiacritics(decomposed), "Nguyen Duc Pho");
    EXPECT_EQ(CommonFunc::safeRemoveLineCharacters("say \"hi\"\r\n\tC:\\x"), "say hiC:\\\\x");
    EXPECT_EQ(CommonFunc::safeRemoveLineCharacters(""), "");
    EXPECT_TRUE(CommonFunc::isHtml("<p>word</p>"));
    EXPECT_TRUE(CommonFunc::isHtml("<DIV class='a'>x"));
    EXPECT_FALSE(CommonFunc::isHtml("a < b > c"));
}

TEST(CommonFuncText, MasksEmailsAndFormatsPhones) {
    const std::pair<const char*, const char*> cases[] = {
        {"ab@mail.com", "a***@mail.com"},
        {"abc@mail.com", "ab***@mail.com"},
        {"abcd@mail.com", "abc***@mail.com"},
        {"a@mail.com", "*@mail.com"},
        {"@mail.com", "*@mail.com"},
        {"a@b@mail.com", "a@***@mail.com"},
        {"nomail", "*@nomail"},
    };
    for (const auto& [address, masked] : cases) {
        EXPECT_EQ(CommonFunc::getEmail(QString::fromLatin1(address)), masked) << address;
    }
    EXPECT_EQ(CommonFunc::getEmail(std::nullopt), "*@gmail.com");
    EXPECT_EQ(CommonFunc::formatPhoneNumber("0912345678"), "+84912345678");
    EXPECT_EQ(CommonFunc::formatPhoneNumber("+1 650-253-0000"), "+16502530000");
    EXPECT_EQ(CommonFunc::formatPhoneNumber("not a phone"), "not a phone");
}

TEST(ColorUtils, HexTextsBothWays) {
    EXPECT_EQ(CommonFunc::colorToHex(Color(0x80FF8800)), "#FF8800");
    EXPECT_EQ(CommonFunc::hexToColor("#FF8800"), Color(0xFFFF8800));
    EXPECT_EQ(CommonFunc::hexToColor("80FF0000"), Color(0x80FF0000));
    EXPECT_THROW(CommonFunc::hexToColor("#GG0000"), std::invalid_argument);
    EXPECT_EQ(ColorUtils::getColorFromHex(QStringLiteral("#0a0a0a")), Color(0xFF0A0A0A));
    EXPECT_EQ(ColorUtils::getColorFromHex(QStringLiteral("80FF0000")), Color(0x80FF0000));
    EXPECT_EQ(ColorUtils::getColorFromHex(QStringLiteral("xyz")), std::nullopt);
    EXPECT_EQ(ColorUtils::getColorFromHex(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(ColorUtils::getColorFromHex(std::nullopt), std::nullopt);
    EXPECT_EQ(ColorUtils::toStringHex(Color(0xFFFFFFFF)), "#ffffffff");
    EXPECT_EQ(ColorUtils::toStringHex(Color(0xFFFFFFFF), false), "ffffffff");
    EXPECT_EQ(ColorUtils::toTextColor(Color(0xFFFFFFFF)), Color(0xFF0A0A0A));
    EXPECT_EQ(ColorUtils::toTextColor(Color(0xFF000000)), Color(0xFFFFFFFF));
}

TEST(ValidationUtils, PhoneNumbers) {
    const std::pair<const char*, bool> cases[] = {
        {"0912345678", true},    {"+84912345678", true},
        {"0912345678901", true}, {"091234567", false},
        {" 0912345678", false},  {"091-234-5678", false},
        {"0912345678\n", false}, {"", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(ValidationUtils::isValidPhoneNumber(QString::fromLatin1(text)), valid) << text;
    }
    EXPECT_TRUE(ValidationUtils::isValidPhoneNumberWithCountryCode("+84912345678"));
    EXPECT_FALSE(ValidationUtils::isValidPhoneNumberWithCountryCode("+8412"));
    EXPECT_FALSE(ValidationUtils::isValidPhoneNumberWithCountryCode("0912345678"));
    EXPECT_FALSE(ValidationUtils::isValidPhoneNumberWithCountryCode("abc"));
}

TEST(ValidationUtils, EmailsTaxCodesAndAddresses) {
    EXPECT_TRUE(ValidationUtils::isValidEmail("  first.last+tag@mail.com  "));
    EXPECT_FALSE(ValidationUtils::isValidEmail("user@localhost"));
    EXPECT_TRUE(ValidationUtils::isValidEmail("user@mail.co.uk"));
    EXPECT_FALSE(ValidationUtils::isValidEmail("user name@mail.com"));

    // "000000699" weighs 7*6 + 5*9 + 3*9 = 114, remainder 4: only the check digit 6 passes.
    const std::pair<const char*, bool> cases[] = {
        {"0000006996", true},   {"0000006995", false},    {"000-000-6996", true},
        {"0100000010", true},   {"0100000011", false},    {"1000000001", true},
        {"0000000000", false},  {"0000006996-001", true}, {"0000006996-000", false},
        {"123456789012", true}, {"12345", false},         {"01000000100", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(ValidationUtils::isValidTaxcode(QString::fromLatin1(text)), valid) << text;
    }

    EXPECT_TRUE(ValidationUtils::isIpAddress("192.168.1.010"));
    EXPECT_TRUE(ValidationUtils::isIpAddress("0.0.0.0"));
    EXPECT_FALSE(ValidationUtils::isIpAddress("256.1.1.1"));
    EXPECT_FALSE(ValidationUtils::isIpAddress("1.2.3"));
    EXPECT_FALSE(ValidationUtils::isIpAddress(" 10.0.0.1"));
    EXPECT_FALSE(ValidationUtils::isIpAddress("10.0.0.1\n"));
}
