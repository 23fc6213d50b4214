#include "ordering/pages/hourly_product_management_page.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/clock.h"
#include "domain/order_engine/order_money_context.h"
#include "ordering/dialogs/edit_time_dialog.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "sync_wait.h"
#include "widget_test_support.h"

namespace {

QDateTime hourlyAt(int day, int hour, int minute) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute));
}

// 60,000 an hour, billed by the minute; a time record with the given session.
OrderItem hourlyLine(std::optional<TimeSession> session, std::int64_t block = 0) {
    OrderItem line(QStringLiteral("L1"), QStringLiteral("O1"), 77, 5, 5, QStringLiteral("Phòng VIP"));
    line.productType = 10;
    line.price = 60000;
    line.productPrice = 60000;
    line.number = 1;
    line.unitId = 5;
    line.unitName = QStringLiteral("giờ");
    line.status = 1;
    TimeServiceInfo info;
    info.billingBlockTime = block;
    info.session = session;
    line.timeOfUse = QString::fromStdString(info.toJson().dump());
    return line;
}

HourlyPriceBreakdownResult hourlyPrice(OrderItem& line) {
    OrderMoneyContext context;
    context.now = Clock::instance().now();
    context.unitById = [](std::int64_t id) -> std::optional<Unit> {
        Unit unit;
        unit.unitId = id;
        unit.unitTime = 1;
        unit.unitValue = 1;
        unit.unitType = 3;
        return unit;
    };
    return TimeServiceCalculate::breakdownAndCalculateTotalPrice(line, context);
}

class HourlyPageTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    std::unique_ptr<HourlyProductManagementPage> open(OrderItem line) {
        HourlyProductManagementPageArgs args;
        args.orderItem = std::move(line);
        args.onSave = [this](const OrderItem& saved) { this->saved.push_back(saved); };
        args.onConfirm = [this](const OrderItem& confirmed) { this->confirmed = confirmed; };
        HourlyPageEnvironment env;
        env.price = [this](OrderItem& l) {
            if (failPricing) throw std::runtime_error("no unit");
            return hourlyPrice(l);
        };
        env.ui.confirm = [this](QWidget*, QString, QString, QString) -> QCoro::Task<bool> {
            ++questions;
            co_return answer;
        };
        env.ui.showToastError = [this](const QString& text) { toasts << text; };
        env.mayAdjustTime = [this] { return mayAdjust; };
        env.editTime = [this](QWidget*, const TimeSession& session,
                              std::function<void(const TimeSession&)> onConfirm) {
            offered = session;
            if (corrected) onConfirm(*corrected);
        };
        return std::make_unique<HourlyProductManagementPage>(std::move(args), std::move(env));
    }
    static TimeSession session(const HourlyProductManagementPage& page) {
        return *page.editor().info()->session;
    }

    ManualClock clock{hourlyAt(1, 10, 0)};
    ScopedClockOverride clockOverride{clock};
    std::vector<OrderItem> saved;
    std::optional<OrderItem> confirmed;
    QStringList toasts;
    int questions = 0;
    bool answer = true;
    bool mayAdjust = true;
    bool failPricing = false;
    std::optional<TimeSession> offered;
    std::optional<TimeSession> corrected;
};

TEST_F(HourlyPageTest, PauseAndResumeKeepTheFirstStartAndFollowTheClock) {
    auto page = open(hourlyLine(TimeSession{hourlyAt(1, 10, 0), std::nullopt}));
    EXPECT_TRUE(page->timerActive());
    clock.advance(std::chrono::minutes(40));
    EXPECT_EQ(page->editor().result().usedMinutes, 40);  // the minute ticks repriced it

    syncWait(page->pauseService());
    EXPECT_FALSE(page->timerActive());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(session(*page), (TimeSession{hourlyAt(1, 10, 0), hourlyAt(1, 10, 40)}));
    clock.advance(std::chrono::minutes(20));
    EXPECT_EQ(page->editor().result().usedMinutes, 40);  // stopped: no tick reprices it

    syncWait(page->startService());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(session(*page), (TimeSession{hourlyAt(1, 10, 0), std::nullopt}));
    EXPECT_EQ(page->editor().result().usedMinutes, 60);  // the pause counts as used time
    EXPECT_TRUE(page->timerActive());
    // The line handed to the caller carries the session; the caller's line is untouched.
    const auto stored = TimeServiceCalculate::timeServiceInfo(saved.back(), clock.now());
    EXPECT_EQ(stored->session, session(*page));
}

TEST_F(HourlyPageTest, DialogAnswersAndDoubleTapsChangeNothingTwice) {
    struct Case {
        const char* name;
        std::optional<TimeSession> session;
        bool answer;
        int resumes;
        std::size_t wantSaves;
        std::optional<QDateTime> wantStart;
    } cases[] = {
        {"no session starts at the tap", std::nullopt, true, 1, 1, hourlyAt(1, 10, 0)},
        {"a second confirmation finds it running",
         TimeSession{hourlyAt(1, 9, 0), hourlyAt(1, 9, 30)}, true, 2, 1, hourlyAt(1, 9, 0)},
        {"no keeps it paused", TimeSession{hourlyAt(1, 9, 0), hourlyAt(1, 9, 30)}, false, 1, 0,
         hourlyAt(1, 9, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved.clear();
        answer = c.answer;
        auto page = open(hourlyLine(c.session));
        for (int i = 0; i < c.resumes; ++i) syncWait(page->startService());
        EXPECT_EQ(saved.size(), c.wantSaves);
        ASSERT_TRUE(page->editor().info()->session);
        EXPECT_EQ(session(*page).start, c.wantStart);
    }
    // A line without a time record: nothing runs, nothing is asked.
    OrderItem bare = hourlyLine(std::nullopt);
    bare.timeOfUse.reset();
    questions = 0;
    auto page = open(bare);
    syncWait(page->startService());
    syncWait(page->pauseService());
    page->adjustTime();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(page->editor().result().totalPrice, 0);
    EXPECT_EQ(toasts, QStringList{"Không tìm thấy thông tin dịch vụ thời gian."});
}

TEST_F(HourlyPageTest, HandCorrectionsStopTheClockOnlyWithAnEndAndNeedThePermission) {
    auto page = open(hourlyLine(TimeSession{hourlyAt(1, 10, 0), std::nullopt}));
    corrected = TimeSession{hourlyAt(1, 9, 30), std::nullopt};
    page->adjustTime();
    EXPECT_EQ(*offered, (TimeSession{hourlyAt(1, 10, 0), std::nullopt}));
    EXPECT_TRUE(page->timerActive());
    EXPECT_EQ(page->editor().result().usedMinutes, 30);
    EXPECT_TRUE(saved.empty());  // reaches the order only through confirmation

    mayAdjust = false;
    corrected = TimeSession{hourlyAt(1, 9, 0), hourlyAt(1, 9, 45)};
    page->adjustTime();
    EXPECT_EQ(session(*page).start, hourlyAt(1, 9, 30));

    mayAdjust = true;
    page->adjustTime();
    EXPECT_FALSE(page->timerActive());
    EXPECT_EQ(page->editor().result().usedMinutes, 45);

    failPricing = true;
    const std::optional<QString> before = page->editor().item().timeOfUse;
    corrected = TimeSession{hourlyAt(1, 8, 0), hourlyAt(1, 9, 0)};
    page->adjustTime();
    EXPECT_EQ(page->editor().item().timeOfUse, before);
    EXPECT_EQ(toasts.back(), QStringLiteral("Lỗi tính toán: no unit"));

    failPricing = false;
    page->confirm();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(TimeServiceCalculate::timeServiceInfo(*confirmed, clock.now())->session,
              (TimeSession{hourlyAt(1, 9, 0), hourlyAt(1, 9, 45)}));
}

TEST_F(HourlyPageTest, RowsMergeTouchingBandsAndShowDatesAcrossMidnight) {
    const auto band = [](QDateTime from, QDateTime to, double rate, QString name, bool open) {
        BreakdownItem item;
        item.startTime = from;
        item.endTime = to;
        item.durationMinutes = from.secsTo(to) / 60;
        item.rate = rate;
        item.roundedPrice = rate * double(item.durationMinutes) / 60;
        item.name = std::move(name);
        item.isOpenDoorPrice = open;
        return item;
    };
    const QString basic = QStringLiteral("Giá cơ bản");
    HourlyPriceBreakdownResult fixed;
    fixed.breakdown = {band(hourlyAt(1, 10, 0), hourlyAt(1, 11, 0), 60000, basic, false),
                       band(hourlyAt(1, 11, 0), hourlyAt(1, 11, 20), 60000, basic, false),
                       band(hourlyAt(1, 11, 21), hourlyAt(1, 11, 30), 60000, basic, false),
                       band(hourlyAt(1, 11, 30), hourlyAt(1, 12, 0), 90000, basic, false),
                       band(hourlyAt(1, 12, 0), hourlyAt(1, 12, 30), 90000, basic, true),
                       band(hourlyAt(14, 23, 30), hourlyAt(15, 0, 30), 90000, basic, true)};
    HourlySessionEditor editor(hourlyLine(std::nullopt), [&](OrderItem&) { return fixed; },
                               clock.now());
    const std::vector<HourlyDisplayRow> rows = editor.displayRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].endTime, hourlyAt(1, 11, 20));
    EXPECT_EQ(rows[0].minutes, 80);
    EXPECT_EQ(rows[0].amount, 80000);
    EXPECT_EQ(HourlySessionEditor::durationText(rows[0].minutes), QStringLiteral("1 giờ 20 phút"));
    EXPECT_EQ(HourlySessionEditor::rowTimeText(rows[0].startTime, rows[0]), QStringLiteral("10:00"));
    EXPECT_EQ(HourlySessionEditor::rowTimeText(rows[4].startTime, rows[4]), QStringLiteral("23:30 14/05"));
    EXPECT_EQ(HourlySessionEditor::rowTimeText(rows[4].endTime, rows[4]), QStringLiteral("00:30 15/05"));
    for (const auto& [minutes, text] : std::vector<std::pair<int, const char*>>{
             {0, "0 phút"}, {45, "45 phút"}, {60, "1 giờ"}, {135, "2 giờ 15 phút"}})
        EXPECT_EQ(HourlySessionEditor::durationText(minutes), QString::fromUtf8(text));
}

TEST_F(HourlyPageTest, BilledBlocksShowTheActualUsageAndTheRoundingNote) {
    clock.setNow(hourlyAt(1, 10, 40));
    auto page = open(hourlyLine(TimeSession{hourlyAt(1, 10, 0), hourlyAt(1, 10, 40)}, 30));
    EXPECT_EQ(page->editor().result().billedMinutes, 60);
    widget_test::spin();
    auto* usage = page->findChild<QLabel*>(QStringLiteral("actualUsage"));
    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->text(), QStringLiteral("Thời gian thực: 40 phút"));
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("roundedNotice"))->text().contains(QStringLiteral("30 phút")));
    page->resize(420, 640);
    page->show();
    widget_test::screenshot(page.get(), "hourly_product_management");
}

TEST_F(HourlyPageTest, ASessionRunningPastMidnightShowsBothDates) {
    clock.setNow(hourlyAt(14, 23, 30));
    auto page = open(hourlyLine(TimeSession{hourlyAt(14, 23, 30), std::nullopt}));
    clock.advance(std::chrono::minutes(60));
    const std::vector<HourlyDisplayRow> rows = page->editor().displayRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(page->editor().result().usedMinutes, 60);
    EXPECT_EQ(HourlySessionEditor::rowTimeText(rows.back().endTime, rows.back()).right(5),
              QStringLiteral("15/05"));
    EXPECT_EQ(page->editor().result().totalPrice, 60000);
}

TEST(EditTimeDialog, RefusesAMissingStartOrAnEndBeforeIt) {
    const QDateTime start(QDate(2024, 5, 1), QTime(10, 0));
    struct Case {
        const char* name;
        TimeSession session;
        bool valid;
    } cases[] = {
        {"running", {start, std::nullopt}, true},
        {"end equal to start", {start, start}, true},
        {"end a minute early", {start, start.addSecs(-60)}, false},
        {"no start", {std::nullopt, start}, false},
        {"end date picked alone, midnight before the start", {start, QDateTime(start.date(), QTime(0, 0))}, false},
    };
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditTimeDialog::isValid(c.session), c.valid);
        std::optional<TimeSession> handed;
        QStringList toasts;
        int closes = 0;
        EditTimeDialog dialog({c.session, [&](const TimeSession& s) { handed = s; },
                               [&] { ++closes; }, [&](const QString& t) { toasts << t; }});
        dialog.confirm();
        EXPECT_EQ(handed.has_value(), c.valid);
        EXPECT_EQ(closes, c.valid ? 1 : 0);
        EXPECT_EQ(toasts, c.valid ? QStringList() : QStringList{"Khung giờ không hợp lệ"});
    }
}

}  // namespace
