#include <QApplication>

#include <gtest/gtest.h>

#include "common/controls/fields/c_text_form_field.h"
#include "common/input/text_controller.h"
#include "select_product/service_subject_form.h"
#include "select_product/service_subject_form_controller.h"
#include "select_product_fixture.h"
#include "widget_test_support.h"

namespace {

Product serviceProduct(const char* config) {
    Product p = pickProduct(7);
    p.productType = 2;
    p.serviceSubjectConfigJson = QString::fromUtf8(config);
    return p;
}

constexpr const char* kServiceConfig = R"({"enabled_flg":true,"title":"Thú cưng","fields":[
  {"field_key":"weight","label":"Cân nặng","sort_order":3,"validation_rules":{"max":5}},
  {"field_key":"","label":"Bỏ qua","sort_order":0},
  {"field_key":"name","label":"Tên","sort_order":1,"required_flg":true},
  {"field_key":"breed","label":"","sort_order":2,"validation_rules":{"max":0}}]})";

using ServiceSubjectFormTest = PickTest;

TEST_F(ServiceSubjectFormTest, FieldsFollowTheirOrderAndStartFromTheEarlierValues) {
    const Json initial = {{"name", "Mi"}, {"breed", "null"}, {"weight", 4.5}};
    ServiceSubjectFormController c(serviceProduct(kServiceConfig), initial);
    std::vector<QString> keys;
    for (const auto& f : c.fields()) keys.push_back(f.fieldKey);
    EXPECT_EQ(keys, (std::vector<QString>{"name", "breed", "weight"}));
    EXPECT_EQ(c.controllerFor("breed")->text(), QString());
    EXPECT_EQ(c.controllerFor("weight")->text(), QStringLiteral("4.5"));
    c.controllerFor("name")->setText("  Mi  ");
    EXPECT_EQ(c.data().dump(), R"({"name":"Mi","breed":"","weight":"4.5"})");
}

TEST_F(ServiceSubjectFormTest, RequiredAndLengthRulesGiveTheirMessages) {
    ServiceSubjectFormController c(serviceProduct(kServiceConfig));
    struct Case {
        const char* key;
        const char* text;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"name", "   ", S::current().mustNotEmpty()},
        {"name", "Mi", std::nullopt},
        {"weight", "123456", S::current().maximum() + " 5"},
        {"weight", " 12345 ", std::nullopt},
        {"breed", "a very long breed name", std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.key) + "=" + k.text);
        const auto& fields = c.fields();
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const auto& f) { return f.fieldKey == k.key; });
        ASSERT_NE(field, fields.end());
        EXPECT_EQ(ServiceSubjectFormController::validateField(*field, k.text), k.message);
    }
    EXPECT_FALSE(c.validate());
    EXPECT_EQ(c.errorFor("name"), S::current().mustNotEmpty());
    c.controllerFor("name")->setText("Mi");
    EXPECT_TRUE(c.validate());
}

TEST_F(ServiceSubjectFormTest, WithoutAReadableConfigurationThereIsNoForm) {
    for (const char* config : {"", "not json", "[]", R"({"enabled_flg":true})"}) {
        SCOPED_TRACE(config);
        const Product p = serviceProduct(config);
        ServiceSubjectFormController c(p);
        EXPECT_TRUE(c.fields().empty());
        EXPECT_TRUE(c.validate());
        EXPECT_EQ(c.data(), Json::object());
        ServiceSubjectForm form(p, &c);
        EXPECT_TRUE(form.isHidden());
    }
    // Switched off, the form still draws when placed; hosts decide whether to place it.
    const Product off = serviceProduct(R"({"enabled_flg":false,"fields":[{"field_key":"a","label":""}]})");
    EXPECT_FALSE(off.hasEnabledServiceSubjectConfig());
    ServiceSubjectFormController c(off);
    ServiceSubjectForm form(off, &c);
    ASSERT_EQ(form.fieldViews().size(), 1u);
    EXPECT_EQ(form.title(), S::current().information());
    EXPECT_EQ(form.fieldViews()[0]->fields().title, QStringLiteral("a"));
}

TEST_F(ServiceSubjectFormTest, ValidatingShowsEveryFieldMessage) {
    const Product p = serviceProduct(kServiceConfig);
    ServiceSubjectFormController c(p);
    c.controllerFor("weight")->setText("123456");
    ServiceSubjectForm form(p, &c, {.layout = ServiceSubjectFormLayout::card});
    form.resize(420, 520);
    form.show();
    EXPECT_FALSE(c.validate());
    EXPECT_EQ(form.fieldViews()[0]->errorText(), S::current().mustNotEmpty());
    EXPECT_EQ(form.fieldViews()[2]->errorText(), S::current().maximum() + " 5");
    EXPECT_EQ(form.title(), QStringLiteral("Thú cưng"));
    widget_test::screenshot(&form, "service-subject-form-card");
}

}  // namespace
