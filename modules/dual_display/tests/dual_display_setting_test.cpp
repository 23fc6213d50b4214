#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QLineEdit>

#include "common/clock.h"
#include "dual_display/dual_display_setting_page.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

// The settings page over stored settings the test holds; saving records what was written.
class DualDisplaySettingTest : public ::testing::Test {
protected:
    ManualClock clock;
    ScopedClockOverride useClock{clock};
    DualDisplaySettingDto stored;
    std::optional<Json> local;
    std::optional<Json> shop;
    bool serverFails = false;
    int errors = 0;
    int reopened = 0;
    std::unique_ptr<DualDisplaySettingPage> page;

    void SetUp() override {
        stored.greeting = QStringLiteral("Chào mừng quý khách");
        DualDisplaySettingPage::setDisplayOpener([this] { ++reopened; });
        DualDisplaySettingEnvironment env;
        env.read = [this] { return stored; };
        env.storeLocal = [this](Json map) -> QCoro::Task<bool> {
            local = std::move(map);
            co_return true;
        };
        env.updateShopOptions = [this](Json map) -> QCoro::Task<void> {
            if (serverFails) throw std::runtime_error("offline");
            shop = std::move(map);
            co_return;
        };
        env.showSuccess = [](const QString&) {};
        env.showError = [this](std::exception_ptr) { ++errors; };
        page = std::make_unique<DualDisplaySettingPage>(env);
        settle();
    }
    void TearDown() override { DualDisplaySettingPage::setDisplayOpener({}); }
    void settle() { widget_test::spinUntil([&] { return !page->bloc()->isProcessing(); }); widget_test::spin(); }
    const DualDisplaySettingDto& edited() const { return page->bloc()->state().dualDisplaySetting; }
};

TEST_F(DualDisplaySettingTest, TheGreetingReachesThePreviewAfterAPauseAndTheStoreOnlyOnSave) {
    EXPECT_FALSE(page->bloc()->state().isInit);
    EXPECT_EQ(page->greetingField()->text(), "Chào mừng quý khách");
    page->greetingField()->setText(QStringLiteral("Xin"));
    page->greetingField()->setText(QStringLiteral("Xin chào"));
    settle();
    EXPECT_FALSE(page->previewText().contains(QStringLiteral("Xin chào")));
    clock.advance(DualDisplaySettingBloc::kGreetingPause);
    settle();
    EXPECT_TRUE(page->previewText().contains(QStringLiteral("Xin chào")));
    EXPECT_FALSE(local);

    page->bloc()->add(dual_display_setting::OnChangeEnableSelectProduct{});
    page->bloc()->add(dual_display_setting::OnChangeItemPerRow{5});
    std::optional<bool> reopen;
    page->bloc()->add(dual_display_setting::OnSave{[&](bool r) { reopen = r; }});
    settle();
    ASSERT_TRUE(local && shop);
    EXPECT_EQ((*local)["greeting"], "Xin chào");
    EXPECT_EQ((*shop)["select_product_second_screen"], 1);
    EXPECT_EQ((*shop)["item_per_row_dual"], 5);
    EXPECT_EQ(reopen, true);
}

TEST_F(DualDisplaySettingTest, MirrorHidesTheFileRowAndLeavingKeepsTheDisplayClosed) {
    page->bloc()->add(dual_display_setting::OnChangeDisplayView{DualDisplayView::mirror});
    settle();
    EXPECT_EQ(page->previewText(), S::current().contentWillBeDisplayedOnSecondaryScreen());
    page->goBack();
    EXPECT_EQ(reopened, 0);

    page->bloc()->add(dual_display_setting::OnChangeDisplayView{DualDisplayView::video});
    settle();
    EXPECT_EQ(page->previewText(), S::current().videoWillBeDisplayedContinuously());
    page->goBack();
    EXPECT_EQ(reopened, 1);
}

TEST_F(DualDisplaySettingTest, AFailedServerUpdateKeepsThePageOpenAndSaysSo) {
    serverFails = true;
    std::optional<bool> reopen;
    page->bloc()->add(dual_display_setting::OnSave{[&](bool r) { reopen = r; }});
    settle();
    EXPECT_TRUE(local) << "the local part is already written";
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(reopen);
}

}  // namespace
