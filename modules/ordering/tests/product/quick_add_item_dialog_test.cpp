#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "common/input/text_controller.h"
#include "ordering/product/quick_add_item_dialog.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

class QuickAddTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};

TEST_F(QuickAddTest, TheFirstKeyStartsANewValueAndTheQuantityNeverGoesBelowZero) {
    QuickAddItemForm form;
    const auto press = [&form](const QString& text) {
        form.beforeKey();
        form.edited().setText(form.edited().text() + text);
        if (!form.editingPrice()) form.afterQuantityKey();
    };
    press("5");
    EXPECT_EQ(form.quantity().text(), QStringLiteral("5"));
    form.tapTile(true);
    for (const char* key : {"2", "0", "0", "0", "0"}) press(key);
    EXPECT_EQ(form.priceValue(), 20000);
    EXPECT_EQ(form.total(), 100000);
    form.tapTile(false);
    form.beforeKey();
    form.quantity().setText(QString());
    form.afterQuantityKey();
    EXPECT_EQ(form.quantity().text(), QStringLiteral("0"));
    form.quantity().setText(QStringLiteral("0."));
    form.afterQuantityKey();
    EXPECT_EQ(form.quantity().text(), QStringLiteral("0."));
}

TEST_F(QuickAddTest, NameTaxAndQuantityAreCheckedBeforeTheItemIsMade) {
    struct Case {
        const char* name;
        const char* itemName;
        const char* tax;
        const char* quantity;
        bool made;
        std::vector<QString> toasts;
    };
    const Case cases[] = {
        {"a tax of exactly 100", "Trà", "100", "1", true, {}},
        {"a tax above 100", "Trà", "100.5", "1", false, {}},
        {"a negative tax", "Trà", "-5", "1", false, {}},
        {"a name of blanks", "   ", "0", "1", false, {}},
        {"quantity 0", "Trà", "0", "0", false, {S::current().quantityMustBeGreaterThan0()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuickAddItemForm form;
        form.name().setText(c.itemName);
        form.tax().setText(c.tax);
        form.quantity().setText(c.quantity);
        std::vector<QString> toasts;
        const auto made = form.submit([&](const QString& m) { toasts.push_back(m); });
        EXPECT_EQ(made.has_value(), c.made);
        EXPECT_EQ(toasts, c.toasts);
    }
    EXPECT_EQ(QuickAddItemForm::validateTax("100.5"), S::current().percentNotGreater100());
    EXPECT_EQ(QuickAddItemForm::validateName(""), S::current().mustNotEmpty());
}

TEST_F(QuickAddTest, TheDialogHandsOverTheItemAndAsksToClose) {
    std::vector<ExternalProduct> added;
    Unit cup;
    cup.unitId = 3;
    cup.unitname = QStringLiteral("Ly");
    QuickAddItemDialog dialog([&](const ExternalProduct& p) { added.push_back(p); }, {cup},
                              [](const QString&) {});
    dialog.resize(500, 900);
    dialog.show();
    int closes = 0;
    QObject::connect(&dialog, &QuickAddItemDialog::closeRequested, [&] { ++closes; });
    dialog.form().name().setText(QStringLiteral("Bánh mì"));
    dialog.pressKey("3");
    dialog.tapTile(true);
    for (const char* key : {"1", "2", "0", "0", "0"}) dialog.pressKey(key);
    EXPECT_TRUE(dialog.totalLabel()->text().contains(QStringLiteral("36")));
    dialog.form().printPlaces = {1, 3};
    dialog.form().unit = cup;
    widget_test::screenshot(&dialog, "quick-add-dialog");
    dialog.submit();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].name, QStringLiteral("Bánh mì"));
    EXPECT_EQ(added[0].quantity, 3);
    EXPECT_EQ(added[0].price, 12000);
    EXPECT_EQ(added[0].categoryName, S::current().quickAdd());
    EXPECT_EQ(added[0].categoryId, -68);
    EXPECT_EQ(added[0].printPlaces, (std::vector<int>{1, 3}));
    EXPECT_EQ(closes, 1);
}

}  // namespace
