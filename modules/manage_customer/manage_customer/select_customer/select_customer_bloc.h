#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "common/models/paged_list.h"
#include "common/paging/load_more_helper.h"
#include "manage_customer/select_customer/select_customer_args.h"

struct SelectCustomerState {
    bool isInit = true;
    std::optional<ShopBranch> shop;
    QList<Customer> customers;
    bool isLastPage = false;
    QString searchText;
    bool isLoading = false;
    QList<Customer> selectedCustomers;
    SelectCustomerType selectType = SelectCustomerType::all;
    bool skipInitialLoad = false;

    // Selection is keyed by customerId, so a customer found again after a new search shows ticked.
    bool isSelected(const Customer& customer) const;
    // The prompt instead of the list: waiting for a first search.
    bool waitsForSearch() const { return skipInitialLoad && searchText.trimmed().isEmpty(); }
};

struct SelectCustomerEvent {
    struct Initialize {
        std::optional<ShopBranch> shop;  // none keeps the state's
        std::optional<QString> searchText;
        SelectCustomerType selectType = SelectCustomerType::all;
        bool skipInitialLoad = false;
    };
    struct LoadMore {};
    // A code from the scanner or the camera. `close` ends the page with the customer found.
    struct OnSearch {
        QString code;
        std::function<void(const Customer&)> close;
    };
    struct OnSelectCustomer {
        Customer customer;
    };
    struct OnSelectAll {};
    struct OnDeselectAll {};
    struct OnConfirm {
        std::function<void(const QList<Customer>&)> close;
    };
};

// What the picker reaches outside itself; tests fill it by hand.
struct SelectCustomerEnvironment {
    std::function<QCoro::Task<PagedList<Customer>>(Json filter)> getListCustomer;
    std::function<QCoro::Task<std::optional<Customer>>(QString code)> getCustomerInfo;
    std::function<std::optional<std::int64_t>()> signedInShop;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    // Logged and shown as an error toast.
    std::function<void(const QString&)> showError;

    static SelectCustomerEnvironment standard();
};

// The customer picker: pages of the shop's customers filtered by a search text, a look-up by
// scanned code, and a selection in multiple mode. A new search cancels the running one; a
// load-more or a look-up while one of its kind runs is dropped.
class SelectCustomerBloc : public Bloc<SelectCustomerState> {
    Q_OBJECT
public:
    using Event = SelectCustomerEvent;
    static constexpr int kPageSize = 15;

    SelectCustomerBloc(bool isMultiSelect, SelectCustomerEnvironment env, QObject* parent = nullptr);
    ~SelectCustomerBloc() override;

    // The request of one page for the current state (the server's filter keys).
    Json requestFor(int page) const;

private:
    using Emit = Emitter<SelectCustomerState>;
    using Helper = LoadMoreHelper<Customer, std::int64_t>;

    QCoro::Task<Helper::Page> loadPage(int page);
    QCoro::Task<void> onInit(const Event::Initialize& event, Emit& emitter);
    QCoro::Task<void> onLoadMore(const Event::LoadMore& event, Emit& emitter);
    QCoro::Task<void> onSearch(const Event::OnSearch& event, Emit& emitter);
    void onSelectCustomer(const Event::OnSelectCustomer& event, Emit& emitter);
    void onSelectAll(const Event::OnSelectAll& event, Emit& emitter);
    void onDeselectAll(const Event::OnDeselectAll& event, Emit& emitter);
    void onConfirm(const Event::OnConfirm& event, Emit& emitter);
    QList<Customer> toggled(const Customer& customer) const;

    bool isMultiSelect_;
    SelectCustomerEnvironment env_;
    std::unique_ptr<Helper> helper_;
};
