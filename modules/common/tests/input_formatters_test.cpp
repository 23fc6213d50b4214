#include <gtest/gtest.h>

#include "values_test_print.h"

#include "common/models/num_config.h"
#include "common/utils/c_input_formatters.h"
#include "common/utils/currency_input_formatter.h"
#include "common/utils/diacritics_text_formatter.h"
#include "common/utils/integer_only_formatter.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/numeric_range_formatter.h"

namespace {

// A caret table row: the field shows `before` with the caret at `|`, the user's edit produced
// `edited` (caret at `|`), and the formatter must show `expected` (caret at `|`).
struct CaretCase {
    const char* before;
    const char* edited;
    const char* expected;
};

TextEditingValue caretValue(const char* marked) {
    QString text = QString::fromUtf8(marked);
    const int caret = int(text.indexOf(QLatin1Char('|')));
    text.remove(caret, 1);
    return TextEditingValue::collapsed(text, caret);
}

QString caretText(const TextEditingValue& v) {
    QString text = v.text;
    if (v.selectionBase == v.selectionExtent && v.selectionBase >= 0) {
        text.insert(v.selectionBase, QLatin1Char('|'));
    }
    return text;
}

void expectCaretTable(const TextInputFormatter& formatter, std::initializer_list<CaretCase> cases) {
    for (const CaretCase& c : cases) {
        const TextEditingValue out =
            formatter.formatEditUpdate(caretValue(c.before), caretValue(c.edited));
        EXPECT_EQ(caretText(out), QString::fromUtf8(c.expected)) << c.before << " -> " << c.edited;
    }
}

class FormatterConfigTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = NumConfig::current(); }
    void TearDown() override { NumConfig::setCurrent(saved_); }
    NumConfig saved_;
};

}  // namespace

TEST(CurrencyText, ToCurrencyAndNumericStrings) {
    EXPECT_EQ(toCurrencyString("1234567.891", 2, ThousandSeparator::Comma), "1,234,567.89");
    EXPECT_EQ(toCurrencyString("", 2, ThousandSeparator::Comma), "0.00");
    EXPECT_EQ(toCurrencyString("-1234,5", 2, ThousandSeparator::Period), "-1.234,50");
    EXPECT_EQ(toCurrencyString("12.7", 0, ThousandSeparator::Comma), "12");
    EXPECT_EQ(toCurrencyString("1234567", 0, ThousandSeparator::Comma, ShorteningPolicy::Automatic),
              "1M");
    EXPECT_EQ(toCurrencyString("1 234 567", 2, ThousandSeparator::Space), "1 234 567.00");
    EXPECT_EQ(toCurrencyString("999", 0, ThousandSeparator::Comma, ShorteningPolicy::Automatic),
              "999");
    EXPECT_EQ(toNumericString(".5", "."), "0.5");
    EXPECT_EQ(toNumericString("1.234", ","), "1.234");
    EXPECT_EQ(toNumericString("1.234,5", ","), "1234.5");
    EXPECT_EQ(toNumericString("1.234.567", ","), "1234567");
    EXPECT_EQ(toNumericString("007", "."), "7");
    EXPECT_EQ(toNumericString("00.5", "."), "0.5");
    EXPECT_EQ(toNumericString("+", "."), "+");
}

TEST(CurrencyInputFormatter, CaretTableWithCommaAndTwoDecimals) {
    const CurrencyInputFormatter f(ThousandSeparator::Comma, 2);
    expectCaretTable(f,
                     {
                         {"0|.00", "01|.00", "1|.00"},
                         {"1|.00", "12|.00", "12|.00"},
                         {"1,234|.00", "1,2345|.00", "12,345|.00"},
                         {"12|.00", "12.|.00", "12.|00"},  // typing "." jumps over the existing one
                         {"12.|00", "12.5|00", "12.5|0"},
                         {"12.5|0", "12.55|0", "12.55|"},  // a third decimal is cut off
                         {"12.|50", "12|50", "12|.50"},    // erasing the separator is refused
                         {"5|.00", "|.00", "0|.00"},
                         {"12|.00", "12a|.00", "12|.00"},    // letters are refused
                         {"12|.00", "12 3|.00", "123|.00"},  // pasted blanks are fine
                         {"1,234|.00", "1,23|.00", "123|.00"},
                     });
}

TEST(CurrencyInputFormatter, PeriodGroupingAndWholeNumbers) {
    expectCaretTable(CurrencyInputFormatter(ThousandSeparator::Period, 2),
                     {
                         {"1.234|,00", "1.2345|,00", "12.345|,00"},
                         {"12|,00", "12,|,00", "12,|00"},
                     });
    expectCaretTable(CurrencyInputFormatter(ThousandSeparator::Comma, 0),
                     {
                         {"999|", "9999|", "9,999|"},
                         {"0|", "05|", "5|"},
                         {"1,000|", "1,00|", "100|"},
                     });
}

TEST_F(FormatterConfigTest, IntegerOnlyCaretTable) {
    NumConfig c;
    c.thousandsSeparator = ",";
    NumConfig::setCurrent(c);
    const IntegerOnlyFormatter f;
    expectCaretTable(
        f, {
               {"12|3", "|", "0|"},   // cleared
               {"0|", "abc|", "0|"},  // pasted junk
               {"0|", "05|", "5|"},
               {"|0", "5|0", "5|0"},  // typed in front of the zero
               {"0|", "00|", "0|"},
               {"1,234|", "1,2345|", "12,345|"},
               {"1,|234", "1|234", "|234"},  // backspace after a separator takes the digit before
               {"|5", "0|5", "5|"},
               {"12|,345", "1|,345", "1|,345"},
           });
    c.thousandsSeparator = ".";
    NumConfig::setCurrent(c);
    expectCaretTable(f, {{"1.234|", "1.2345|", "12.345|"}});
}

TEST_F(FormatterConfigTest, NumericRangeKeepsTheBoundReadableInEveryFormat) {
    const NumericRangeFormatter f(0, 100);
    expectCaretTable(f, {
                            {"15|", "150|", "100|.0"},  // the edited caret stays
                            {"|", "-5|", "0.|0"},
                            {"5|", "|", "|"},
                            {"5|", "x5|", "0|"},
                            {"5|", "50|", "50|"},
                        });
    // With "." grouping thousands, "100.0" would read back as 1000: the bound is written with
    // the decimal separator instead.
    NumConfig c;
    c.thousandsSeparator = ".";
    c.decimalSeparator = ",";
    NumConfig::setCurrent(c);
    const TextEditingValue out = f.formatEditUpdate(caretValue("15|"), caretValue("150|"));
    EXPECT_EQ(out.text, "100,0");
    EXPECT_EQ(NumberFormatUtils::parseDouble(out.text), 100.0);
}

TEST(TextFormatters, NonDiacriticsAndNoEmoji) {
    const DiacriticsTextFormatter upper;
    expectCaretTable(upper, {{"|", "nguyễn văn đức Đạt|", "NGUYEN VAN DUC DAT|"}});
    const QString decomposed = QString::fromUtf8("phở bò").normalized(QString::NormalizationForm_D);
    EXPECT_EQ(upper.formatEditUpdate({}, TextEditingValue::collapsed(decomposed, 0)).text,
              "PHO BO");
    const auto noEmoji = CInputFormatters::noEmoji();
    const TextEditingValue typed =
        TextEditingValue::collapsed(QString::fromUtf8("Phở 😀 ngon"), 6);  // caret after the emoji
    const TextEditingValue out = applyFormatters(noEmoji, {}, typed);
    EXPECT_EQ(out.text, QString::fromUtf8("Phở  ngon"));
    EXPECT_EQ(out.selectionBase, 4);
}

TEST_F(FormatterConfigTest, SharedListsFollowTheCurrentFormat) {
    NumConfig c;
    c.decimalSeparator = ",";
    c.thousandsSeparator = ".";
    c.currencyDecimal = "never";
    c.numberOfDecimalPlaces = 3;
    NumConfig::setCurrent(c);
    const auto* money =
        dynamic_cast<const CurrencyInputFormatter*>(CInputFormatters::currency().first().get());
    ASSERT_TRUE(money);
    EXPECT_EQ(money->kind(), ThousandSeparator::Period);
    EXPECT_EQ(money->decimalPlaces(), 0);
    const auto* plain =
        dynamic_cast<const CurrencyInputFormatter*>(CInputFormatters::number().first().get());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->decimalPlaces(), 3);
    EXPECT_TRUE(
        dynamic_cast<const IntegerOnlyFormatter*>(CInputFormatters::integer().first().get()));
}
