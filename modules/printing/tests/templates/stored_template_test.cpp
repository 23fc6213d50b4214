#include <gtest/gtest.h>

#include "printing/print_template/base_config.h"
#include "printing/print_template/component_config.h"
#include "printing/print_template/topping_price_display.h"

// The stored form of templates: what a shop's saved components read as over the defaults.

namespace {

ComponentConfig storedRead(const char* json, const ConfigMap& defaults = BaseConfig::baseConfig()) {
    return ComponentConfig::fromMap(Json::parse(json), defaults);
}

TEST(StoredComponent, AnUnknownOrMissingIdReadsAsBlank) {
    EXPECT_EQ(storedRead(R"({"idComponent":7})").component, ComponentId::blank);
    EXPECT_EQ(storedRead(R"({"title":"x"})").component, ComponentId::blank);
    EXPECT_EQ(storedRead(R"({"idComponent":"49"})").component, ComponentId::tableTo);
}

TEST(StoredComponent, WithoutItsOwnStyleAComponentKeepsTheDefaultsStyleAndSwitch) {
    const ComponentConfig c = storedRead(R"({"idComponent":20,"title":"Quán","enabled":false})");
    EXPECT_EQ(c.component, ComponentId::nameShop);
    EXPECT_EQ(c.align, PAlignment::center);
    EXPECT_EQ(c.fontSize, 22);
    EXPECT_EQ(c.fontWeight, PFontWeight::w500);
    EXPECT_TRUE(c.enabled);  // the stored "enabled" needs a stored style to count
    EXPECT_EQ(c.title, QStringLiteral("Quán"));
}

TEST(StoredComponent, ItemTablesAlwaysUseTheirStoredStyle) {
    const ComponentConfig c = storedRead(R"({"idComponent":29})");
    EXPECT_EQ(c.align, PAlignment::left);
    EXPECT_EQ(c.fontSize, 16);
    EXPECT_EQ(c.fontSizeValue, 16);
    EXPECT_EQ(c.fontWeight, PFontWeight::normal);
    EXPECT_EQ(c.fontWeightValue, PFontWeight::normal);
    EXPECT_FALSE(c.enabled);
}

TEST(StoredComponent, LooseValuesReadTolerantly) {
    struct Case {
        const char* json;
        bool enabled;
        double fontSize;
        PAlignment align;
    } cases[] = {
        {R"({"idComponent":0,"fontSize":"18","fontWeight":"bold","enabled":"1","align":2.0})", true,
         18, PAlignment::right},
        {R"({"idComponent":0,"fontSize":18,"fontWeight":"bold","enabled":1,"align":1})", true, 18,
         PAlignment::center},
        {R"({"idComponent":0,"fontSize":18,"fontWeight":"bold","enabled":"yes","align":9})", false,
         18, PAlignment::left},
        // "heavy" names no weight: the default's style and switch apply
        {R"({"idComponent":0,"fontSize":18,"fontWeight":"heavy","enabled":false})", true, 15,
         PAlignment::center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const ComponentConfig read = storedRead(c.json);
        EXPECT_EQ(read.enabled, c.enabled);
        EXPECT_EQ(read.fontSize, c.fontSize);
        EXPECT_EQ(read.align, c.align);
    }
}

TEST(StoredComponent, ColumnsReadFromATextOrAList) {
    const char* asText =
        R"({"idComponent":29,"extendContent":"[{\"value\":\"ITEM_NAME\",\"enabled\":true,\"flex\":2}]"})";
    const char* asList =
        R"({"idComponent":29,"extendContent":[{"value":"ITEM_NAME","enabled":true,"flex":2}]})";
    const char* asTexts =
        R"({"idComponent":29,"extendContent":["{\"value\":\"ITEM_NAME\",\"enabled\":true,\"flex\":2}", 5]})";
    for (const char* json : {asText, asList, asTexts}) {
        SCOPED_TRACE(json);
        const ComponentConfig c = storedRead(json);
        ASSERT_EQ(c.extendContent.size(), 1);
        EXPECT_EQ(c.extendContent[0].value, QStringLiteral("ITEM_NAME"));
        EXPECT_TRUE(c.extendContent[0].enabled);
        EXPECT_EQ(c.extendContent[0].flex, 2);
    }
    // An element text that does not parse spoils the whole list.
    EXPECT_TRUE(
        storedRead(R"({"idComponent":29,"extendContent":["{broken"]})").extendContent.isEmpty());
}

TEST(StoredComponent, OlderFooterLinesComeFromTheValue) {
    const ComponentConfig json =
        storedRead(R"({"idComponent":50,"value":"[\"Cảm ơn quý khách\",\"{{QR_CODE}}\"]"})");
    ASSERT_EQ(json.extendContent.size(), 1);
    EXPECT_EQ(json.extendContent[0].value, QStringLiteral("Cảm ơn quý khách"));
    EXPECT_EQ(json.extendContent[0].align, PAlignment::center);
    EXPECT_TRUE(json.extendContent[0].enabled);

    const ComponentConfig plain =
        storedRead(R"({"idComponent":61,"value":"Xin chào, hẹn gặp lại"})");
    ASSERT_EQ(plain.extendContent.size(), 2);
    EXPECT_EQ(plain.extendContent[1].value, QStringLiteral(" hẹn gặp lại"));  // not trimmed
    EXPECT_EQ(plain.value, QStringLiteral("Xin chào, hẹn gặp lại"));

    EXPECT_TRUE(storedRead(R"({"idComponent":50,"value":"42"})").extendContent.isEmpty());
}

TEST(StoredComponent, WritingAndReadingBackKeepsEveryField) {
    const ConfigMap defaults = BaseConfig::baseConfig();
    for (const ComponentConfig& original : defaults.values()) {
        SCOPED_TRACE(std::string(enumName(original.component)));
        ComponentConfig changed = original.copyWith({.align = PAlignment::right,
                                                     .enabled = !original.enabled,
                                                     .fontSize = 19.5,
                                                     .title = QStringLiteral("\"x\", y")});
        changed.value2 = QStringLiteral("v2");
        const ComponentConfig back = ComponentConfig::fromMap(changed.toMap(), defaults);
        EXPECT_EQ(back, changed);
    }
}

TEST(StoredComponent, TheObjectKeysKeepTheirOrderAndSizesHaveAFraction) {
    const Json map = BaseConfig::baseConfig().find(ComponentId::viewTitleGeneral)->toMap();
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"idComponent", "title", "value", "value2", "value3",
                                              "align", "fontSize", "fontSizeContent", "fontWeight",
                                              "fontWeightContent", "enabled", "extendContent",
                                              "totalItemWithDisSurTax"}));
    EXPECT_NE(map.dump().find("\"fontSize\":16.0"), std::string::npos);
    EXPECT_NE(
        map.at("extendContent").get<std::string>().find("\"enabled\":true,\"flex\":1,\"align\":0"),
        std::string::npos);
}

TEST(StoredTemplate, WholeTemplatesReadOrYieldNothing) {
    const ConfigMap defaults = BaseConfig::baseConfig();
    struct Case {
        const char* text;
        std::size_t components;
    } cases[] = {
        {"", 0},
        {R"({"idComponent":1})", 0},
        {"[1, 2, 3]", 0},
        {"not json", 0},
        {R"([{"idComponent":1},"{\"idComponent\":2}",7])", 2},
        {R"([{"idComponent":1},"{broken"])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readStoredComponents(QString::fromUtf8(c.text), defaults).size(), c.components);
    }
}

TEST(StoredTemplate, DeeplyNestedOrOversizedTextsReadAsBroken) {
    const ConfigMap defaults = BaseConfig::baseConfig();
    const QString deep =
        QStringLiteral("[") + QString(5000, QLatin1Char('[')) + QString(5001, QLatin1Char(']'));
    EXPECT_TRUE(readStoredComponents(deep, defaults).empty());
    const QString huge = QStringLiteral(R"([{"idComponent":1,"title":")") +
                         QString(2 * 1024 * 1024, QLatin1Char('a')) + QStringLiteral(R"("}])");
    EXPECT_TRUE(readStoredComponents(huge, defaults).empty());
}

TEST(BaseConfigDefaults, EachReadIsIndependentAndComplete) {
    ConfigMap first = BaseConfig::baseConfig();
    first.put(first.find(ComponentId::nameShop)->copyWith({.enabled = false}));
    const ConfigMap second = BaseConfig::baseConfig();
    EXPECT_TRUE(second.enabled(ComponentId::nameShop));
    EXPECT_EQ(second.size(), kComponentCount);
    EXPECT_EQ(second.values().back().component, ComponentId::pickupDate);
    EXPECT_EQ(second.find(ComponentId::pickupDate)->title, QStringLiteral("Ngày hẹn trả"));
    EXPECT_FALSE(second.enabled(ComponentId::pickupDate));
    EXPECT_EQ(second.find(ComponentId::listTaxItem)->title, QStringLiteral("+ Thuế"));
    EXPECT_EQ(second.find(ComponentId::reservationDetail)->title,
              QStringLiteral("Chi tiết lịch: "));
    EXPECT_TRUE(second.find(ComponentId::blank)->title.isEmpty());
}

TEST(BaseConfigDefaults, ColumnWeightsAndToppingPrices) {
    EXPECT_TRUE(BaseConfig::flexByConfig(ComponentId::totalPrice).empty());
    EXPECT_EQ(BaseConfig::flexByConfig(ComponentId::viewListItemGeneral),
              (std::vector<int>{-1, 1, 3, 2}));
    const ConfigMap base = BaseConfig::baseConfig();
    EXPECT_TRUE(isShowToppingPrice(*base.find(ComponentId::viewListItemGeneral)));
    EXPECT_FALSE(isShowToppingPrice(*base.find(ComponentId::viewTitleGeneral)));
    ComponentConfig off = *base.find(ComponentId::viewListItemGeneral);
    off.extendContent[2].enabled = false;
    off.extendContent[3].enabled = false;
    EXPECT_FALSE(isShowToppingPrice(off));
}

}  // namespace
