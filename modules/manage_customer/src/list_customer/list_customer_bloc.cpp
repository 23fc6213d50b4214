#include "manage_customer/list_customer/list_customer_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/bloc/bloc_concurrency.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "domain/customer_use_case.h"
#include "resources/s.h"

ListCustomerEnvironment ListCustomerEnvironment::standard(QWidget* context) {
    ListCustomerEnvironment env;
    const auto customers = [] { return ServiceLocator::instance().get<CustomerUseCase>(); };
    env.getListCustomer = [customers](Json filter) { return customers()->getListCustomer(std::move(filter)); };
    env.checkCustomerDebt = [customers](Json body) { return customers()->checkCustomerDebt(std::move(body)); };
    env.deleteCustomer = [customers](Json body) { return customers()->deleteCustomer(std::move(body)); };
    env.signedInShop = [] { return CommonFunc::getShopId(); };
    env.mayDelete = [] { return PermissionExt::checkAndNoti(Permission::deleteCustomer); };
    QPointer<QWidget> where(context);
    env.confirmDelete = [where](const Customer& customer) -> QCoro::Task<bool> {
        ViewUtils::ConfirmDialogArgs args;
        args.title = S::current().deleteCustomer();
        args.message = customer.name.value_or(QString());
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(where, args);
        co_return answer.value_or(false);
    };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.showError = [](const QString& message) { LogUtils::error(message); };
    env.showSuccess = [](const QString& message) { ViewUtils::showToastSuccess(message); };
    return env;
}

ListCustomerBloc::ListCustomerBloc(ListCustomerEnvironment env, QObject* parent)
    : Bloc<ListCustomerState>(ListCustomerState{}, parent), env_(std::move(env)) {
    on<Event::Init>(&ListCustomerBloc::onInit);
    on<Event::OnLoadCustomer>(&ListCustomerBloc::onLoad, BlocConcurrency::droppable());
    on<Event::SearchCustomer>(&ListCustomerBloc::onSearch, BlocConcurrency::restartable());
    on<Event::AddCustomer>(&ListCustomerBloc::onAdd);
    on<Event::DeleteCustomer>(&ListCustomerBloc::onDelete);
    // One deletion at a time: a second tap on the same row must not ask the server twice.
    on<Event::RemoveCustomer>(&ListCustomerBloc::onRemove, BlocConcurrency::droppable());
}

ListCustomerBloc::~ListCustomerBloc() = default;

Json ListCustomerBloc::requestFor(int page) const {
    const std::optional<ShopBranch>& branch = state().selectedBranch;
    Json map = Json::object();
    map["page"] = page;
    map["customer_name"] = searchText_.toStdString();
    const std::optional<std::int64_t> shop =
        branch ? std::optional<std::int64_t>(branch->shopId) : (env_.signedInShop ? env_.signedInShop() : std::nullopt);
    map["shop_id"] = shop ? Json(*shop) : Json();
    map["group_id"] = nullptr;
    map["sort"] = "1";
    map["is_pagination"] = "1";
    map["limit"] = std::to_string(kPageSize);
    return map;
}

QCoro::Task<ListCustomerBloc::Helper::Page> ListCustomerBloc::loadPage(int page) {
    const PagedList<Customer> answer = co_await env_.getListCustomer(requestFor(page));
    co_return Helper::Page{answer.items, answer.isLastPage()};
}

ListCustomerState ListCustomerBloc::loaded(bool failed) const {
    ListCustomerState next = state();
    next.needReload = false;
    if (failed) {
        next.listCustomer = ListViewState<Customer>{};
        next.listCustomer.isLoading = false;
        next.listCustomer.isFull = true;
    } else {
        next.listCustomer = helper_->getCurrentState();
        next.listCustomer.isLoading = false;
    }
    return next;
}

void ListCustomerBloc::onInit(const Event::Init& event, Emit& emitter) {
    helper_ = std::make_unique<Helper>([this](int page, QVariantList) { return loadPage(page); },
                                       [](const Customer& c) { return c.customerId.value_or(0); });
    ListCustomerState next = state();
    next.selectedBranch = event.branch;
    next.listCustomer = ListViewState<Customer>{};
    next.needReload = true;
    emitter(next);
}

QCoro::Task<void> ListCustomerBloc::onLoad(const Event::OnLoadCustomer& event, Emit& emitter) {
    if (!helper_) co_return;
    if (event.refresh && event.showLoading) {
        ListCustomerState loading = state();
        loading.listCustomer.isLoading = true;
        loading.needReload = false;
        emitter(loading);
    }
    QPointer<ListCustomerBloc> self(this);
    try {
        if (event.refresh) {
            co_await helper_->refreshData();
        } else {
            if (state().listCustomer.isFull) co_return;
            co_await helper_->loadMoreData();
        }
    } catch (const std::exception& error) {
        if (!self) co_return;
        if (env_.showError) env_.showError(QString::fromUtf8(error.what()));
        emitter(loaded(true));
        co_return;
    }
    if (self) emitter(loaded(false));
}

QCoro::Task<void> ListCustomerBloc::onSearch(const Event::SearchCustomer& event, Emit& emitter) {
    if (!helper_) co_return;
    ListCustomerState loading = state();
    loading.listCustomer.isLoading = true;
    emitter(loading);
    searchText_ = event.text;
    QPointer<ListCustomerBloc> self(this);
    try {
        co_await helper_->refreshData();
    } catch (const std::exception& error) {
        if (!self || emitter.isDone()) co_return;
        if (env_.showError) env_.showError(QString::fromUtf8(error.what()));
        emitter(loaded(true));
        co_return;
    }
    if (self) emitter(loaded(false));
}

void ListCustomerBloc::onAdd(const Event::AddCustomer& event, Emit& emitter) {
    ListCustomerState next = state();
    const std::int64_t id = event.customer.customerId.value_or(0);
    next.listCustomer.data.removeIf([id](const Customer& c) { return c.customerId.value_or(0) == id; });
    next.listCustomer.data.prepend(event.customer);
    if (next.selectedCustomer && next.selectedCustomer->customerId == event.customer.customerId) {
        next.selectedCustomer = event.customer;
    }
    next.needReload = false;
    emitter(next);
}

void ListCustomerBloc::onDelete(const Event::DeleteCustomer& event, Emit& emitter) {
    ListCustomerState next = state();
    const std::optional<std::int64_t> selected =
        next.selectedCustomer ? next.selectedCustomer->customerId : std::nullopt;
    next.listCustomer.data.removeIf([&](const Customer& c) {
        return (event.customerId && c.customerId == event.customerId) || (selected && c.customerId == selected);
    });
    next.needReload = false;
    emitter(next);
}

QCoro::Task<void> ListCustomerBloc::onRemove(const Event::RemoveCustomer& event, Emit& emitter) {
    // A row that is gone was deleted already (a second tap queued behind the first).
    const QList<Customer>& rows = state().listCustomer.data;
    if (std::none_of(rows.begin(), rows.end(),
                     [&](const Customer& c) { return c.customerId == event.customer.customerId; })) {
        co_return;
    }
    if (env_.mayDelete && !env_.mayDelete()) co_return;
    QPointer<ListCustomerBloc> self(this);
    // Deleting is final: always asked first.
    if (env_.confirmDelete && !(co_await env_.confirmDelete(event.customer))) co_return;
    if (!self) co_return;
    const QString id = QString::number(event.customer.customerId.value_or(0));
    Json body = Json::object();
    body["customer_ids"] = id.toStdString();
    if (state().selectedBranch) body["shop_id"] = state().selectedBranch->shopId;
    if (env_.showLoading) env_.showLoading();
    try {
        const bool owes = co_await env_.checkCustomerDebt(body);
        if (!self) co_return;
        if (owes) {
            if (env_.showError) env_.showError(S::current().existDebtNotPayment());
        } else {
            Json remove = Json::object();
            remove["id"] = id.toStdString();
            if (state().selectedBranch) remove["shop_id"] = state().selectedBranch->shopId;
            const bool deleted = co_await env_.deleteCustomer(std::move(remove));
            if (!self) co_return;
            if (!deleted) {
                // The server kept the customer: the row stays and the user is told so.
                if (env_.showError) env_.showError(S::current().errorDefault());
            } else {
                if (env_.showSuccess) env_.showSuccess(S::current().deleteCustomerSuccess());
                onDelete(Event::DeleteCustomer{event.customer.customerId}, emitter);
                if (event.onDeleted) event.onDeleted();
            }
        }
    } catch (const std::exception& error) {
        if (self && env_.showError) env_.showError(QString::fromUtf8(error.what()));
    }
    if (self && env_.closeLoading) env_.closeLoading();
}
