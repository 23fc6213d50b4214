// The wait for issued prepaid cards: pushes, the cached push, status checks and the two-step leave.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <deque>

#include "common/completer.h"
#include "common/controls/buttons/c_button.h"
#include "common/services/log_utils.h"
#include "order_payment/widgets/prepaid_card_issuance_waiting_dialog.h"
#include "resources/app_locale.h"
#include "resources/s.h"

namespace {

using Dialog = PrepaidCardIssuanceWaitingDialog;
using Status = PrepaidCardIssuanceStatus;

Dialog::Issuance issuance(const QString& orderId, Status status, QList<Json> cards = {},
                          std::optional<std::int64_t> issued = std::nullopt,
                          std::optional<std::int64_t> expected = std::nullopt) {
    Dialog::Issuance i;
    i.orderId = orderId;
    i.status = status;
    i.cards = std::move(cards);
    i.issuedCardCount = issued;
    i.expectedCardCount = expected;
    return i;
}

void drain() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class IssuanceWaitTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    Dialog::Source source() {
        Dialog::Source s;
        s.subscribe = [this](std::function<void(const Dialog::Issuance&)> fn) {
            push = std::move(fn);
            return std::function<void()>([this] { ++unsubscribed; });
        };
        s.take = [this](const QString& id) -> std::optional<Dialog::Issuance> {
            if (!cached || cached->orderId != id) return std::nullopt;
            auto out = cached;
            cached.reset();
            return out;
        };
        s.markConsumed = [this](const Dialog::Issuance&) { ++consumed; };
        s.suppress = [this](const QString& id) { suppressed << id; };
        s.check = [this](QString) -> QCoro::Task<std::optional<Dialog::Issuance>> {
            ++checks;
            Completer<std::optional<Dialog::Issuance>> answer;
            answers.push_back(answer);
            std::optional<Dialog::Issuance> got = co_await answer.future();
            co_return got;
        };
        s.showToastError = [this](const QString& m) { toasts << m; };
        s.logError = [this](const QString& m) { logged << m; };
        return s;
    }

    std::unique_ptr<Dialog> open() {
        auto dialog = std::make_unique<Dialog>(QStringLiteral("O1"), source());
        dialog->onClosed = [this](std::optional<QList<Json>> cards) { closed.push_back(cards); };
        drain();
        return dialog;
    }

    void answer(std::optional<Dialog::Issuance> a) {
        answers.front().complete(std::move(a));
        answers.pop_front();
        drain();
    }

    std::function<void(const Dialog::Issuance&)> push;
    std::optional<Dialog::Issuance> cached;
    std::deque<Completer<std::optional<Dialog::Issuance>>> answers;
    std::vector<std::optional<QList<Json>>> closed;
    QStringList toasts, logged, suppressed;
    int unsubscribed = 0, consumed = 0, checks = 0;
};

TEST_F(IssuanceWaitTest, OnlyAPushOfThisOrderWithCardsClosesTheDialogOnce) {
    auto dialog = open();
    push(issuance(QStringLiteral("O2"), Status::completed, {Json{{"id", 1}}}));
    push(issuance(QStringLiteral("O1"), Status::completed, {}));
    EXPECT_TRUE(closed.empty());

    push(issuance(QStringLiteral("O1"), Status::completed, {Json{{"id", 7}}}));
    push(issuance(QStringLiteral("O1"), Status::completed, {Json{{"id", 8}}}));
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_TRUE(closed[0]);
    EXPECT_EQ((*closed[0])[0]["id"], 7);
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(unsubscribed, 1);
}

TEST_F(IssuanceWaitTest, APushCachedBeforeOpeningClosesRightAfterTheFirstFrame) {
    cached = issuance(QStringLiteral("O1"), Status::completed, {Json{{"id", 3}}});
    auto dialog = std::make_unique<Dialog>(QStringLiteral("O1"), source());
    dialog->onClosed = [this](std::optional<QList<Json>> cards) { closed.push_back(cards); };
    EXPECT_TRUE(closed.empty());
    drain();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ((*closed[0])[0]["id"], 3);
}

TEST_F(IssuanceWaitTest, LeavingTakesTwoStepsAndDismissalsWaitForACheck) {
    auto dialog = open();
    EXPECT_EQ(dialog->title(), QStringLiteral("Đang phát hành thẻ"));
    dialog->handleDismissRequest();
    EXPECT_TRUE(dialog->isConfirmingLeave());
    EXPECT_EQ(dialog->title(), QStringLiteral("Thẻ chưa phát hành xong"));
    dialog->handleDismissRequest();
    EXPECT_FALSE(dialog->isConfirmingLeave());

    runGuarded(dialog->checkStatus(), "test");
    runGuarded(dialog->checkStatus(), "test");
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(dialog->secondButton()->isEnabled());
    dialog->handleDismissRequest();
    dialog->requestContinue();
    EXPECT_FALSE(dialog->isConfirmingLeave());
    answer(issuance(QStringLiteral("O1"), Status::processing));
    EXPECT_FALSE(dialog->isChecking());

    dialog->requestContinue();
    dialog->leaveIssuanceFlow();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0]);
    EXPECT_EQ(suppressed, QStringList{QStringLiteral("O1")});
    EXPECT_EQ(unsubscribed, 1);
    // A late push for a left order does nothing.
    push(issuance(QStringLiteral("O1"), Status::completed, {Json{{"id", 1}}}));
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(IssuanceWaitTest, CheckAnswersShowProgressOrSayWhatWentWrong) {
    auto dialog = open();
    const struct {
        const char* name;
        std::optional<Dialog::Issuance> answer;
        bool fails;
        std::optional<QString> progress;
        QString toast;
    } cases[] = {
        {"processing with both counts", issuance("O1", Status::processing, {}, 2, 5), false,
         QStringLiteral("Đã phát hành 2/5 thẻ"), {}},
        {"processing without counts hides it again", issuance("O1", Status::processing), false,
         std::nullopt, {}},
        {"not required", issuance("O1", Status::notRequired), false, std::nullopt,
         QStringLiteral("Không tìm thấy thông tin thẻ")},
        {"completed without cards", issuance("O1", Status::completed), false, std::nullopt,
         QStringLiteral("Phát hành đã hoàn tất nhưng chưa có thông tin thẻ. Vui lòng kiểm tra lại.")},
        {"unknown", issuance("O1", Status::unknown), false, std::nullopt,
         QStringLiteral("Đã xảy ra lỗi. Vui lòng thử lại.")},
        {"unreadable answer: nothing said", std::nullopt, false, std::nullopt, {}},
        {"failed request", std::nullopt, true, std::nullopt,
         QStringLiteral("Đã xảy ra lỗi. Vui lòng thử lại.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        runGuarded(dialog->checkStatus(), "test");
        if (c.fails) {
            answers.front().completeError(std::make_exception_ptr(std::runtime_error("offline")));
            answers.pop_front();
            drain();
        } else {
            answer(c.answer);
        }
        EXPECT_FALSE(dialog->isChecking());
        EXPECT_TRUE(dialog->secondButton()->isEnabled());
        // Answers that are no processing record leave the line as it was.
        if (c.answer && c.answer->status == Status::processing) {
            EXPECT_EQ(dialog->progressLine(), c.progress);
        }
        EXPECT_EQ(toasts.isEmpty() ? QString() : toasts.last(), c.toast);
    }
    EXPECT_EQ(logged, QStringList{QStringLiteral(
                          "Prepaid card issuance completed without cards for order O1")});
    EXPECT_TRUE(closed.empty());

    runGuarded(dialog->checkStatus(), "test");
    answer(issuance(QStringLiteral("O1"), Status::completed, {Json{{"id", 9}}}));
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ((*closed[0])[0]["id"], 9);
}

}  // namespace
