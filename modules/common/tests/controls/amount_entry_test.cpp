#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/fields/suggestable_text_field.h"
#include "common/controls/navigation/overlay_manager.h"
#include "common/controls/numbers/input_amount_dialog.h"
#include "common/controls/numbers/input_amount_panel.h"
#include "common/controls/toggles/percent_switch.h"
#include "common/input/text_controller.h"
#include "common/models/num_config.h"
#include "kit_window_test.h"

#include <QLineEdit>

namespace {
class AmountEntryTest : public KitWindowTest {
protected:
    void SetUp() override {
        KitWindowTest::SetUp();
        NumConfig::setCurrent(NumConfig());
    }
    InputAmountDialog* open(InputAmountDialog::Fields fields) {
        Route* route = InputAmountDialog::open(home, std::move(fields));
        return route ? kitFind<InputAmountDialog>(route->content(), [](auto*) { return true; })
                     : nullptr;
    }
    struct Confirmed {
        double n;
        bool isPercent;
        std::optional<QString> note;
    };
    int loadingLayers() const {
        return host->overlays()->entryCount(QString::fromLatin1(ViewUtils::kLoadingGroup));
    }
    const QString percentWarning = QStringLiteral("Phần trăm không được lớn hơn 100");
    std::vector<Confirmed> confirmed;
    std::function<void(double, bool, std::optional<QString>)> record() {
        return [this](double n, bool p, std::optional<QString> note) {
            confirmed.push_back({n, p, note});
        };
    }
};
}  // namespace

TEST_F(AmountEntryTest, SwitchingModesKeepsTheWorth) {
    InputAmountDialog* d = open({.title = QStringLiteral("Nhập giảm giá"),
                                 .label = QStringLiteral("Giảm giá"),
                                 .value = 20000,
                                 .allowPercent = true,
                                 .allowAmount = true,
                                 .baseAmount = 200000,
                                 .onConfirm = record()});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->amountController()->text(), QStringLiteral("20,000"));
    d->panel()->percentSwitch()->tapButton(true);
    EXPECT_TRUE(d->isPercent());
    EXPECT_EQ(d->amountController()->text(), QStringLiteral("10"));
    d->panel()->percentSwitch()->tapButton(false);
    EXPECT_EQ(d->amountController()->text(), QStringLiteral("20,000"));

    InputAmountDialog* zero = open({.value = 5000,
                                    .allowPercent = true,
                                    .allowAmount = true,
                                    .baseAmount = 0,
                                    .onConfirm = record()});
    zero->togglePercent(true);
    EXPECT_EQ(zero->amountController()->text(), QStringLiteral("0"));
}

TEST_F(AmountEntryTest, ConfirmChecksThePercentLimitAndTheCallersRule) {
    InputAmountDialog* d = open({.value = 150,
                                 .allowPercent = true,
                                 .allowAmount = true,
                                 .isPercent = true,
                                 .baseAmount = 1000,
                                 .onConfirm = record()});
    d->confirm();
    EXPECT_TRUE(confirmed.empty());
    EXPECT_TRUE(toasts().contains(QStringLiteral("Phần trăm không được lớn hơn 100")));
    EXPECT_NE(kitFind<InputAmountDialog>(top(), [](auto*) { return true; }), nullptr);
    d->amountController()->setText(QStringLiteral("100"));
    d->confirm();  // exactly 100 passes
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0].n, 100);
    EXPECT_TRUE(confirmed[0].isPercent);
    EXPECT_EQ(activities.back().target, QStringLiteral("NumberInputDialog"));

    confirmed.clear();
    InputAmountDialog* ruled = open({.value = 50,
                                     .allowAmount = true,
                                     .hasNote = false,
                                     .note = QStringLiteral("khách quen"),
                                     .validator = [](double n, bool) -> std::optional<QString> {
                                         if (n > 10) return QStringLiteral("Quá lớn");
                                         return std::nullopt;
                                     },
                                     .onConfirm = record()});
    ruled->confirm();
    EXPECT_TRUE(confirmed.empty());
    EXPECT_TRUE(toasts().contains(QStringLiteral("Quá lớn")));
    ruled->amountController()->setText(QString());
    ruled->confirm();  // an empty amount confirms as 0, without the reason
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0].n, 0);
    EXPECT_FALSE(confirmed[0].note);
}

TEST_F(AmountEntryTest, SwitchShowsOnlyWhatIsAllowed) {
    TextController amount;
    InputAmountPanel shipping({.controller = &amount});
    EXPECT_EQ(shipping.percentSwitch(), nullptr);
    EXPECT_EQ(shipping.noteField(), nullptr);

    int toggles = 0;
    PercentSwitch taxOnly(
        {.isPercent = true, .allowPercent = true, .allowAmount = false, .onChanged = [&](bool) {
             ++toggles;
         }});
    taxOnly.tapButton(true);
    taxOnly.tapButton(false);
    EXPECT_EQ(toggles, 0);
    EXPECT_TRUE(taxOnly.isPercent());
    taxOnly.setIsPercent(false);  // the owner's value wins
    EXPECT_FALSE(taxOnly.isPercent());
}

TEST_F(AmountEntryTest, TypingOverTheLimitWarnsAndCorrectingClearsTheToastsOnly) {
    ViewUtils::showLoading();  // a slow operation guards the screen meanwhile
    kitProcessEvents();
    ASSERT_EQ(loadingLayers(), 1);
    TextController amount;
    InputAmountPanel panel({.controller = &amount,
                            .validatePercent = true,
                            .allowPercent = true,
                            .allowAmount = true,
                            .isPercent = true});
    for (const char* typed : {"150", "50", "100"}) {
        SCOPED_TRACE(typed);
        panel.amountField()->lineEdit()->setText(QString::fromLatin1(typed));
        emit panel.amountField()->lineEdit()->textEdited(QString::fromLatin1(typed));
        kitProcessEvents();
        EXPECT_EQ(toasts().contains(percentWarning), QByteArray(typed) == "150");
        EXPECT_FALSE(panel.amountField()->hasError());  // the field shows no error of its own
        EXPECT_EQ(loadingLayers(), 1);
    }
    ViewUtils::closeLoading();
}

TEST_F(AmountEntryTest, ConfirmClearsTheToastsButNotALoadingLayer) {
    ViewUtils::showLoading();
    kitProcessEvents();
    ASSERT_EQ(loadingLayers(), 1);
    InputAmountDialog* d = open({.value = 20,
                                 .allowPercent = true,
                                 .allowAmount = true,
                                 .isPercent = true,
                                 .baseAmount = 1000,
                                 .onConfirm = record()});
    ViewUtils::showToastError(percentWarning);
    d->confirm();
    kitProcessEvents();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_FALSE(toasts().contains(percentWarning));
    EXPECT_EQ(loadingLayers(), 1);
    ViewUtils::closeLoading();
}

TEST_F(AmountEntryTest, SuggestableFieldHintsAndButton) {
    TextController note;
    SuggestableTextField titled({.controller = &note, .title = QStringLiteral("Ghi chú")});
    EXPECT_EQ(titled.field()->fields().hintText, QStringLiteral("Nhập ghi chú"));
    EXPECT_EQ(titled.suggestButton(), nullptr);
    SuggestableTextField bare({.controller = &note, .onSuggest = [] {}});
    EXPECT_EQ(bare.field()->fields().hintText, QStringLiteral("Nhập "));
    EXPECT_NE(bare.suggestButton(), nullptr);
}
