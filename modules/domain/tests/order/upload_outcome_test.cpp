#include "upload_outcome_fixture.h"

#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_status.h"
#include "sync_wait.h"

namespace {

Json outcomeAnswer(const char* status, Json extra = Json::object()) {
    Json data = Json{{"server_status_return", status}, {"msg", "Hết hàng"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) data[it.key()] = it.value();
    return data;
}

struct OutcomeExpectation {
    bool kept = true;              // the order is still stored
    std::int64_t flag = 1;         // its sync flag
    std::int64_t fails = 0;        // its failure count
    bool success = false;
    bool handled = true;
    bool carriesOrder = false;     // the result hands a copy to the driver
    const char* notice = nullptr;  // the notice's text, none when null
    std::optional<std::int64_t> scheduledAfter;  // seconds of a re-schedule
    int givenUp = 0;
    std::int64_t storedStatus = 1;
};

struct OutcomeCase {
    const char* name;
    Json answer;
    std::int64_t failsBefore;
    OutcomeExpectation expect;
    std::vector<UploadScriptRemote::Step> details{};
};

}  // namespace

class UploadOutcomeTest : public UploadOutcomeFixture {};

TEST_F(UploadOutcomeTest, EachAnswerLeavesTheStoredOrderResultAndNoticeOfItsRow) {
    const Json copyLines = serverLines();
    const OutcomeCase cases[] = {
        {"success hands the server copy to the driver",
         outcomeAnswer("success", {{"order", serverOrder(3, 1, 2)}, {"order_product", copyLines}}), 0,
         {.success = true, .carriesOrder = true}},
        {"success without an order counts the sent version as uploaded",
         outcomeAnswer("success"), 2, {.flag = 2, .fails = 0, .success = true}},
        {"a rollback below five failures counts one and backs off",
         outcomeAnswer("transaction_rollback_server"), 1,
         {.fails = 2, .handled = false, .scheduledAfter = 60}},
        {"the fifth rollback marks the order failed and gives it up",
         outcomeAnswer("transaction_rollback_server"), 4, {.flag = 3, .fails = 5, .givenUp = 1}},
        {"an order the server holds invalid is kept failed and shown",
         outcomeAnswer("data_invalid", {{"data_invalid_error_code", 2},
                                        {"order", Json{{"id", "L1"}, {"shop_id", 1001}, {"invalid", 1}}}}),
         0, {.flag = 3, .fails = 5, .notice = "Hết hàng"}},
        {"code 2 stores the cancelled server copy",
         outcomeAnswer("data_invalid", {{"data_invalid_error_code", 2}, {"order", serverOrder(5, 5, 0)},
                                        {"order_product", copyLines}}),
         0, {.flag = 2, .notice = "Đơn hàng HD1 đã bị hủy, không thể thực hiện thao tác", .storedStatus = 5}},
        {"code 2 without a copy still tells",
         outcomeAnswer("data_invalid", {{"data_invalid_error_code", 2}}), 0,
         {.notice = "Đơn hàng HD1 đã bị hủy, không thể thực hiện thao tác"}},
        {"code 3", outcomeAnswer("data_invalid", {{"data_invalid_error_code", 3}}), 0,
         {.notice = "Đơn hàng HD1 đã bị gộp, không thể thực hiện thao tác"}},
        {"code 4", outcomeAnswer("data_invalid", {{"data_invalid_error_code", 4}}), 0,
         {.notice = "Đơn hàng HD1 đã hoàn thành, không thể thực hiện thao tác"}},
        {"code 8 keeps the order failed and shows the server's message",
         outcomeAnswer("data_invalid", {{"data_invalid_error_code", 8}}), 0,
         {.flag = 3, .fails = 5, .notice = "Hết hàng"}},
        {"code 18 keeps the order failed with the invalid-order text",
         outcomeAnswer("data_invalid", {{"data_invalid_error_code", 18}}), 0,
         {.flag = 3, .fails = 5, .notice = "Đơn HD1 không hợp lệ. Vui lòng thao tác lại"}},
        {"code 1 marks failed without a notice",
         outcomeAnswer("data_invalid", {{"data_invalid_error_code", 1}}), 0, {.flag = 3, .fails = 5}},
        {"an unlisted code keeps the order failed and shows the message",
         outcomeAnswer("data_invalid", {{"data_invalid_error_code", 42}}), 0,
         {.flag = 3, .fails = 5, .notice = "Hết hàng"}},
        {"quantity_invalid reverts to the server's copy",
         outcomeAnswer("quantity_invalid"), 0,
         {.flag = 2, .notice = "Đơn hàng HD1 không hợp lệ. Hết hàng", .storedStatus = 4},
         {Json{{"id", "L1"}, {"shop_id", 1001}, {"version_code", 2}, {"status", 4},
               {"order_product", copyLines}}}},
        {"quantity_invalid without the server marks failed and still tells",
         outcomeAnswer("quantity_invalid"), 0,
         {.flag = 3, .fails = 5, .notice = "Đơn hàng HD1 không hợp lệ. Hết hàng"}, {qint64(-6)}},
        {"old_version of an order cancelled elsewhere stores the copy and tells",
         outcomeAnswer("old_version", {{"order", serverOrder(5, 5, 0)}, {"order_product", copyLines}}), 0,
         {.flag = 2, .notice = "Đơn hàng HD1 đã bị huỷ từ thiết bị khác", .storedStatus = 5}},
        {"old_version of a plain newer copy hands it over quietly",
         outcomeAnswer("old_version", {{"order", serverOrder(5, 1, 2)}, {"order_product", copyLines}}), 0,
         {.success = true, .carriesOrder = true}},
        {"device_not_found signs out and hands back the order",
         outcomeAnswer("device_not_found"), 0,
         {.carriesOrder = true,
          .notice = "Thiết bị đăng nhập trước đó đã bị xóa khỏi hệ thống. Vui lòng đăng nhập lại để tiếp tục sử dụng."}},
        {"asset_invalid clears the payment and keeps the order failed",
         outcomeAnswer("asset_invalid"), 0,
         {.flag = 3, .notice = "Quỹ tiền không hợp lệ, vui lòng đồng bộ và thực hiện thanh toán lại"}},
        {"a duplicate is an upload the server already holds",
         outcomeAnswer("order_duplicate"), 1, {.flag = 2, .fails = 0, .success = true}},
        {"an unknown status changes nothing", outcomeAnswer("xyz"), 0, {}},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        orders_->deleteOrder(QStringLiteral("L1"));
        notices_.clear();
        schedules_.clear();
        givenUp_ = signOuts_ = 0;
        remote_->uploads = {c.answer};
        remote_->details = std::deque<UploadScriptRemote::Step>(c.details.begin(), c.details.end());
        const Order sent = storedOrder(c.failsBefore);

        const SyncOrderResult result = syncWait(orders_->syncOrder(sent));

        const OutcomeExpectation& e = c.expect;
        const std::optional<Order> stored = orders_->loadOrder(QStringLiteral("L1"));
        ASSERT_EQ(stored.has_value(), e.kept);
        EXPECT_EQ(stored->synFlag, e.flag);
        EXPECT_EQ(stored->localCountFail, e.fails);
        EXPECT_EQ(stored->status, e.storedStatus);
        EXPECT_EQ(stored->orderItems.size(), 1u);  // no line is ever lost
        EXPECT_EQ(result.isSuccess, e.success);
        EXPECT_EQ(result.isHandled, e.handled);
        EXPECT_EQ(result.order.has_value(), e.carriesOrder);
        if (e.notice) {
            ASSERT_EQ(notices_.size(), 1u);
            EXPECT_EQ(notices_[0].text, QString::fromUtf8(e.notice));
            EXPECT_EQ(notices_[0].title, QStringLiteral("Thông báo"));
        } else {
            EXPECT_TRUE(notices_.empty());
        }
        if (e.scheduledAfter) {
            ASSERT_EQ(schedules_.size(), 1u);
            EXPECT_EQ(schedules_[0].delay.count(), *e.scheduledAfter);
        } else {
            EXPECT_TRUE(schedules_.empty());
        }
        EXPECT_EQ(givenUp_, e.givenUp);
    }
}

TEST_F(UploadOutcomeTest, RefusalsAfterALocalEditLeaveTheNewerVersionWaiting) {
    // The cashier changed the order (version 4) while version 3 was on its way.
    for (const char* status : {"data_invalid", "order_duplicate", "success"}) {
        SCOPED_TRACE(status);
        const Order sent = storedOrder();
        Order edited = sent;
        edited.versionCode = 4;
        edited.note = QStringLiteral("ít đá");
        orders_->saveOrder(edited);
        remote_->uploads = {outcomeAnswer(status, {{"data_invalid_error_code", 8}})};
        syncWait(orders_->syncOrder(sent));
        const Order stored = *orders_->loadOrder(QStringLiteral("L1"));
        EXPECT_EQ(stored.versionCode, 4);
        EXPECT_EQ(stored.note, QStringLiteral("ít đá"));
        EXPECT_EQ(stored.synFlag, 1);
    }
}

TEST_F(UploadOutcomeTest, NoticesCarryTheirButtonsAndAssetInvalidKeepsTheActionLog) {
    remote_->uploads = {outcomeAnswer("old_version", {{"order", serverOrder(5, 1, 2)}})};
    Order unpaid = storedOrder();
    unpaid.paymentStatus = 0;
    syncWait(orders_->syncOrder(unpaid));
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].text, QStringLiteral("Đơn hàng HD1 đã được thanh toán từ thiết bị khác"));
    EXPECT_TRUE(notices_[0].dismissible);
    // "Đóng" only closes: the copy just stored stays.
    EXPECT_EQ(notices_[0].buttons,
              (std::vector<SyncNotice::Button>{{QStringLiteral("Đóng"), SyncNotice::Action::close},
                                               {QStringLiteral("Chi tiết"), SyncNotice::Action::openDetail}}));

    notices_.clear();
    remote_->uploads = {outcomeAnswer("asset_invalid")};
    syncWait(orders_->syncOrder(storedOrder()));
    const Order stored = *orders_->loadOrder(QStringLiteral("L1"));
    EXPECT_EQ(stored.paymentStatus, 0);
    EXPECT_EQ(stored.paidTotal, 0);
    EXPECT_FALSE(stored.multipayMethod.has_value());
    EXPECT_EQ(stored.logOrder, QStringLiteral(R"([{"action":"pay"}])"));
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].buttons[0].action, SyncNotice::Action::openCheckout);
    ASSERT_TRUE(notices_[0].order);
    EXPECT_EQ(notices_[0].order->paymentStatus, 0);
}

TEST_F(UploadOutcomeTest, TheDirectRoadReadsSuccessDuplicateAndOldVersionAndStoresNothing) {
    const Order sent = storedOrder();
    remote_->uploads = {outcomeAnswer("order_duplicate"),
                        outcomeAnswer("old_version", {{"order", serverOrder(5, 1, 2)}}),
                        outcomeAnswer("success")};
    // The server holds this very version (a repeat after a lost reply): accepted, no copy.
    const SyncOrderResult duplicate = syncWait(orders_->syncOrderDirectly(sent));
    EXPECT_TRUE(duplicate.isSuccess);
    EXPECT_FALSE(duplicate.order.has_value());
    const SyncOrderResult old = syncWait(orders_->syncOrderDirectly(sent));
    EXPECT_TRUE(old.isOldVersion);
    ASSERT_TRUE(old.order);
    EXPECT_EQ(old.order->versionCode, 5);
    const SyncOrderResult success = syncWait(orders_->syncOrderDirectly(sent));
    EXPECT_TRUE(success.isSuccess);
    EXPECT_EQ(orders_->loadOrder(QStringLiteral("L1"))->synFlag, 1);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(UploadOutcomeTest, TheCompletionRoadKeepsNewerEditsAndLeavesServerFaultsToTheDriver) {
    OrderStatus completed;
    completed.statusId = 4;
    completed.defaultCompleteFlg = 1;
    orders_->saveAllOrderStatus({completed});
    struct Case {
        const char* name;
        UploadScriptRemote::Step answer;
        std::vector<UploadScriptRemote::Step> details;
        bool throws;
        bool waitsForFullUpload;  // the stored order lost its completion mark, flag 1
    };
    const Case cases[] = {
        {"accepted", Json(true), {}, false, false},
        {"400 with the server copy not completed", qint64(400),
         {Json{{"id", "L1"}, {"shop_id", 1001}, {"status", 1}}}, false, true},
        {"404", qint64(404), {}, false, true},
        {"500 is transient", qint64(500), {}, true, false},
        {"403 reaches the caller", qint64(403), {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order sent = storedOrder();
        BillInfoValues values;
        values.isCompleted = Wrapped<bool>::of(true);
        OrderBillInfoExt::setBillInfoValue(sent, values);
        orders_->saveOrder(sent);
        Order edited = sent;
        edited.versionCode = 4;
        edited.note = QStringLiteral("thêm đường");
        orders_->saveOrder(edited);
        remote_->completions = {c.answer};
        remote_->details = std::deque<UploadScriptRemote::Step>(c.details.begin(), c.details.end());
        std::optional<SyncOrderResult> result;
        if (c.throws) {
            EXPECT_THROW(syncWait(orders_->syncOrderComplete(sent)), ErrorHandler);
        } else {
            result = syncWait(orders_->syncOrderComplete(sent));
        }
        const Order stored = *orders_->loadOrder(QStringLiteral("L1"));
        EXPECT_EQ(stored.versionCode, 4);
        EXPECT_EQ(stored.note, QStringLiteral("thêm đường"));
        EXPECT_EQ(stored.paymentStatus, 2);
        const bool marked = OrderBillInfoExt::mapBillInfo(stored).value("is_completed", true) == false;
        EXPECT_EQ(marked, c.waitsForFullUpload);
        if (result && c.waitsForFullUpload) {
            EXPECT_FALSE(result->isHandled);
            EXPECT_EQ(stored.synFlag, 1);
        }
        if (result && !c.waitsForFullUpload) {
            EXPECT_TRUE(result->isSuccess);
            ASSERT_TRUE(result->order);
            EXPECT_EQ(result->order->synFlag, 2);
        }
    }
}
