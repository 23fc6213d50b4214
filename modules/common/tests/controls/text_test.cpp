#include "common/controls/buttons/c_button.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/text/c_html_text.h"
#include "common/controls/text/c_rich_text.h"
#include "common/controls/text/c_text.h"
#include "common/controls/text/c_text_scroll.h"
#include "common/controls/theme/app_colors.h"
#include "kit_test_support.h"

#include <QLineEdit>
#include <QTextDocument>

#include <functional>
#include <memory>

class TextTest : public KitTest {};

TEST_F(TextTest, OneLineUnlessToldOtherwise) {
    const QString sentence =
        QStringLiteral("Đơn hàng đang chờ đồng bộ, vui lòng thử lại sau khi kết nối mạng ổn định");
    std::unique_ptr<CText> one(CText::body(sentence));
    std::unique_ptr<CText> two(CText::body(sentence, {.maxLines = 2}));
    EXPECT_GT(one->lineCountAt(200), 1);
    EXPECT_TRUE(one->isCutAt(200));
    EXPECT_EQ(one->heightForWidth(200), one->sizeHint().height());
    EXPECT_GT(two->heightForWidth(200), one->heightForWidth(200));
    // Cut with an ellipsis where the caller asks for one.
    std::unique_ptr<CText> cut(
        CText::body(sentence, {.maxLines = 2, .overflow = TextOverflow::ellipsis}));
    const QString drawn = cut->drawnTextAt(200);
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
    EXPECT_LT(drawn.size(), sentence.size());
    EXPECT_EQ(cut->lineCountAt(2000), 1);
    EXPECT_FALSE(cut->isCutAt(2000));
}

TEST_F(TextTest, GivenStyleReplacesTheSingleFields) {
    TextStyle style = CTextStyle::caption();
    style.color = Qt::blue;
    std::unique_ptr<CText> t(CText::title(
        QStringLiteral("x"), {.fontSize = 30, .color = QColor(Qt::red), .style = style}));
    EXPECT_EQ(t->style().fontSize, 12);
    EXPECT_EQ(t->style().color, QColor(Qt::blue));
    std::unique_ptr<CText> plain(CText::title(QStringLiteral("x"), {.fontSize = 30}));
    EXPECT_EQ(plain->style().fontSize, 30);
    EXPECT_EQ(plain->style().fontWeight, 500);
    EXPECT_EQ(plain->style().color, AppColors::current().text);
}

TEST_F(TextTest, SecretShowsOneStarPerCharacter) {
    std::unique_ptr<CText> t(CText::title(QStringLiteral("abc"), {.secret = true}));
    EXPECT_EQ(t->shownText(), QStringLiteral("***"));
    EXPECT_EQ(t->text(), QStringLiteral("abc"));
    std::unique_ptr<CText> pin(CText::body(QStringLiteral("1234"), {.secret = true}));
    EXPECT_EQ(pin->drawnTextAt(-1), QStringLiteral("****"));
}

TEST_F(TextTest, MarkupFromTheServerIsShownAsItIs) {
    const QString markup = QStringLiteral("<b>Lỗi</b> <img src=x>&amp;");
    std::unique_ptr<CText> shown(CText::body(markup));
    std::unique_ptr<CText> bare(CText::body(QStringLiteral("Lỗi")));
    EXPECT_EQ(shown->drawnTextAt(-1), markup);
    EXPECT_GT(shown->sizeHint().width(), bare->sizeHint().width() * 3);
    std::unique_ptr<CRichText> rich(
        CRichText::titleValue(QStringLiteral("<i>Khách</i>"), QStringLiteral("<b>A</b>")));
    EXPECT_EQ(rich->plainText(), QStringLiteral("<i>Khách</i>: <b>A</b>"));
}

TEST_F(TextTest, TwoPartTextsAndTheirSeparator) {
    std::unique_ptr<CRichText> optional(CRichText::titleRequire(QStringLiteral("Tên"), false));
    ASSERT_EQ(optional->spans().size(), 1u);
    EXPECT_EQ(optional->plainText(), QStringLiteral("Tên"));
    EXPECT_EQ(optional->spans()[0].style.color, AppColors::current().grey);

    std::unique_ptr<CRichText> required(CRichText::titleRequire(QStringLiteral("Tên"), true));
    ASSERT_EQ(required->spans().size(), 2u);
    EXPECT_EQ(required->spans()[0].text, QStringLiteral("Tên "));
    EXPECT_EQ(required->spans()[1].text, QStringLiteral("*"));
    EXPECT_EQ(required->spans()[1].style.color, QColor::fromRgba(0xFFF76262));
    EXPECT_EQ(required->spans()[1].style.fontWeight, 500);
    EXPECT_DOUBLE_EQ(required->textScale(), 1.07);

    std::unique_ptr<CRichText> empty(CRichText::titleValue(QStringLiteral("Mã"), QString()));
    EXPECT_EQ(empty->plainText(), QStringLiteral("Mã"));
    std::unique_ptr<CRichText> secret(
        CRichText::titleValue(QStringLiteral("PIN"), QStringLiteral("9876"), {.secret = true}));
    EXPECT_EQ(secret->plainText(), QStringLiteral("PIN: ****"));
}

TEST_F(TextTest, HighlightPlaceholders) {
    const TextStyle base = CTextStyle::body();
    const TextStyle strong = CTextStyle::body().bold();
    const HighlightMap map{{QStringLiteral("closeShift"), {QStringLiteral("Đóng ca"), strong}},
                           {QStringLiteral("logout"), {QStringLiteral("Đăng xuất"), strong}}};
    struct Case {
        QString text;
        HighlightMap highlights;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {QStringLiteral("Chọn {closeShift} để hoàn tất, hoặc {logout} để thoát ngay."),
         map,
         {QStringLiteral("Chọn "), QStringLiteral("Đóng ca"), QStringLiteral(" để hoàn tất, hoặc "),
          QStringLiteral("Đăng xuất"), QStringLiteral(" để thoát ngay.")}},
        // At the very start and end: no empty spans.
        {QStringLiteral("{logout}{closeShift}"),
         map,
         {QStringLiteral("Đăng xuất"), QStringLiteral("Đóng ca")}},
        // A placeholder without an entry stays, braces included.
        {QStringLiteral("a {other} b"), map, {QStringLiteral("a {other} b")}},
        {QStringLiteral("whole text"), {}, {QStringLiteral("whole text")}},
        // Keys are text, not patterns.
        {QStringLiteral("x {a.b} y {aXb}"),
         {{QStringLiteral("a.b"), {QStringLiteral("1"), strong}}},
         {QStringLiteral("x "), QStringLiteral("1"), QStringLiteral(" y {aXb}")}},
    };
    for (const Case& c : cases) {
        const auto spans = CRichText::highlightSpans(base, c.highlights, c.text);
        QStringList texts;
        for (const auto& s : spans) texts << s.text;
        EXPECT_EQ(texts, c.expected) << c.text.toStdString();
    }
    const auto spans = CRichText::highlightSpans(base, map, QStringLiteral("{logout}!"));
    EXPECT_EQ(spans[0].style, strong);
    EXPECT_EQ(spans[1].style, base);
}

TEST_F(TextTest, ReplaceWidgetsSplitsAroundTokens) {
    auto kinds = [](const std::vector<InlineSpan>& spans) {
        std::vector<InlineSpan::Kind> k;
        for (const auto& s : spans) k.push_back(s.kind);
        return k;
    };
    using K = InlineSpan::Kind;
    const WidgetTokens tokens{{QStringLiteral("[value]"), [] { return new QWidget; }}};
    const auto middle = CRichText::replaceWidgets(QStringLiteral("Còn [value] món"), tokens);
    EXPECT_EQ(kinds(middle), (std::vector<K>{K::text, K::spacer, K::widget, K::spacer, K::text}));
    EXPECT_EQ(middle[0].text, QStringLiteral("Còn "));
    EXPECT_EQ(middle[4].text, QStringLiteral(" món"));
    EXPECT_EQ(middle[1].width, 2);

    const auto start = CRichText::replaceWidgets(QStringLiteral("[value] món"), tokens);
    EXPECT_EQ(kinds(start), (std::vector<K>{K::widget, K::spacer, K::text}));

    // Of two tokens where one starts the other, the first in the caller's order wins.
    const WidgetTokens prefixed{{QStringLiteral("[v"), [] { return nullptr; }},
                                {QStringLiteral("[value]"), [] { return new QWidget; }}};
    const auto p = CRichText::replaceWidgets(QStringLiteral("[value]"), prefixed);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].token, QStringLiteral("[v"));

    // The widget laid out inline: a missing view is an empty box, the text stays readable.
    CInlineText inline_(CRichText::replaceWidgets(QStringLiteral("a [v b"), prefixed));
    EXPECT_GT(inline_.sizeHint().width(), 0);
}

// The main window's root gives every kit text its 1.07 scale (the customer display's gives none);
// rich texts keep their own fixed 1.07 either way.
TEST_F(TextTest, KitTextsGrowWithTheWindowTextScale) {
    const QString sentence = QStringLiteral("Tổng cộng 125.000 đ cho bàn 12");
    const struct {
        const char* name;
        std::function<double()> measure;  // built afresh at the current window scale
        bool grows;
    } cases[] = {
        {"body",
         [&] { return double(std::unique_ptr<CText>(CText::body(sentence))->sizeHint().width()); },
         true},
        {"caption",
         [&] {
             return double(std::unique_ptr<CText>(CText::caption(sentence))->sizeHint().width());
         },
         true},
        {"display, bold",
         [&] {
             return double(std::unique_ptr<CText>(CText::display(sentence, {.fontWeight = 700}))
                               ->sizeHint()
                               .width());
         },
         true},
        {"button caption",
         [&] {
             std::unique_ptr<CButton> button(CButton::neutral(sentence, [] {}));
             auto* caption = button->findChild<CText*>();
             return caption ? double(caption->sizeHint().width()) : 0.0;
         },
         true},
        {"form field text",
         [&] {
             std::unique_ptr<CTextFormField> field(
                 CTextFormField::number({.initialValue = 125000}));
             return double(field->lineEdit()->font().pixelSize());
         },
         true},
        {"HTML text",
         [&] {
             std::unique_ptr<CHtmlText> html(new CHtmlText(sentence));
             return double(html->document()->defaultFont().pixelSize());
         },
         true},
        {"scrolling text",
         [&] {
             return double(
                 std::make_unique<CTextScroll>(CTextScroll::Fields{.text = sentence})
                     ->sizeHint()
                     .width());
         },
         true},
        {"two-part text",
         [&] {
             return double(std::unique_ptr<CRichText>(
                               CRichText::titleValue(QStringLiteral("Bàn"), sentence))
                               ->sizeHint()
                               .width());
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTextScaler::setWindow(1.0);
        const double plain = c.measure();
        CTextScaler::setWindow(CTextScaler::kFactor);
        const double scaled = c.measure();
        ASSERT_GT(plain, 0);
        if (c.grows) {
            // Pixel sizes are whole, so 16 px grows to 17 and 12 px to 13.
            EXPECT_GE(scaled / plain, 1.04) << plain << " -> " << scaled;
            EXPECT_LE(scaled / plain, 1.10) << plain << " -> " << scaled;
        } else {
            EXPECT_EQ(scaled, plain);
        }
    }
}
