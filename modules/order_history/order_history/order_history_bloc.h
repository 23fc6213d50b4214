#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/models/paged_list.h"
#include "common/paging/load_more_helper.h"
#include "order_history/order_history_state.h"

#include "data/order/server_order_page.h"

namespace OrderHistoryEvents {

struct OrderHistoryPageInitiated {
    int initialTab = 0;
};
struct OnChangeTab {
    int index = 0;
};
struct OnChangeDateFilter {
    HistoryDateRange option;
};
struct OnChangeStatusFilter {
    StatusFilter value = StatusFilter::all;
};
struct OnChangeFilter {
    OrderHistoryFilterDto filter;
};
struct OnRefreshOrders {};
struct OnLoadMoreOrders {};
struct OnRefreshSearchOrders {
    QString keyword;
};
struct OnLoadMoreSearchOrders {
    QString keyword;
};
struct OnLoadOrderLocal {};
struct OnRemoveOrderLocal {
    QString localId;
};
struct OnSyncOrderLocal {};
struct OnSendDataToSever {};
struct OnUpdateOrderServerTab {
    QString localId;
};

}  // namespace OrderHistoryEvents

// The local ids whose forced upload has reported, for the progress dialog. Each report replaces
// the set, so a listener sees every step.
class OrderSyncProgress : public QObject {
    Q_OBJECT
public:
    const QSet<QString>& ids() const { return ids_; }
    void reset() {
        ids_ = {};
        emit changed();
    }
    void add(const QString& localId) {
        QSet<QString> next = ids_;
        next.insert(localId);
        ids_ = std::move(next);
        emit changed();
    }

signals:
    void changed();

private:
    QSet<QString> ids_;
};

// What the order history machine reads and calls; `standard()` wires the application's.
struct OrderHistoryEnvironment {
    std::function<QList<Asset>()> assets;
    std::function<QList<Area>()> areas;
    std::function<QList<Table>()> tables;
    std::function<QList<Staff>()> staffs;
    std::function<QCoro::Task<PagedList<Order>>(GetListOrderParam)> getListOrder;
    std::function<QList<Order>()> unsyncedOrders;
    std::function<std::optional<Order>(const QString&)> loadOrder;
    // Lifts the upload service's back-off and its stop after repeated errors.
    std::function<void()> resetUploadStops;
    // Schedules the upload of the order now; `onResult` tells each attempt's success.
    std::function<void(const QString& localId, std::function<void(bool success)> onResult)>
        scheduleUpload;
    std::function<void(std::shared_ptr<OrderSyncProgress> progress, int count)> showSyncDialog;
    // Asks the user before every record of the shop leaves the device.
    std::function<QCoro::Task<bool>()> confirmSendDatabase;
    // Sends a consistent copy of the database to support as a ticket; true once the copy was
    // uploaded and the ticket taken. Throws when there is nothing to send.
    std::function<QCoro::Task<bool>()> sendDatabase;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> toastSuccess;
    std::function<void(const QString&)> toastError;
    std::function<void(std::exception_ptr)> logError;

    static OrderHistoryEnvironment standard();
};

// Where a tapped order opens.
enum class OrderHistoryDestination { deliveryPage, detailPage, orderScreen, none };

// The order history page's state machine. A refresh started while another runs (a filter
// changed during a load) replaces it: the older answer is dropped, so the list always shows
// the current filter's orders.
class OrderHistoryBloc : public Bloc<OrderHistoryState> {
public:
    OrderHistoryBloc(OrderHistoryEnvironment environment, HistoryDateRange dateRange,
                     QObject* parent = nullptr);

    const std::shared_ptr<OrderSyncProgress>& syncedOrderIds() const { return progress_; }
    // The request of one page for the current filters and the search keyword.
    GetListOrderParam pageParam(int page, const QString& keyword) const;
    // A delivery or pick-up order of no outside app that is not finished opens the delivery
    // page; a closed order (finished, paid or on debt) the detail; an open one the order screen
    // when the user may view orders, else nothing.
    static OrderHistoryDestination destinationOf(const Order& order,
                                                 std::optional<std::int64_t> completedStatusId,
                                                 bool mayViewOrders);

private:
    using Pager = LoadMoreHelper<Order, QString>;
    QCoro::Task<Pager::Page> loadPage(int page, QVariantList args);
    QCoro::Task<void> refresh(Emitter<OrderHistoryState>& emitter);
    QCoro::Task<void> search(const OrderHistoryEvents::OnRefreshSearchOrders& event,
                             Emitter<OrderHistoryState>& emitter);
    void emitSearchPage(bool failed, Emitter<OrderHistoryState>& emitter);
    QCoro::Task<void> sendDatabase();
    void syncLocal();

    OrderHistoryEnvironment env_;
    std::unique_ptr<Pager> serverPager_;
    std::unique_ptr<Pager> searchPager_;
    std::shared_ptr<OrderSyncProgress> progress_ = std::make_shared<OrderSyncProgress>();
};
