#include "common/controls/bars/c_app_bar_note_action.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/fields/c_text_form_field.h"
#include "kit_window_test.h"

#include <QCoro/QCoroTask>

namespace {
class NoteActionTest : public KitWindowTest {};
}  // namespace

TEST_F(NoteActionTest, DotDialogSaveAndSuggestion) {
    QString note;
    QStringList saved;
    auto* button = new CAppBarNoteAction({.getNote = [&] { return note; },
                                          .hintText = QStringLiteral("Ghi chú hóa đơn"),
                                          .onSave = [&](const QString& t) { saved << t; }},
                                         home);
    EXPECT_FALSE(button->showsDot());
    note = QStringLiteral("Giao trước 12 giờ");
    EXPECT_TRUE(button->showsDot());

    button->onTap();
    auto* dialog = qobject_cast<CDialog*>(top());
    ASSERT_NE(dialog, nullptr);
    auto* body = kitFind<RealNoteAction>(dialog, [](auto*) { return true; });
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->suggestIcon(), nullptr);  // no suggestions without onSuggest
    EXPECT_EQ(body->input()->text(), note);
    EXPECT_EQ(nav()->currentRoute()->barrierDismissible(), false);
    body->input()->setText(QString());
    body->confirm();  // an emptied note is saved as empty
    EXPECT_EQ(saved, QStringList{QString()});
    EXPECT_EQ(top(), home);

    // A suggestion that comes back empty-handed leaves the typed text.
    auto* suggesting =
        new CAppBarNoteAction({.getNote = [] { return QStringLiteral("Ít đá"); },
                               .onSuggest = [](QWidget*) -> QCoro::Task<std::optional<QString>> {
                                   co_return std::nullopt;
                               },
                               .onSave = [](const QString&) {}},
                              home);
    suggesting->onTap();
    auto* second = kitFind<RealNoteAction>(top(), [](auto*) { return true; });
    ASSERT_NE(second->suggestIcon(), nullptr);
    second->suggest();
    EXPECT_EQ(second->input()->text(), QStringLiteral("Ít đá"));
}
