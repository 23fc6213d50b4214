#include <gtest/gtest.h>

#include "common/controls/buttons/c_button.h"
#include "printing/enum/type_print.h"
#include "printing/widgets/print_template_select_dialog.h"

namespace {

PrintTemplateConfig templateOf(std::int64_t id, TypePrint type, const QString& name, bool isDefault) {
    PrintTemplateConfig config;
    config.templateConfigId = id;
    config.type = type_print::id(type);
    config.settingName = name;
    config.isDefault = isDefault ? 1 : 0;
    return config;
}

TEST(PrintTemplateChoiceTest, TitleRowsAndTheDefaultSelection) {
    const PrintTemplateChoice kitchen({templateOf(11, TypePrint::kitchen, "Bếp nóng", false),
                                       templateOf(12, TypePrint::kitchen, "", true),
                                       templateOf(13, TypePrint::kitchen, "Quầy bar", false)});
    EXPECT_EQ(kitchen.title(), QStringLiteral("Chọn mẫu in Bếp"));
    EXPECT_EQ(kitchen.rowLabel(0), QStringLiteral("Bếp nóng"));
    EXPECT_EQ(kitchen.rowLabel(1), QStringLiteral("Mẫu 2"));
    EXPECT_EQ(kitchen.selectedIndex(), 1);
    EXPECT_TRUE(kitchen.canConfirm());

    struct Row {
        TypePrint type;
        const char* title;
    };
    for (const Row& row : {Row{TypePrint::payment, "Chọn mẫu in Thanh toán"},
                           Row{TypePrint::provisional, "Chọn mẫu in Tạm tính"},
                           Row{TypePrint::ticket, "Chọn mẫu in "}}) {
        const PrintTemplateChoice choice({templateOf(1, row.type, "A", false)});
        EXPECT_EQ(choice.title(), QString::fromUtf8(row.title));
        EXPECT_FALSE(choice.canConfirm());  // no default: nothing chosen yet
    }
}

TEST(PrintTemplateSelectDialogTest, ConfirmAnswersTheTickedRowOnceAndCloseAnswersNone) {
    std::vector<std::optional<PrintTemplateConfig>> answers;
    PrintTemplateSelectDialog dialog({templateOf(21, TypePrint::payment, "Hoá đơn A", false),
                                      templateOf(22, TypePrint::payment, "Hoá đơn B", false)},
                                     [&](std::optional<PrintTemplateConfig> c) { answers.push_back(c); });
    auto* confirm = dialog.findChild<CButton*>(QStringLiteral("printTemplateConfirm"));
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->isEnabled());
    dialog.tapConfirm();  // nothing ticked: no answer
    EXPECT_TRUE(answers.empty());

    dialog.tapRow(0);
    dialog.tapRow(1);  // the tick moves
    EXPECT_TRUE(confirm->isEnabled());
    dialog.tapConfirm();
    dialog.tapConfirm();
    dialog.tapClose();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->templateConfigId, 22);

    std::vector<std::optional<PrintTemplateConfig>> closed;
    PrintTemplateSelectDialog other({templateOf(31, TypePrint::kitchen, "", true)},
                                    [&](std::optional<PrintTemplateConfig> c) { closed.push_back(c); });
    other.tapClose();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0]);
}

}  // namespace
