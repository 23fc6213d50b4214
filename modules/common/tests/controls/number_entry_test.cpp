#include "common/controls/numbers/counter.h"
#include "common/controls/numbers/number_input_dialog.h"
#include "common/controls/numbers/numpad.h"
#include "common/controls/theme/app_dimen.h"
#include "common/input/held_key_repeater.h"
#include "common/input/observable_flag.h"
#include "common/input/text_controller.h"
#include "common/models/num_config.h"
#include "kit_window_test.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QMouseEvent>

using namespace std::chrono_literals;

namespace {
void numberPress(QWidget* key) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), key->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &press);
}
void numberRelease(QWidget* key) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), key->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(key, &release);
}

class NumberEntryTest : public KitWindowTest {
protected:
    void SetUp() override {
        KitWindowTest::SetUp();
        NumConfig::setCurrent(NumConfig());
    }
    // A keypad on the home page.
    Numpad* place(Numpad* pad) {
        pad->setParent(home);
        pad->resize(400, 300);
        pad->show();
        return pad;
    }
};
}  // namespace

TEST_F(NumberEntryTest, KeysActOnReleaseAndPinStopsAtSix) {
    TextController text;
    QStringList changes;
    Numpad* pad = place(Numpad::pinCode(&text, [&](const QString& t) { changes << t; }));
    for (const char* key : {"1", "2", "3", "4", "5", "6", "7"}) {
        NumpadKey* cell = pad->keyCell(QString::fromLatin1(key));
        ASSERT_NE(cell, nullptr) << key;
        numberPress(cell);
        if (QString::fromLatin1(key) == "1") {
            EXPECT_EQ(text.text(), QString());  // not yet: keys act on release
        }
        numberRelease(cell);
    }
    EXPECT_EQ(text.text(), QStringLiteral("123456"));
    EXPECT_EQ(changes.size(), 6);  // the seventh key reported nothing
    EXPECT_EQ(pad->keyCell(QStringLiteral(".")), nullptr);
}

TEST_F(NumberEntryTest, HeldDeleteRepeatsUntilReleasedOrEmpty) {
    TextController text(QStringLiteral("1,234,567"));
    Numpad* pad = place(Numpad::money(&text, 2));
    NumpadKey* del = pad->keyCell(QStringLiteral("DEL"));
    numberPress(del);
    EXPECT_EQ(text.text(), QStringLiteral("123,456"));  // at once on press
    clock.advance(499ms);
    EXPECT_EQ(text.text(), QStringLiteral("123,456"));
    clock.advance(1ms);
    EXPECT_EQ(text.text(), QStringLiteral("12,345"));
    clock.advance(100ms);
    EXPECT_EQ(text.text(), QStringLiteral("1,234"));
    numberRelease(del);
    clock.advance(1s);
    EXPECT_EQ(text.text(), QStringLiteral("1,234"));

    numberPress(del);
    clock.advance(2s);  // runs out of digits and stops by itself
    EXPECT_EQ(text.text(), QString());
    EXPECT_FALSE(Numpad::repeaterFor(pad).isRepeating());
    numberRelease(del);
}

TEST_F(NumberEntryTest, OneRepeatPerWindow) {
    TextController a(QStringLiteral("123456"));
    TextController b(QStringLiteral("123456"));
    Numpad* first = place(Numpad::money(&a, 2));
    Numpad* second = place(Numpad::money(&b, 2));
    QWidget otherWindow;
    Numpad* elsewhere = Numpad::money(&b, 2);
    elsewhere->setParent(&otherWindow);
    EXPECT_EQ(&Numpad::repeaterFor(first), &Numpad::repeaterFor(second));
    EXPECT_NE(&Numpad::repeaterFor(first), &Numpad::repeaterFor(elsewhere));
    numberPress(first->keyCell(QStringLiteral("DEL")));
    numberPress(second->keyCell(QStringLiteral("1")));  // a key going down ends the repeat
    clock.advance(1s);
    EXPECT_EQ(a.text(), QStringLiteral("12,345"));
    numberRelease(second->keyCell(QStringLiteral("1")));
}

TEST_F(NumberEntryTest, RetypeFlagIsConsumedByReplaceKeysOnly) {
    NumConfig c;
    c.displayCurrencyUnit = 1;
    NumConfig::setCurrent(c);
    TextController text(QStringLiteral("1,500đ"));
    ObservableFlag armed(true);
    Numpad* pad = place(Numpad::money(&text, 2, {.retypeOnNextInput = &armed}));
    EXPECT_TRUE(pad->handleKey(QStringLiteral("DEL")));
    EXPECT_EQ(text.text(), QStringLiteral("150đ"));
    EXPECT_TRUE(armed.value());
    EXPECT_TRUE(pad->handleKey(QStringLiteral("2")));
    EXPECT_EQ(text.text(), QStringLiteral("2đ"));
    EXPECT_FALSE(armed.value());
    pad->setEnabledPad(false);
    EXPECT_FALSE(pad->handleKey(QStringLiteral("3")));
}

TEST_F(NumberEntryTest, NumberDialogReplacesTheHighlightedValue) {
    std::optional<double> confirmed;
    Route* route =
        NumberInputDialog::open(home, {.value = 5, .onConfirm = [&](double n) { confirmed = n; }});
    ASSERT_NE(route, nullptr);
    auto* dialog = kitFind<NumberInputDialog>(route->content(), [](auto*) { return true; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->controller()->text(), QStringLiteral("5"));
    EXPECT_TRUE(dialog->isRetype());
    dialog->numpad()->handleKey(QStringLiteral("7"));
    EXPECT_EQ(dialog->controller()->text(), QStringLiteral("7"));
    dialog->numpad()->handleKey(QStringLiteral("8"));
    EXPECT_EQ(dialog->controller()->text(), QStringLiteral("78"));
    dialog->confirm();
    EXPECT_EQ(confirmed, 78);
    EXPECT_EQ(nav()->currentRoute()->content(), home);
}

TEST_F(NumberEntryTest, DeleteOnAHighlightedValueClearsItAndAnEmptyTextConfirmsTheStart) {
    std::optional<double> confirmed;
    auto result = NumberInputDialog::show(
        home, {.value = 123, .onConfirm = [&](double n) { confirmed = n; }});
    auto* dialog = kitFind<NumberInputDialog>(top(), [](auto*) { return true; });
    ASSERT_NE(dialog, nullptr);
    dialog->numpad()->handleKey(QStringLiteral("DEL"));
    EXPECT_EQ(dialog->controller()->text(), QString());  // not "2"
    EXPECT_FALSE(dialog->isRetype());
    dialog->setRetype(true);  // a tap on the value highlights it again
    dialog->numpad()->handleKey(QStringLiteral("4"));
    dialog->numpad()->handleKey(QStringLiteral("DEL"));
    EXPECT_EQ(dialog->controller()->text(), QString());
    dialog->confirm();
    EXPECT_EQ(QCoro::waitFor(std::move(result)), std::optional<double>(123));
    EXPECT_EQ(confirmed, 123);
}

TEST_F(NumberEntryTest, CounterStepsAndBounds) {
    std::vector<std::pair<double, CounterType>> reports;
    const auto record = [&](double v, CounterType t) { reports.emplace_back(v, t); };
    std::unique_ptr<Counter> tenths(Counter::make(record, 0.2, {.step = 0.1}));
    tenths->tapPlus();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, 0.3);  // exactly, not 0.30000000000000004
    EXPECT_EQ(reports[0].second, CounterType::increase);
    ASSERT_FALSE(activities.empty());
    EXPECT_EQ(activities.back().target, QStringLiteral("Counter.inc"));
    EXPECT_EQ(activities.back().extra, QStringLiteral("0.3"));

    struct Case {
        std::optional<double> value;
        std::optional<double> max;
        bool canDec, canInc;
    };
    for (const Case& c : std::vector<Case>{{0, std::nullopt, false, true},
                                           {5, 5, true, false},
                                           {std::nullopt, std::nullopt, false, true},
                                           {2, 5, true, true}}) {
        std::unique_ptr<Counter> counter(Counter::make(record, c.value, {.max = c.max}));
        EXPECT_EQ(counter->canDecrease(), c.canDec) << c.value.value_or(-1);
        EXPECT_EQ(counter->canIncrease(), c.canInc) << c.value.value_or(-1);
    }
    reports.clear();
    std::unique_ptr<Counter> atZero(Counter::make(record, 0));
    atZero->tapMinus();  // greyed: nothing
    EXPECT_TRUE(reports.empty());

    std::unique_ptr<Counter> capped(Counter::nullableInteger(
        [&](std::int64_t v, CounterType t) { reports.emplace_back(double(v), t); }, 500,
        std::nullopt));
    capped->tapPlus();
    capped->submitted(501);
    EXPECT_TRUE(reports.empty());
    capped->submitted(7.9);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(7.0, CounterType::input));
}

TEST_F(NumberEntryTest, CounterStepsAreRoundedToTenDecimals) {
    struct Case {
        const char* name;
        double start, step;
        bool plus;
        double expected;
    };
    // Exact binary sums: 0.2 + 0.1 lands on the double 0.3 by itself, 1.1 + 2.2 does not
    // (3.3000000000000003), so only the second shows the rounding.
    const Case cases[] = {
        {"binary sum already 0.3", 0.2, 0.1, true, 0.3},
        {"binary sum past 3.3", 1.1, 2.2, true, 3.3},
        {"binary difference below 1.1", 3.3, 2.2, false, 1.1},
        {"tenth decimal kept", 0, 1e-10, true, 1e-10},
        {"eleventh decimal dropped", 1, 4e-11, true, 1},
        {"eleventh decimal rounds up", 0, 6e-11, true, 1e-10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> reports;
        std::unique_ptr<Counter> counter(Counter::make(
            [&](double v, CounterType) { reports.push_back(v); }, c.start, {.step = c.step}));
        c.plus ? counter->tapPlus() : counter->tapMinus();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], c.expected);
    }
}

TEST_F(NumberEntryTest, CounterLayout) {
    const auto noop = [](double, CounterType) {};
    std::unique_ptr<Counter> zero(Counter::make(noop, 0, {.onlyIncIfZero = true}));
    EXPECT_TRUE(zero->onlyInc());
    EXPECT_TRUE(zero->minusButton()->isHidden());
    EXPECT_TRUE(zero->valueView()->isHidden());
    std::unique_ptr<Counter> unset(Counter::make(noop, std::nullopt, {.onlyIncIfZero = true}));
    EXPECT_FALSE(unset->onlyInc());
    EXPECT_EQ(unset->valueText(), QStringLiteral(" "));

    AppDimen::setCurrent(AppDimen::fromSize(1000, 700));
    EXPECT_EQ(Counter::buttonSize(), 40);
    AppDimen::setCurrent(AppDimen::fromSize(400, 700));
    EXPECT_EQ(Counter::buttonSize(), 30);

    int calls = 0;
    std::unique_ptr<Counter> off(
        Counter::make([&](double, CounterType) { ++calls; }, 1, {.enable = false}));
    EXPECT_TRUE(off->plusButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    off->tapPlus();
    off->submitted(2);
    EXPECT_EQ(calls, 0);
}
