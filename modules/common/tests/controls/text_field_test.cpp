#include "common/controls/fields/c_date_time_form_field.h"
#include "common/controls/fields/c_form.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/fields/date_time_pickers.h"
#include "common/controls/fields/note_text_field.h"
#include "common/controls/layout/spacing_layout.h"
#include "common/input/text_controller.h"
#include "common/models/num_config.h"
#include "kit_window_test.h"

#include <QCoro/QCoroTask>
#include <QGraphicsEffect>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
class TextFieldTest : public KitWindowTest {
protected:
    void SetUp() override {
        KitWindowTest::SetUp();
        NumConfig::setCurrent(NumConfig());
    }
    template <typename W>
    W* place(W* w) {
        w->setParent(home);
        w->resize(300, w->sizeHint().height());
        w->show();
        return w;
    }
};
}  // namespace

TEST_F(TextFieldTest, NumberFieldFormatsAndReportsNumbers) {
    std::vector<std::optional<double>> changes;
    auto* field = place(
        CTextFormField::number({.initialValue = 1500000, .onChanged = [&](std::optional<double> v) {
                                    changes.push_back(v);
                                }}));
    EXPECT_EQ(field->text(), QStringLiteral("1,500,000"));
    field->lineEdit()->setText(QString());
    emit field->lineEdit()->textEdited(QString());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0]);  // nothing for an empty text
}

TEST_F(TextFieldTest, FirstTapSelectsAllSecondTapPlacesTheCaret) {
    auto* field =
        place(CTextFormField::number({.initialValue = 25000, .title = QStringLiteral("Giá")}));
    field->handleTap();
    EXPECT_TRUE(field->didSelectAll());
    EXPECT_EQ(field->lineEdit()->selectedText(), QStringLiteral("25,000"));
    EXPECT_EQ(activities.back().target, QStringLiteral("CTextFormField Giá"));
    field->handleTap();
    EXPECT_FALSE(field->didSelectAll());
    field->handleTap();  // focused already: no new selection
    EXPECT_FALSE(field->didSelectAll());
}

TEST_F(TextFieldTest, ErrorsBordersAndTheHiddenErrorLine) {
    const auto required = [](const QString& t) -> std::optional<QString> {
        if (t.isEmpty()) return QStringLiteral("Bắt buộc");
        return std::nullopt;
    };
    auto* plain = place(new CTextFormField(
        {.title = QStringLiteral("Tên"), .validator = required, .isRequired = true}));
    auto* hidden = place(new CTextFormField(
        {.title = QStringLiteral("Tên"), .validator = required, .showErrorText = false}));
    auto* outlined = place(new CTextFormField({.outlineTheme = true, .validator = required}));
    const int plainHeight = plain->height();
    const int hiddenHeight = hidden->height();
    CForm* form = nullptr;
    {
        auto* box = new QWidget;
        form = new CForm(box, home);
        for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(hidden),
                           static_cast<QWidget*>(outlined)}) {
            w->setParent(box);
        }
    }
    EXPECT_FALSE(form->validate());
    EXPECT_EQ(plain->errorText(), QStringLiteral("Bắt buộc"));
    EXPECT_TRUE(plain->showsErrorLine());
    EXPECT_GT(plain->height(), plainHeight);
    EXPECT_FALSE(hidden->showsErrorLine());
    EXPECT_EQ(hidden->height(), hiddenHeight);  // the error takes no room
    EXPECT_EQ(hidden->currentBorder().color, QColor::fromRgba(0xFFF76262));
    EXPECT_EQ(plain->labelText(), QStringLiteral("Tên *"));
    // Outline: red only while unfocused.
    EXPECT_EQ(outlined->currentBorder().color, QColor::fromRgba(0xFFF76262));
    EXPECT_EQ(outlined->decoration().focusedErrorBorder.color,
              outlined->decoration().focusedBorder.color);
    EXPECT_EQ(TextFieldThemes::underline().focusedErrorBorder.color, QColor::fromRgba(0xFFF76262));
}

TEST_F(TextFieldTest, InitialValueFollowsOnlyWhenSynced) {
    auto* fixed = place(new CTextFormField({.initialValue = QStringLiteral("a")}));
    auto* synced =
        place(new CTextFormField({.initialValue = QStringLiteral("a"), .syncInitialValue = true}));
    fixed->setText(QStringLiteral("typed"));
    fixed->setInitialValue(QStringLiteral("b"));
    synced->setInitialValue(QStringLiteral("b"));
    EXPECT_EQ(synced->text(), QStringLiteral("a"));  // after the frame
    kitProcessEvents();
    EXPECT_EQ(fixed->text(), QStringLiteral("typed"));
    EXPECT_EQ(synced->text(), QStringLiteral("b"));
}

TEST_F(TextFieldTest, DisabledFadesAndTheHintNamesTheActivity) {
    auto* field =
        place(new CTextFormField({.hintText = QStringLiteral("Tìm món"), .enabled = false}));
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(field->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->opacity(), 0.7);
    EXPECT_FALSE(field->lineEdit()->isEnabled());
    auto* live = place(new CTextFormField({.hintText = QStringLiteral("Tìm món")}));
    live->handleSubmit();
    ASSERT_GE(activities.size(), 2u);
    EXPECT_EQ(activities.back().type, ActivityType::submitted);
    EXPECT_EQ(activities.back().target, QStringLiteral("CTextFormField Tìm món"));
}

TEST_F(TextFieldTest, IntegerFieldReadsTheShopsSeparators) {
    NumConfig vi;
    vi.thousandsSeparator = QStringLiteral(".");
    vi.decimalSeparator = QStringLiteral(",");
    NumConfig::setCurrent(vi);
    TextController text;
    std::vector<std::optional<std::int64_t>> seen;
    auto* field =
        place(CTextFormField::integer(&text, QStringLiteral("Số lượng"),
                                      [&](std::optional<std::int64_t> v) -> std::optional<QString> {
                                          seen.push_back(v);
                                          return std::nullopt;
                                      }));
    field->validate();  // never edited, still empty
    text.setText(QStringLiteral("1.500"));
    field->validate();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0]);
    EXPECT_EQ(seen[1], 1500);
}

TEST_F(TextFieldTest, NoteFieldShowsAndSwitchesItsController) {
    NoteTextField empty({.readOnly = true});
    EXPECT_EQ(empty.shownText(), QStringLiteral("Ghi chú"));
    NoteTextField editable({});
    EXPECT_EQ(editable.hintText(), QStringLiteral("Viết ghi chú tại đây"));
    TextController other(QStringLiteral("Ít đá"));
    editable.setController(&other);
    EXPECT_EQ(editable.shownText(), QStringLiteral("Ít đá"));
    editable.setController(nullptr);
    EXPECT_EQ(editable.controller(), &other);
}

// ---- date and time ---------------------------------------------------------------------------

namespace {
class DateFieldTest : public TextFieldTest {
protected:
    void SetUp() override {
        TextFieldTest::SetUp();
        clock.setNow(QDateTime(QDate(2024, 6, 1), QTime(9, 15)));
        DateTimePickers::setPickers(
            [this](QWidget*, QDate initial, QDate first, QDate last,
                   DateTimePickers::DayPredicate) -> QCoro::Task<std::optional<QDate>> {
                asked.push_back({initial, first, last});
                co_return pickDay;
            },
            [this](QWidget*, QTime initial) -> QCoro::Task<std::optional<QTime>> {
                askedTime = initial;
                co_return pickTime;
            });
    }
    void TearDown() override {
        DateTimePickers::setPickers({}, {});
        TextFieldTest::TearDown();
    }
    struct Asked {
        QDate initial, first, last;
    };
    std::vector<Asked> asked;
    std::optional<QTime> askedTime;
    std::optional<QDate> pickDay;
    std::optional<QTime> pickTime;
    std::vector<QDateTime> reported;
};
}  // namespace

TEST_F(DateFieldTest, DatePickedKeepsTheTimeAndOpensInRange) {
    const QDateTime value(QDate(2024, 5, 3), QTime(14, 30));
    CDateTimeFormField field({.type = DateTimeFieldType::date,
                              .value = value,
                              .onChanged = [&](const QDateTime& v) { reported.push_back(v); }});
    EXPECT_EQ(field.text(), QStringLiteral("03/05/2024"));
    pickDay = QDate(2024, 5, 10);
    field.tap();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
    EXPECT_EQ(field.text(), QStringLiteral("03/05/2024"));  // shown once the owner passes it back
    field.setValue(reported[0]);
    kitProcessEvents();
    EXPECT_EQ(field.text(), QStringLiteral("10/05/2024"));

    CDateTimeFormField ranged({.type = DateTimeFieldType::date,
                               .value = QDateTime(QDate(2020, 1, 1), QTime(8, 0)),
                               .onChanged = [&](const QDateTime& v) { reported.push_back(v); },
                               .firstDate = QDate(2024, 1, 1),
                               .lastDate = QDate(2024, 12, 31)});
    ranged.tap();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].initial, QDate(2024, 1, 1));  // never outside the range
    EXPECT_EQ(asked[1].last, QDate(2024, 12, 31));
}

TEST_F(DateFieldTest, EmptyFieldsAndBlockedTaps) {
    CDateTimeFormField date(
        {.type = DateTimeFieldType::date,
         .onChanged = [&](const QDateTime& v) { reported.push_back(v); },
         .firstDate = QDate(2024, 5, 1),
         .selectableDayPredicate = [](const QDate& d) { return d.dayOfWeek() == 1; }});
    pickDay = QDate(2024, 5, 13);
    date.tap();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].initial, QDate(2024, 5, 6));  // the first Monday
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], QDateTime(QDate(2024, 5, 13), QTime(0, 0)));

    CDateTimeFormField time({.type = DateTimeFieldType::time,
                             .onChanged = [&](const QDateTime& v) { reported.push_back(v); }});
    pickTime = QTime(18, 45);
    time.tap();
    EXPECT_EQ(askedTime, QTime(9, 15));  // the present hour and minute
    EXPECT_EQ(reported.back(), QDateTime(QDate(2024, 6, 1), QTime(18, 45)));

    const size_t before = asked.size();
    CDateTimeFormField locked({.type = DateTimeFieldType::date,
                               .readOnly = true,
                               .onChanged = [&](const QDateTime& v) { reported.push_back(v); }});
    locked.tap();
    CDateTimeFormField refused({.type = DateTimeFieldType::date,
                                .onChanged = [&](const QDateTime& v) { reported.push_back(v); },
                                .canOpenPicker = [] { return std::optional<bool>(false); }});
    refused.tap();
    EXPECT_EQ(asked.size(), before);

    CDateTimeFormField shown({.type = DateTimeFieldType::date,
                              .value = QDateTime(QDate(2024, 5, 3), QTime(1, 0)),
                              .onChanged = [](const QDateTime&) {}});
    shown.setValue(std::nullopt);
    kitProcessEvents();
    EXPECT_EQ(shown.text(), QString());
}

TEST_F(DateFieldTest, PairPutsTheTimeFirstWhenReversed) {
    std::unique_ptr<SpacingRow> pair(
        CDateTimeFormField::datetime([](const QDateTime&) {}, QStringLiteral("Ngày"),
                                     QStringLiteral("Giờ"), std::nullopt, {.reversed = true}));
    std::vector<CDateTimeFormField*> fields;
    for (QWidget* w : pair->items()) {
        if (auto* f = qobject_cast<CDateTimeFormField*>(w)) fields.push_back(f);
    }
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->fields().type, DateTimeFieldType::time);
    EXPECT_EQ(fields[1]->fields().type, DateTimeFieldType::date);
}
