#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "common/models/list_view_state.h"
#include "common/models/paged_list.h"
#include "common/paging/load_more_helper.h"
#include "data/entities/customer/customer.h"
#include "data/entities/shop/shop_branch.h"

class QWidget;

struct ListCustomerState {
    std::optional<ShopBranch> selectedBranch;
    ListViewState<Customer> listCustomer;
    std::optional<Customer> selectedCustomer;
    bool needReload = true;
};

struct ListCustomerEvent {
    struct Init {
        std::optional<ShopBranch> branch;
    };
    struct OnLoadCustomer {
        bool refresh = false;
        bool showLoading = false;
    };
    struct SearchCustomer {
        QString text;
    };
    struct AddCustomer {
        Customer customer;
    };
    // None: the selected customer.
    struct DeleteCustomer {
        std::optional<std::int64_t> customerId;
    };
    // Asks the server to delete the customer and, once it did, takes the row away.
    struct RemoveCustomer {
        Customer customer;
        std::function<void()> onDeleted;
    };
};

struct ListCustomerEnvironment {
    std::function<QCoro::Task<PagedList<Customer>>(Json filter)> getListCustomer;
    std::function<QCoro::Task<bool>(Json body)> checkCustomerDebt;
    std::function<QCoro::Task<bool>(Json body)> deleteCustomer;
    std::function<std::optional<std::int64_t>()> signedInShop;  // when no branch is chosen
    std::function<bool()> mayDelete;  // the right to delete; refuses with its own toast
    std::function<QCoro::Task<bool>(const Customer&)> confirmDelete;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showError;
    std::function<void(const QString&)> showSuccess;

    static ListCustomerEnvironment standard(QWidget* context);
};

// The customer list: one branch's customers page by page, searchable by name, with customers
// added, edited or deleted elsewhere put in or taken out without a request.
class ListCustomerBloc : public Bloc<ListCustomerState> {
    Q_OBJECT
public:
    using Event = ListCustomerEvent;
    static constexpr int kPageSize = 15;

    ListCustomerBloc(ListCustomerEnvironment env, QObject* parent = nullptr);
    ~ListCustomerBloc() override;

    Json requestFor(int page) const;

private:
    using Emit = Emitter<ListCustomerState>;
    using Helper = LoadMoreHelper<Customer, std::int64_t>;

    QCoro::Task<Helper::Page> loadPage(int page);
    void onInit(const Event::Init& event, Emit& emitter);
    QCoro::Task<void> onLoad(const Event::OnLoadCustomer& event, Emit& emitter);
    QCoro::Task<void> onSearch(const Event::SearchCustomer& event, Emit& emitter);
    void onAdd(const Event::AddCustomer& event, Emit& emitter);
    void onDelete(const Event::DeleteCustomer& event, Emit& emitter);
    QCoro::Task<void> onRemove(const Event::RemoveCustomer& event, Emit& emitter);
    // The pager's list, or an empty full list after a failure.
    ListCustomerState loaded(bool failed) const;

    ListCustomerEnvironment env_;
    std::unique_ptr<Helper> helper_;
    QString searchText_;
};
