#include "order_detail/order_detail_bloc.h"

#include <tuple>

#include "common/clock.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "domain/order/sync_order_result.h"
#include "resources/s.h"
#include "services/save_order_helper.h"

using namespace OrderDetailEvents;

namespace {

QString detailNowText() {
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool detailIsPaid(const Order& order) {
    return order.paymentStatus == 2 || order.paymentStatus == 3;
}

// Clears the lane when the action ends, however it ends.
struct DetailLaneGuard {
    DetailLaneGuard(bool& flag, std::function<void()> closer) : busy(flag), close(std::move(closer)) {}
    bool& busy;
    std::function<void()> close;
    ~DetailLaneGuard() {
        busy = false;
        if (close) close();
    }
};

}  // namespace

OrderDetailState OrderDetailState::withOrder(Order next) const {
    OrderDetailState out = *this;
    out.order = std::move(next);
    out.orderVersion = (orderVersion + 1) % 1000000;
    return out;
}

bool operator==(const OrderDetailState& a, const OrderDetailState& b) {
    const bool sameContents = a.contents.has_value() == b.contents.has_value() &&
                              (!a.contents || a.contents->cacheKey() == b.contents->cacheKey());
    return std::tie(a.isInit, a.taxType, a.orderVersion, a.mode, a.completedStatusId) ==
               std::tie(b.isInit, b.taxType, b.orderVersion, b.mode, b.completedStatusId) &&
           sameContents && a.allStatus.size() == b.allStatus.size();
}

OrderDetailBloc::OrderDetailBloc(OrderDetailEnvironment environment, Order order,
                                 OrderDetailMode mode, QObject* parent)
    : Bloc<OrderDetailState>(
          [&] {
              OrderDetailState initial;
              initial.order = std::move(order);
              initial.mode = mode;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OrderDetailEvents::OnInit>([this](const OrderDetailEvents::OnInit&, Emitter<OrderDetailState>& emitter) {
        return onInit(emitter);
    });
    on<OnCheckPayment>([this](const OnCheckPayment& event, Emitter<OrderDetailState>&) {
        return inLane(true, [this, &event]() -> QCoro::Task<void> {
            if (co_await env_.checkPayment(state().order) && event.onPaid) event.onPaid();
        });
    });
    on<OnRejectOrderItem>(&OrderDetailBloc::reject);
    on<OnCancelOrder>(&OrderDetailBloc::cancel);
    on<OnUpdateNote>(&OrderDetailBloc::updateNote);
    on<OnConfirmOrder>([this](const OnConfirmOrder& event, Emitter<OrderDetailState>& emitter) {
        // The confirmation service shows its own loading layer.
        return inLane(false, [this, &event, &emitter]() -> QCoro::Task<void> {
            const QString localId = state().order.localId;
            if (!co_await env_.confirmOnline(localId)) co_return;
            if (std::optional<Order> stored = env_.loadOrder(localId)) setOrder(std::move(*stored), emitter);
            if (event.onDone) event.onDone();
        });
    });
    on<OnCompleteOrder>(&OrderDetailBloc::complete);
    on<OnUpdateOrderAfterPrintKitchen>(
        [this](const OnUpdateOrderAfterPrintKitchen& event, Emitter<OrderDetailState>& emitter) {
            setOrder(event.order.clone(), emitter);
        });
    on<OnUpdatePrintedCardIds>(
        [this](const OnUpdatePrintedCardIds& event, Emitter<OrderDetailState>& emitter) {
            return inLane(true, [this, &event, &emitter]() -> QCoro::Task<void> {
                Order next = state().order.clone();
                next.versionCode += 1;
                next.updateTime(false);
                BillInfoValues values;
                values.printedCardIds = Wrapped<QStringList>::of(event.ids);
                OrderBillInfoExt::setBillInfoValue(next, values);
                setOrder(next.clone(), emitter);
                // Awaited: a card printed but not recorded would print again on the next tap.
                const SaveOrderResult result = co_await env_.save(std::move(next), false);
                if (!result.isSuccess) toastFailure(result, S::current().errorDefault());
            });
        });
    on<OnPrintPrepaidCard>([this](const OnPrintPrepaidCard& event, Emitter<OrderDetailState>&) {
        return printCards(event);
    });
    on<OnIssuePrepaidCard>(&OrderDetailBloc::issueCards);
    on<UpdateOrderMultipayMethod>(
        [this](const UpdateOrderMultipayMethod& event, Emitter<OrderDetailState>& emitter) {
            Order next = state().order.clone();
            next.multipayMethod = event.order.multipayMethod;
            if (event.order.note && !event.order.note->isEmpty()) next.note = event.order.note;
            setOrder(std::move(next), emitter);
        });
    on<PrintBill>(&OrderDetailBloc::printBill);
    on<OpenCheckout>([this](const OpenCheckout& event, Emitter<OrderDetailState>&) {
        return checkout(event);
    });
}

// The action holds only references (the event lives in the handler's frame until it returns),
// so nothing owning memory is copied into this frame inside a co_await expression.
template <class F>
QCoro::Task<void> OrderDetailBloc::inLane(bool loading, F action) {
    if (laneBusy_) co_return;
    laneBusy_ = true;
    if (loading && env_.showLoading) env_.showLoading();
    DetailLaneGuard guard(laneBusy_, loading ? env_.closeLoading : std::function<void()>{});
    try {
        co_await action();
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
    }
}

void OrderDetailBloc::setOrder(Order order, Emitter<OrderDetailState>& emitter) {
    emitter(state().withOrder(std::move(order)));
}

void OrderDetailBloc::toastFailure(const SaveOrderResult& result, const QString& fallback) {
    if (!env_.toastError) return;
    env_.toastError(result.errorDetails && !result.errorDetails->isEmpty() ? *result.errorDetails
                                                                           : fallback);
}

TypePrint OrderDetailBloc::billKind(const Order& order) {
    if (detailIsPaid(order)) return TypePrint::payment;
    if (OrderInfoExt::isDebt(order)) return TypePrint::debtBill;
    return TypePrint::provisional;
}

Order OrderDetailBloc::withPublishedEInvoice(const Order& order) {
    Order copy = order.clone();
    if (!OrderInfoExt::hasPublishedEInvoice(order)) return copy;
    const std::optional<Json> record = order.getEInvoice();
    if (!record) return copy;
    auto text = [](const Json& object, const char* key) -> std::optional<QString> {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_string()) return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    copy.urlLookup = text(*record, "url_lookup");
    copy.searchKey = text(*record, "search_key");
    const auto provider = record->find("provider_data");
    if (provider != record->end() && provider->is_object()) {
        copy.codeOfTax = text(*provider, "tax_authority_code");
        copy.invoiceNo = text(*provider, "invoice_no");
        copy.sellerTaxCode = text(*provider, "seller_tax_code");
    }
    return copy;
}

QCoro::Task<void> OrderDetailBloc::onInit(Emitter<OrderDetailState>& emitter) {
    try {
        OrderDetailState next = state();
        next.taxType = env_.taxType ? env_.taxType() : 1;
        next.allStatus = env_.allStatuses ? env_.allStatuses() : std::vector<OrderStatus>{};
        if (next.mode == OrderDetailMode::printPreview && env_.preview) {
            const Order& order = next.order;
            TypePrint kind = TypePrint::provisional;
            if (order.status == 5 || order.status == 2) {
                kind = TypePrint::cancelBill;
            } else {
                kind = billKind(order);
            }
            next.contents = co_await env_.preview(order.clone(), kind);
        }
        for (const OrderStatus& status : next.allStatus) {
            if (status.defaultCompleteFlg == 1) {
                next.completedStatusId = status.statusId;
                break;
            }
        }
        next.isInit = false;
        // Another event may have replaced the order meanwhile; keep it.
        next.order = state().order;
        next.orderVersion = state().orderVersion;
        emitter(std::move(next));
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
    }
}

QCoro::Task<void> OrderDetailBloc::reject(const OnRejectOrderItem& event,
                                          Emitter<OrderDetailState>& emitter) {
    co_await inLane(true, [this, &event, &emitter]() -> QCoro::Task<void> {
        const QString localId = state().order.localId;
        std::optional<Order> base = env_.loadOrder(localId);
        if (!base) base = co_await env_.getOrderDetail(localId);
        Order next = base->clone();
        const QString now = detailNowText();
        std::vector<OrderItem> lines(next.orderItems.begin(), next.orderItems.end());
        for (OrderItem& line : lines) {
            if (!OrderItemAttributeExt::isPending(line)) continue;
            line.status = 5;
            line.orderProductVersionCode += 1;
            line.lastUpdate = now;
            line.lastUpdateLocal = now;
        }
        next.orderItems.set(std::move(lines));
        next.versionCode += 1;
        next.updateTime(false);
        if (env_.recalculate) next = env_.recalculate(next);
        const SaveOrderResult result = co_await env_.save(std::move(next), true);
        if (!result.isSuccess || !result.order) {
            toastFailure(result, S::current().errorDefault());
            co_return;
        }
        setOrder(*result.order, emitter);
        if (env_.publishExternalOrder) env_.publishExternalOrder(*result.order);
        if (event.onDone) event.onDone();
    });
}

QCoro::Task<void> OrderDetailBloc::cancel(const OnCancelOrder& event,
                                          Emitter<OrderDetailState>& emitter) {
    co_await inLane(true, [this, &event, &emitter]() -> QCoro::Task<void> {
        const Order& shown = state().order;
        std::optional<Order> cancelled =
            co_await env_.cancelOrder(shown.localId, event.reason, shown.shopId);
        if (!cancelled) co_return;
        if (event.printCancelled && env_.print) co_await env_.print(*cancelled, TypePrint::cancelItem);
        setOrder(cancelled->clone(), emitter);
        if (env_.publishExternalOrder) env_.publishExternalOrder(*cancelled);
        if (event.onDone) event.onDone();
    });
}

QCoro::Task<void> OrderDetailBloc::updateNote(const OnUpdateNote& event,
                                              Emitter<OrderDetailState>& emitter) {
    co_await inLane(true, [this, &event, &emitter]() -> QCoro::Task<void> {
        const S s = S::current();
        Order next = state().order.clone();
        next.note = event.note;
        next.versionCode += 1;
        next.updateTime(false);
        if (env_.isCashier && !env_.isCashier()) {
            const OrderDetailEnvironment::CashierAnswer answer = co_await env_.sendToCashier(next);
            using Status = OrderDetailEnvironment::CashierAnswer::Status;
            if (answer.status == Status::success && answer.order) {
                Order held = *answer.order;
                held.synFlag = 2;
                const SaveOrderResult stored = co_await env_.storeHeldCopy(held);
                setOrder(stored.order ? *stored.order : held, emitter);
            } else if (answer.status != Status::notConnected && env_.toastError) {
                env_.toastError(answer.message.isEmpty() ? s.errorDefault() : answer.message);
            }
            co_return;
        }
        if (OrderInfoExt::isCompleted(next).value_or(false)) {
            const SyncOrderResult uploaded = co_await env_.syncOrderComplete(next);
            if (!uploaded.isSuccess) {
                if (env_.toastError) {
                    env_.toastError(uploaded.message && !uploaded.message->isEmpty() ? *uploaded.message
                                                                                     : s.errorDefault());
                }
                co_return;
            }
            Order held = uploaded.order ? *uploaded.order : next;
            const SaveOrderResult stored = co_await env_.storeHeldCopy(held);
            setOrder(stored.order ? *stored.order : held, emitter);
            co_return;
        }
        const SaveOrderResult result = co_await env_.save(std::move(next), true);
        if (!result.isSuccess || !result.order) {
            toastFailure(result, s.errorDefault());
            co_return;
        }
        setOrder(*result.order, emitter);
    });
}

QCoro::Task<void> OrderDetailBloc::complete(const OnCompleteOrder& event,
                                            Emitter<OrderDetailState>& emitter) {
    co_await inLane(true, [this, &event, &emitter]() -> QCoro::Task<void> {
        const S s = S::current();
        const std::optional<std::int64_t> completed = state().completedStatusId;
        if (!completed) {
            if (env_.toastError) env_.toastError(s.errorDefault());
            co_return;
        }
        const QString now = detailNowText();
        std::optional<Order> stored = env_.loadOrder(state().order.localId);
        Order next = stored ? stored->clone() : state().order.clone();
        next.versionCode += 1;
        next.lastUpdateLocal = now;
        next.lastUpdate = now;
        next.synFlag = 1;
        next.status = *completed;
        std::vector<OrderItem> lines(next.orderItems.begin(), next.orderItems.end());
        for (OrderItem& line : lines) {
            if (line.status == 5 || line.status == 8) continue;
            line.status = *completed;
            line.orderProductVersionCode += 1;
        }
        next.orderItems.set(std::move(lines));
        const SaveOrderResult result = co_await env_.save(std::move(next), true);
        if (!result.isSuccess || !result.order) {
            toastFailure(result, s.errorDefault());
            co_return;
        }
        setOrder(*result.order, emitter);
        if (event.onDone) event.onDone();
    });
}

QCoro::Task<void> OrderDetailBloc::printCards(const OnPrintPrepaidCard& event) {
    co_await inLane(true, [this, &event]() -> QCoro::Task<void> {
        const S s = S::current();
        std::optional<OrderDetailEnvironment::CardIssuance> info;
        if (env_.cardIssuance) info = co_await env_.cardIssuance(event.localId);
        if (!info) co_return;
        using Status = OrderDetailEnvironment::CardIssuance::Status;
        if (info->status == Status::processing) {
            QString text = s.prepaidCardIssuanceProcessingInOrderDetail();
            if (info->issued && info->expected) {
                text += QStringLiteral("\n") + s.prepaidCardIssuanceProgress(*info->issued, *info->expected);
            }
            if (env_.toastError) env_.toastError(text);
        } else if (info->status == Status::completed) {
            if (info->newCards.isEmpty()) {
                if (env_.toastError) env_.toastError(s.prepaidCardIssuanceCompletedWithoutCards());
            } else if (event.onCards) {
                event.onCards(info->newCards);
            }
        } else if (env_.toastError) {
            env_.toastError(s.cannotFindPrepaidCard());
        }
    });
}

QCoro::Task<void> OrderDetailBloc::issueCards(const OnIssuePrepaidCard& event,
                                              Emitter<OrderDetailState>& emitter) {
    co_await inLane(true, [this, &event, &emitter]() -> QCoro::Task<void> {
        Order next = event.order.clone();
        next.autoIssueCardSelling = 1;
        next.versionCode += 1;
        next.updateTime(false);
        const SaveOrderResult result = co_await env_.save(std::move(next), true);
        if (!result.isSuccess || !result.order) {
            toastFailure(result, S::current().errorDefault());
            co_return;
        }
        const OrderDetailEnvironment::PrintOutcome printed = co_await env_.printTicket(*result.order);
        if (!printed.success || printed.printedIds.isEmpty()) {
            setOrder(state().order, emitter);
            co_return;
        }
        Order marked = result.order->clone();
        marked.versionCode += 1;
        marked.updateTime(false);
        BillInfoValues values;
        values.printedCardIds = Wrapped<QStringList>::of(printed.printedIds);
        OrderBillInfoExt::setBillInfoValue(marked, values);
        setOrder(marked.clone(), emitter);
        // Awaited, so the printed cards are on record before the next tap can print them again.
        const SaveOrderResult saved = co_await env_.save(std::move(marked), false);
        if (!saved.isSuccess) toastFailure(saved, S::current().errorDefault());
    });
}

QCoro::Task<void> OrderDetailBloc::printBill(const PrintBill& event,
                                             Emitter<OrderDetailState>& emitter) {
    co_await inLane(true, [this, &event, &emitter]() -> QCoro::Task<void> {
        const Order& order = event.order;
        if (order.status == 5) {
            co_await env_.print(order.clone(), TypePrint::cancelBill);
            co_return;
        }
        if (order.isExchangeGift()) {
            co_await env_.print(order.clone(), TypePrint::exchangeGift);
            co_return;
        }
        const TypePrint kind = OrderInfoExt::isDebt(order) ? TypePrint::debtBill : TypePrint::payment;
        const OrderDetailEnvironment::PrintOutcome printed =
            co_await env_.print(withPublishedEInvoice(order), kind);
        if (kind != TypePrint::payment || !printed.success) co_return;
        std::optional<Order> stored = env_.loadOrder(order.localId);
        Order next = (stored ? *stored : order).clone();
        next.numberOfBillsPrinted += 1;
        next.synFlag = 1;
        next.versionCode += 1;
        next.updateTime(false);
        if (env_.logPrintBill) env_.logPrintBill(next);
        const SaveOrderResult result = co_await env_.save(next, false);
        if (!result.isSuccess) {
            toastFailure(result, S::current().errorHasOccurred());
            co_return;
        }
        setOrder(result.order ? *result.order : next, emitter);
    });
}

QCoro::Task<void> OrderDetailBloc::checkout(const OpenCheckout& event) {
    co_await inLane(false, [this, &event]() -> QCoro::Task<void> {
        // The handler checks, not only the button: any caller of the event is held to it.
        if (env_.checkPermission && !env_.checkPermission(Permission::payInvoice)) co_return;
        if (!env_.openCheckout) co_return;
        const bool paid = co_await env_.openCheckout(state().order.clone(), event.online);
        if (paid && event.onPaid) event.onPaid();
    });
}
