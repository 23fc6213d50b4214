#include "socket_manager/pda_request_handler.h"

#include <QCoroTask>

#include <algorithm>
#include <set>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/with_timeout.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

QString pdaNowText() { return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString pdaOrderName(const Order& order) {
    // The display name begins with a blank, as the failure texts expect.
    QString code = order.code && !order.code->isEmpty() ? *order.code : order.codeLocal.value_or(QString());
    return QStringLiteral(" ") + code;
}

bool pdaIsClosedStatus(std::optional<std::int64_t> status) {
    return status == 2 || status == 5 || status == 8;
}

bool pdaHasKind(const std::optional<std::vector<int>>& kinds, int kind) {
    return kinds && std::find(kinds->begin(), kinds->end(), kind) != kinds->end();
}

struct PdaKindRow {
    int kind;
    const char* key;
    const char* vietnamese;
    SocketStatus status;
};

// The kinds the cashier prints for handhelds, with what a failure tells the handheld.
const std::vector<PdaKindRow>& pdaKindRows() {
    static const std::vector<PdaKindRow> rows = {
        {print_kind::provisional, "printProvisionalFailed", "In tạm tính thất bại", SocketStatus::failPrintProvisional},
        {print_kind::kitchen, "printKitchenFailed", "In bếp thất bại", SocketStatus::failPrintKitchen},
        {print_kind::cancelItem, "printCancelItemFailed", "In hủy món thất bại", SocketStatus::failPrintCancelItem},
        {print_kind::returnItem, "printReturnItemFailed", "In phiếu trả món thất bại", SocketStatus::failPrintReturnItems},
        {print_kind::mergeTable, "printMergeTableFailed", "In gộp bàn thất bại", SocketStatus::failPrintMergeTable},
        {print_kind::moveTable, "printMoveTableFailed", "In chuyển bàn thất bại", SocketStatus::failPrintMoveTable},
        {print_kind::cancelBill, "printCancelOrderFailed", "In hủy đơn thất bại", SocketStatus::failPrintCancelOrder},
        {print_kind::kitchenSum, "printKitchenSumFailed", "In bếp tổng thất bại", SocketStatus::failPrintKitchenSum},
        {print_kind::checkingKitchen, "printCheckingBillFailed", "In phiếu kiểm món thất bại", SocketStatus::failPrintCheckingBill},
    };
    return rows;
}

std::optional<std::int64_t> pdaTemplateFor(const DataFromPDA& data, int kind) {
    if (!data.selectedTemplateIds) return std::nullopt;
    auto it = data.selectedTemplateIds->find(kind);
    if (it == data.selectedTemplateIds->end()) return std::nullopt;
    return it->second;
}

// Records printed kitchen lines on the working copy; true when a line matched.
bool pdaRecordKitchenPrinted(Order& order, const std::vector<QString>& printed, const QString& now) {
    std::set<QString> ids(printed.begin(), printed.end());
    bool matched = false;
    for (auto& line : order.orderItems.edit()) {
        if (!ids.count(line.orderProductLocalId)) continue;
        line.timesPrinted = line.timesPrinted.value_or(0) + 1;
        line.lastUpdateLocal = now;
        line.orderProductVersionCode += 1;
        matched = true;
    }
    return matched;
}

bool pdaFlag(const std::optional<Json>& options, const char* key) {
    if (!options || !options->is_object() || !options->contains(key)) return false;
    const Json& v = options->at(key);
    return v.is_boolean() ? v.get<bool>() : false;
}

}  // namespace

PdaRequestHandler::PdaRequestHandler(Environment environment)
    : env_(std::move(environment)),
      queue_([this](DataHandler request) { return processRequest(std::move(request)); }, env_.requestLimit,
             [](const DataHandler& request) {
                 return QStringLiteral("Timeout when handling. Action: %1").arg(int(request.data.action));
             }) {}

PdaRequestHandler::~PdaRequestHandler() { *alive_ = false; }

void PdaRequestHandler::add(QString requestId, DataFromPDA data, std::shared_ptr<LinkConnection> connection) {
    std::optional<Message> cached;
    const QString device = connection ? connection->deviceCode() : QString();
    switch (answers_.admit(device, requestId, connection, Clock::instance().nowMs(), &cached)) {
    case AnswerCache::Admission::answered:
        Log::d(QStringLiteral("Resent request answered from the cache"), "PdaRequestHandler");
        safelySend(*cached, connection);
        return;
    case AnswerCache::Admission::inFlight: return;
    case AnswerCache::Admission::fresh: break;
    }
    queue_.push(DataHandler{std::move(requestId), std::move(data), std::move(connection)});
}

QCoro::Task<void> PdaRequestHandler::processRequest(DataHandler request) {
    auto alive = alive_;
    if (env_.canOrder && !env_.canOrder()) {
        sendFailure(request, linkText("pleaseOpenShiftToContinue", "Vui lòng mở ca để tiếp tục bán hàng"));
        co_return;
    }
    try {
        switch (request.data.action) {
        case OrderActionType::updateOrder: co_await handleUpdateOrder(request); break;
        case OrderActionType::rePrint: co_await handleRePrintOrder(request); break;
        case OrderActionType::mergeTable: co_await handleMergeTable(request); break;
        case OrderActionType::splitOrder: co_await handleSplitOrder(request); break;
        case OrderActionType::cancelOrder: co_await handleCancelOrder(request); break;
        case OrderActionType::getOrderCode: handleGetOrderCode(request); break;
        case OrderActionType::returnOrderCode: handleReturnOrderCode(request); break;
        case OrderActionType::returnItems: co_await handleReturnOrderItems(request); break;
        case OrderActionType::updateTimesPrint: co_await handleUpdateTimesPrint(request); break;
        case OrderActionType::moveTable:
        case OrderActionType::unknown:
            // A table move arrives as an update; these carry nothing to do. They are still
            // answered, so the handheld is not left waiting for its time-out.
            sendFailure(request, linkText("invalidData", "Dữ liệu không hợp lệ"));
            break;
        }
    } catch (const std::exception& e) {
        if (!*alive) co_return;
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        sendFailure(request, linkText("errorHasOccurred", "Đã có lỗi xảy ra"));
    }
}

QString PdaRequestHandler::failureText(const ProcessResult& result) const {
    if (result.mergeResult && result.mergeResult->message && !result.mergeResult->message->isEmpty())
        return *result.mergeResult->message;
    return linkText("errorHasOccurred", "Đã có lỗi xảy ra");
}

QCoro::Task<ProcessResult> PdaRequestHandler::save(Order order, OrderProcessingPriority priority, int delay) {
    if (!env_.saveOrder) co_return ProcessResult{};
    co_return co_await env_.saveOrder(std::move(order), priority, OrderSource::pda, delay);
}

void PdaRequestHandler::applyOrderDeviceId(const DataHandler& request, Order& order) const {
    if (request.data.orderDeviceId && !request.data.orderDeviceId->isEmpty())
        order.orderDeviceId = request.data.orderDeviceId;
}

QCoro::Task<void> PdaRequestHandler::handleUpdateOrder(DataHandler& request) {
    auto alive = alive_;
    if (!request.data.order) {
        sendFailure(request, linkText("orderNotFound", "Không tìm thấy đơn hàng"));
        co_return;
    }
    Order order = *request.data.order;
    const QString invalid = linkText("orderInvalidItems", "Đơn hàng sai thông tin");
    if (!pdaIsClosedStatus(order.status) && env_.recalculate) {
        Order copy = env_.recalculate(order.clone());
        auto round = env_.precise ? env_.precise : [](double v) { return v; };
        if (round(copy.grandTotal) != round(order.grandTotal)) {
            LogUtils::error(QStringLiteral("Invalid grand total for order ") + order.localId, {},
                            LogOptions{std::nullopt, true, false});
            sendFailure(request, invalid);
            co_return;
        }
    }
    for (const auto& line : order.orderItems.items()) {
        if (line.orderId != order.localId) {
            LogUtils::error(QStringLiteral("Invalid items (orderId mismatch) for order ") + order.localId, {},
                            LogOptions{std::nullopt, true, false});
            sendFailure(request, invalid);
            co_return;
        }
    }
    applyOrderDeviceId(request, order);
    ProcessResult result = co_await save(order, OrderProcessingPriority::ui, 15);
    if (!*alive) co_return;
    if (!result.isSuccess || !result.mergeResult) {
        std::optional<Order> back;
        if (result.mergeResult) back = result.mergeResult->order;
        sendFailure(request, failureText(result), DataFromCashier::withOrder(order.localId, back));
        co_return;
    }
    Order saved = result.mergeResult->order;
    sendSuccess(request, linkText("orderUpdatedSuccessfully", "Đơn hàng cập nhật thành công"),
                DataFromCashier::withOrder(order.localId, saved));
    co_await Clock::instance().sleep(std::chrono::milliseconds(100));
    if (!*alive) co_return;
    if (request.data.shouldUpdateExternalOrder.value_or(false) && env_.publishExternalOrder)
        env_.publishExternalOrder(saved);
    // The prints run while the queue goes on with the next request; their follow-up save goes
    // through the order processing queue, which orders every save.
    [](PdaRequestHandler* self, DataHandler request, Order saved,
       std::shared_ptr<bool> alive) -> QCoro::Task<void> {
        try {
            auto printed = co_await self->performPrintAndUpdateOrder(
                request, saved, request.data.typePrints, request.data.printKitchenItemIds,
                request.data.printOption, request.data.tableTo);
            if (!*alive || !printed.orderWasUpdated) co_return;
            Order toSave = printed.updatedOrder.value_or(saved);
            co_await self->save(std::move(toSave), OrderProcessingPriority::pda, 0);
        } catch (const std::exception& e) {
            Log::e(QStringLiteral("Print after update failed: ") + e.what(), "PdaRequestHandler");
        }
    }(this, request, saved, alive);
}

QCoro::Task<void> PdaRequestHandler::handleUpdateTimesPrint(DataHandler& request) {
    auto alive = alive_;
    std::optional<Order> stored = env_.loadOrder ? env_.loadOrder(request.data.orderId) : std::nullopt;
    if (!stored) stored = request.data.order;
    if (!stored) {
        sendFailure(request, linkText("orderNotFound", "Không tìm thấy đơn hàng"));
        co_return;
    }
    Order order = *stored;
    if (order.status == 8) {
        sendFailure(request, linkText("orderAlreadyMerged", "Đơn hàng đã bị gộp trước đó, không thể thực hiện thao tác"));
        co_return;
    }
    if (order.status == 5) {
        sendFailure(request, linkText("orderAlreadyCancelled", "Đơn hàng đã bị hủy, không thể thực hiện thao tác"));
        co_return;
    }
    if (order.status == 2) {
        sendFailure(request, linkText("orderAlreadyRejected", "Đơn hàng đã bị từ chối, không thể thực hiện thao tác"));
        co_return;
    }
    const QString now = pdaNowText();
    std::set<QString> printed;
    if (request.data.printedKitchenItemIds)
        printed.insert(request.data.printedKitchenItemIds->begin(), request.data.printedKitchenItemIds->end());
    for (auto& line : order.orderItems.edit()) {
        if (!printed.count(line.orderProductLocalId)) continue;
        line.timesPrinted = line.timesPrinted.value_or(0) + 1;
        line.lastUpdate = now;
        line.lastUpdateLocal = now;
        line.orderProductVersionCode += 1;
    }
    if (request.data.shouldUpdatePrintBill.value_or(false)) {
        order.numberOfBillsPrinted += 1;
        order.timesPrinted += 1;
        order.printDate = now;
    }
    order.updateTime(false, Clock::instance().now());
    order.versionCode += 1;
    order.setSyncFlag(SyncFlag::prepareSync);
    applyOrderDeviceId(request, order);
    ProcessResult result = co_await save(order, OrderProcessingPriority::ui, 15);
    if (!*alive) co_return;
    if (result.isSuccess && result.mergeResult) {
        sendSuccess(request, linkText("orderUpdatedSuccessfully", "Đơn hàng cập nhật thành công"),
                    DataFromCashier::withOrder(request.data.orderId, result.mergeResult->order));
    } else {
        std::optional<Order> back;
        if (result.mergeResult) back = result.mergeResult->order;
        sendFailure(request, failureText(result), DataFromCashier::withOrder(request.data.orderId, back));
    }
}

QCoro::Task<void> PdaRequestHandler::handleRePrintOrder(DataHandler& request) {
    auto alive = alive_;
    std::optional<Order> order = request.data.order;
    if (!order && env_.loadOrder) order = env_.loadOrder(request.data.orderId);
    if (!order) {
        sendFailure(request, linkText("orderNotFound", "Không tìm thấy đơn hàng"));
        co_return;
    }
    auto printed = co_await performPrintAndUpdateOrder(request, *order, request.data.typePrints,
                                                       request.data.printKitchenItemIds,
                                                       request.data.printOption, request.data.tableTo, true);
    if (!*alive) co_return;
    Order current = printed.updatedOrder.value_or(*order);
    applyOrderDeviceId(request, current);
    if (printed.orderWasUpdated) {
        ProcessResult result = co_await save(current, OrderProcessingPriority::pda, 0);
        if (!*alive) co_return;
        if (result.isSuccess && result.mergeResult) current = result.mergeResult->order;
    }
    if (printed.printSuccessful) {
        sendSuccess(request, linkText("printSuccess", "In thành công"),
                    DataFromCashier::withOrder(current.localId, current));
    } else {
        sendFailure(request, linkText("printFailed", "In thất bại"));
    }
}

QCoro::Task<void> PdaRequestHandler::handleMergeTable(DataHandler& request) {
    auto alive = alive_;
    if (!request.data.order || !request.data.order2 || !env_.mergeTable) {
        sendFailure(request, linkText("orderNotFound", "Không tìm thấy đơn hàng"));
        co_return;
    }
    Order target = *request.data.order;
    Order mergedAway = *request.data.order2;
    applyOrderDeviceId(request, target);
    applyOrderDeviceId(request, mergedAway);
    auto mergeOutcome = co_await env_.mergeTable(mergedAway, target);
    const bool merged = mergeOutcome.first;
    const QString message = mergeOutcome.second;
    if (!*alive) co_return;
    if (!merged) {
        sendFailure(request, message.isEmpty() ? linkText("mergeTableFailed", "Gộp bàn thất bại!") : message);
        co_return;
    }
    auto reloadedTarget = env_.loadOrder ? env_.loadOrder(target.localId) : std::nullopt;
    auto reloadedAway = env_.loadOrder ? env_.loadOrder(mergedAway.localId) : std::nullopt;
    if (!reloadedTarget || !reloadedAway) {
        LogUtils::error(QStringLiteral("Failed to reload orders after successful merge. Source: ") +
                            mergedAway.localId + ", Target: " + target.localId,
                        {}, LogOptions{std::nullopt, true, false});
        sendFailure(request, linkText("errorHasOccurred", "Đã có lỗi xảy ra"));
        co_return;
    }
    sendSuccess(request, linkText("mergeTableSuccess", "Gộp bàn thành công!"),
                DataFromCashier::withOrder(target.localId, *reloadedTarget, *reloadedAway));
    if (pdaHasKind(request.data.typePrints, print_kind::mergeTable)) {
        // Built outside the co_await: GCC 12 cannot keep an initializer list in a coroutine frame.
        std::vector<int> kinds(1, print_kind::mergeTable);
        co_await performPrintAndUpdateOrder(request, *reloadedAway, kinds,
                                            std::nullopt, request.data.printOption, request.data.tableTo);
    }
}

QCoro::Task<void> PdaRequestHandler::handleSplitOrder(DataHandler& request) {
    auto alive = alive_;
    if (!request.data.order) {
        sendFailure(request, linkText("orderNotFound", "Không tìm thấy đơn hàng"));
        co_return;
    }
    if (!request.data.mapQuantity || !request.data.mapQuantity->is_object() || !env_.splitOrder) {
        sendFailure(request, linkText("invalidQuantity", "Số lượng sản phẩm không hợp lệ"));
        co_return;
    }
    std::map<std::int64_t, double> quantities;
    for (const auto& [key, value] : request.data.mapQuantity->items()) {
        bool keyOk = false;
        const std::int64_t line = QString::fromStdString(key).toLongLong(&keyOk);
        bool valueOk = false;
        const double quantity = value.is_number() ? value.get<double>()
                                                  : QString::fromStdString(value.is_string() ? value.get<std::string>() : "")
                                                        .toDouble(&valueOk);
        if (value.is_number()) valueOk = true;
        if (!keyOk || !valueOk) throw std::invalid_argument("split quantity does not parse");
        quantities[line] = quantity;
    }
    Order order = *request.data.order;
    applyOrderDeviceId(request, order);
    auto halves = co_await env_.splitOrder(order, quantities);
    if (!*alive) co_return;
    if (!halves) {
        sendFailure(request, linkText("splitOrderFailed", "Tách đơn hàng không thành công"));
        co_return;
    }
    sendSuccess(request, linkText("splitOrderSuccess", "Tách đơn hàng thành công"),
                DataFromCashier::withOrder(halves->first.localId, halves->first, halves->second));
}

QCoro::Task<void> PdaRequestHandler::handleCancelOrder(DataHandler& request) {
    auto alive = alive_;
    if (!request.data.order || !env_.cancelOrder) {
        sendFailure(request, linkText("orderNotFound", "Không tìm thấy đơn hàng"));
        co_return;
    }
    Order order = *request.data.order;
    if (env_.isSyncing && env_.isSyncing(order.localId)) {
        sendFailure(request, linkText("orderIsSyncing", "Đơn hàng đang chờ đồng bộ, vui lòng thử lại sau"));
        co_return;
    }
    const QString failed = linkText("cancelOrderFailed", "Hủy đơn thất bại");
    QString reason = order.cancelReason.value_or(QString());
    auto cancelOutcome = co_await env_.cancelOrder(order, reason);
    const std::optional<Order> cancelled = cancelOutcome.first;
    const QString refusal = cancelOutcome.second;
    if (!*alive) co_return;
    if (!cancelled) {
        sendFailure(request, refusal.isEmpty() ? failed : failed + ". " + refusal);
        co_return;
    }
    sendSuccess(request, linkText("cancelOrderSuccess", "Hủy đơn thành công"),
                DataFromCashier::withOrder(cancelled->localId, *cancelled));
    if (pdaHasKind(request.data.typePrints, print_kind::cancelBill)) {
        std::vector<int> kinds(1, print_kind::cancelBill);
        co_await performPrintAndUpdateOrder(request, *cancelled, kinds,
                                            std::nullopt, request.data.printOption, std::nullopt);
    }
}

QCoro::Task<void> PdaRequestHandler::handleReturnOrderItems(DataHandler& request) {
    auto alive = alive_;
    if (!request.data.order) {
        sendFailure(request, linkText("orderNotFound", "Không tìm thấy đơn hàng"));
        co_return;
    }
    if (!request.data.returnedItems || request.data.returnedItems->empty()) {
        sendFailure(request, linkText("invalidReturnedItems", "Danh sách sản phẩm trả không hợp lệ"));
        co_return;
    }
    Order order = *request.data.order;
    applyOrderDeviceId(request, order);
    ProcessResult result = co_await save(order, OrderProcessingPriority::ui, 0);
    if (!*alive) co_return;
    if (!result.isSuccess || !result.mergeResult) {
        sendFailure(request, failureText(result), DataFromCashier::withOrder(order.localId, order));
        co_return;
    }
    Order saved = result.mergeResult->order;
    sendSuccess(request, linkText("returnOrderItemsSuccess", "Trả món thành công"),
                DataFromCashier::withOrder(saved.localId, saved));
    if (!pdaHasKind(request.data.typePrints, print_kind::returnItem) || !env_.print) co_return;
    Order slip = saved.clone();
    slip.orderItems.set(*request.data.returnedItems);
    const QString text = linkText("printReturnItemsFailed", "In phiếu trả món thất bại cho đơn hàng") +
                         " " + pdaOrderName(saved).trimmed();
    auto notice = DataFromCashier::withOrder(saved.localId, slip);
    try {
        HandheldPrintJob job{slip, print_kind::returnItem, QString(), request.data.staffName, std::nullopt,
                             std::nullopt};
        auto outcome = co_await env_.print(std::move(job));
        if (!*alive) co_return;
        if (!outcome.success) sendNotice(request.connection, SocketStatus::failPrintReturnItems, text, notice);
    } catch (const std::exception& e) {
        if (!*alive) co_return;
        Log::e(QStringLiteral("Error printing return slip for order ") + saved.localId + ": " + e.what(),
               "PdaRequestHandler");
        notice.staffName = request.data.staffName;
        sendNotice(request.connection, SocketStatus::failPrintReturnItems, text, notice);
    }
}

void PdaRequestHandler::handleGetOrderCode(DataHandler& request) {
    const QString code = env_.acquireCode ? env_.acquireCode() : QString();
    sendSuccess(request, linkText("getOrderCodeSuccess", "Lấy mã đơn thành công"),
                DataFromCashier::getOrderCode(code));
}

void PdaRequestHandler::handleReturnOrderCode(DataHandler& request) {
    if (!request.data.orderCode || request.data.orderCode->isEmpty()) {
        sendFailure(request, linkText("orderCodeNotProvided", "Mã đơn không được cung cấp"));
        return;
    }
    // The pool takes back only a code of its own that is still unused; anything else would let
    // a peer make it hand one code out twice.
    if (!env_.returnCode || !env_.returnCode(*request.data.orderCode)) {
        sendFailure(request, linkText("invalidData", "Dữ liệu không hợp lệ"));
        return;
    }
    sendSuccess(request, linkText("returnOrderCodeSuccess", "Trả mã đơn thành công"));
}

QCoro::Task<HandheldPrintResult> PdaRequestHandler::performPrintAndUpdateOrder(
    const DataHandler& request, Order order, std::optional<std::vector<int>> typePrints,
    std::optional<std::vector<QString>> printKitchenItemIds, std::optional<Json> printOption,
    std::optional<QString> tableTo, bool isReprint) {
    HandheldPrintResult result;
    if (!typePrints || typePrints->empty() || !env_.print) co_return result;
    auto alive = alive_;
    auto connection = request.connection;
    const DataFromPDA data = request.data;
    Order working = order.clone();
    const QDateTime nowTime = Clock::instance().now();
    const QString now = nowTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    bool changed = false;
    const QString table = tableTo.value_or(QString());
    const std::vector<QString> lineIds = printKitchenItemIds.value_or(std::vector<QString>{});
    const QString orderWord = linkText("order", "Đơn hàng");

    for (int kind : *typePrints) {
        if (kind == print_kind::payment || kind == print_kind::debtBill) {
            const bool printBill = !pdaFlag(printOption, "print_bill_payment") && env_.printBillWhenPayment &&
                                   env_.printBillWhenPayment();
            const bool printKitchen = !isReprint && env_.printKitchenWhenPayment &&
                                      env_.printKitchenWhenPayment(working, printOption);
            if (printBill) {
                HandheldPrintJob job{working.clone(), kind, table, data.staffName, data.qrData,
                                     pdaTemplateFor(data, kind)};
                auto outcome = co_await env_.print(std::move(job));
                if (!*alive) co_return result;
                if (outcome.success) {
                    working.numberOfBillsPrinted += 1;
                    changed = true;
                } else {
                    DataFromCashier notice;
                    notice.orderId = order.localId;
                    notice.selectedTemplateIds = data.selectedTemplateIds;
                    sendNotice(connection, kind == print_kind::debtBill ? SocketStatus::failPrintDebtBill
                                                                        : SocketStatus::failPrintPayment,
                               orderWord + pdaOrderName(order) + " in thanh toán thất bại", notice);
                    result.printSuccessful = false;
                }
            }
            if (printKitchen) {
                Order ticket = working.clone();
                if (ticket.externalAppIdentifyId && *ticket.externalAppIdentifyId != 0) {
                    auto lines = ticket.orderItems.items();
                    lines.erase(std::remove_if(lines.begin(), lines.end(),
                                               [](const OrderItem& l) { return l.timesPrinted.value_or(0) != 0; }),
                                lines.end());
                    ticket.orderItems.set(lines);
                }
                HandheldPrintJob job{ticket, print_kind::kitchen, table, data.staffName, std::nullopt,
                                     pdaTemplateFor(data, print_kind::kitchen)};
                auto outcome = co_await env_.print(std::move(job));
                if (!*alive) co_return result;
                if (outcome.success) {
                    changed = pdaRecordKitchenPrinted(working, outcome.printedItemIds, now) || changed;
                } else {
                    DataFromCashier notice;
                    notice.orderId = order.localId;
                    notice.idItemPrintFailed = outcome.failedItemIds;
                    notice.selectedTemplateIds = data.selectedTemplateIds;
                    sendNotice(connection, SocketStatus::failPrintKitchen,
                               orderWord + pdaOrderName(order) + " in bếp thất bại", notice);
                    result.printSuccessful = false;
                }
            }
            continue;
        }
        auto row = std::find_if(pdaKindRows().begin(), pdaKindRows().end(),
                                [kind](const PdaKindRow& r) { return r.kind == kind; });
        if (row == pdaKindRows().end()) continue;  // deliver, ticket, shift transfer: not for handhelds
        Order copy = working.clone();
        const bool linesOnly = kind == print_kind::kitchen || kind == print_kind::kitchenSum ||
                               kind == print_kind::cancelItem;
        if ((kind == print_kind::kitchen || kind == print_kind::kitchenSum) && lineIds.empty()) continue;
        if (linesOnly) {
            std::set<QString> ids(lineIds.begin(), lineIds.end());
            auto lines = copy.orderItems.items();
            lines.erase(std::remove_if(lines.begin(), lines.end(),
                                       [&](const OrderItem& l) { return !ids.count(l.orderProductLocalId); }),
                        lines.end());
            copy.orderItems.set(lines);
        }
        // Jobs are built before the co_await: GCC 12 destroys braced temporaries of a co_await
        // expression twice.
        HandheldPrintJob job{copy, kind, table, data.staffName,
                             kind == print_kind::provisional ? data.qrData : std::nullopt,
                             pdaTemplateFor(data, kind)};
        auto outcome = co_await env_.print(std::move(job));
        if (!*alive) co_return result;
        if (outcome.success) {
            if (kind == print_kind::provisional) {
                working.status = 9;
                for (auto& line : working.orderItems.edit()) {
                    if (pdaIsClosedStatus(line.status)) continue;
                    line.status = 9;
                    line.orderProductVersionCode += 1;
                    line.lastUpdate = now;
                    line.lastUpdateLocal = now;
                }
                if (env_.logProvisional) env_.logProvisional(working);
                changed = true;
            } else if (kind == print_kind::kitchen) {
                changed = pdaRecordKitchenPrinted(working, outcome.printedItemIds, now) || changed;
            }
            continue;
        }
        DataFromCashier notice;
        notice.orderId = order.localId;
        notice.order = copy;
        if (linesOnly) notice.idItemPrintFailed = outcome.failedItemIds.empty() ? lineIds : outcome.failedItemIds;
        notice.tableTo = table;
        notice.selectedTemplateIds = data.selectedTemplateIds;
        sendNotice(connection, row->status,
                   orderWord + pdaOrderName(order) + " " + linkText(row->key, row->vietnamese).toLower(), notice);
        result.printSuccessful = false;
    }
    if (changed) {
        working.updateTime(false, nowTime);
        working.versionCode += 1;
        working.setSyncFlag(SyncFlag::prepareSync);
        result.orderWasUpdated = true;
        result.updatedOrder = working;
    }
    co_return result;
}

void PdaRequestHandler::sendSuccess(const DataHandler& request, const QString& text,
                                    std::optional<DataFromCashier> payload) {
    std::optional<MessageData> data;
    if (payload) data = MessageData(std::move(*payload));
    answer(request, Message(MessageFrom::server, MessageType::requestFromPda, SocketStatus::success, text,
                            std::move(data), request.requestId));
}

void PdaRequestHandler::sendFailure(const DataHandler& request, const QString& text,
                                    std::optional<DataFromCashier> payload) {
    std::optional<MessageData> data;
    if (payload) data = MessageData(std::move(*payload));
    answer(request, Message(MessageFrom::server, MessageType::requestFromPda, SocketStatus::fail, text,
                            std::move(data), request.requestId));
}

void PdaRequestHandler::answer(const DataHandler& request, Message message) {
    const QString device = request.connection ? request.connection->deviceCode() : QString();
    auto target = answers_.answered(device, request.requestId, message, Clock::instance().nowMs());
    safelySend(std::move(message), target ? target : request.connection);
}

void PdaRequestHandler::sendNotice(const std::shared_ptr<LinkConnection>& connection, SocketStatus status,
                                   const QString& text, DataFromCashier payload) {
    safelySend(Message(MessageFrom::server, MessageType::pdaNotification, status, text,
                       MessageData(std::move(payload))),
               connection);
}

void PdaRequestHandler::safelySend(Message message, std::shared_ptr<LinkConnection> connection) {
    if (!connection) return;
    [](Message m, std::shared_ptr<LinkConnection> c) -> QCoro::Task<void> {
        try {
            if (!co_await c->send(std::move(m)))
                Log::e(QStringLiteral("Failed to send message to client"), "PdaRequestHandler");
        } catch (const NetworkIOException&) {
            Log::e(QStringLiteral("Network I/O error when sending message to client"), "PdaRequestHandler");
        } catch (const ConnectionException&) {
            Log::e(QStringLiteral("Connection error when sending message to client"), "PdaRequestHandler");
        } catch (const std::exception&) {
            Log::e(QStringLiteral("Unexpected error when sending message to client"), "PdaRequestHandler");
        }
    }(std::move(message), std::move(connection));
}
