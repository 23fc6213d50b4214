#include "manage_customer/select_customer/select_customer_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/bloc/bloc_concurrency.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "domain/customer_use_case.h"
#include "resources/s.h"

bool SelectCustomerState::isSelected(const Customer& customer) const {
    const std::int64_t id = customer.customerId.value_or(0);
    return std::any_of(selectedCustomers.begin(), selectedCustomers.end(),
                       [id](const Customer& c) { return c.customerId.value_or(0) == id; });
}

SelectCustomerEnvironment SelectCustomerEnvironment::standard() {
    SelectCustomerEnvironment env;
    env.getListCustomer = [](Json filter) {
        return ServiceLocator::instance().get<CustomerUseCase>()->getListCustomer(std::move(filter));
    };
    env.getCustomerInfo = [](QString code) {
        return ServiceLocator::instance().get<CustomerUseCase>()->getCustomerInfo(std::move(code));
    };
    env.signedInShop = [] { return CommonFunc::getShopId(); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.showError = [](const QString& message) { LogUtils::error(message); };
    return env;
}

SelectCustomerBloc::SelectCustomerBloc(bool isMultiSelect, SelectCustomerEnvironment env,
                                       QObject* parent)
    : Bloc<SelectCustomerState>(SelectCustomerState{}, parent),
      isMultiSelect_(isMultiSelect),
      env_(std::move(env)) {
    on<Event::Initialize>(&SelectCustomerBloc::onInit, BlocConcurrency::restartable());
    on<Event::LoadMore>(&SelectCustomerBloc::onLoadMore, BlocConcurrency::droppable());
    on<Event::OnSearch>(&SelectCustomerBloc::onSearch, BlocConcurrency::droppable());
    on<Event::OnSelectCustomer>(&SelectCustomerBloc::onSelectCustomer);
    on<Event::OnSelectAll>(&SelectCustomerBloc::onSelectAll);
    on<Event::OnDeselectAll>(&SelectCustomerBloc::onDeselectAll);
    on<Event::OnConfirm>(&SelectCustomerBloc::onConfirm);
}

SelectCustomerBloc::~SelectCustomerBloc() = default;

Json SelectCustomerBloc::requestFor(int page) const {
    const SelectCustomerState& s = state();
    const std::optional<std::int64_t> shop =
        s.shop ? std::optional<std::int64_t>(s.shop->shopId) : (env_.signedInShop ? env_.signedInShop() : std::nullopt);
    Json map = Json::object();
    map["page"] = page;
    map["customer_name"] = s.searchText.toStdString();
    map["shop_id"] = shop ? Json(*shop) : Json();
    map["is_pagination"] = "1";
    map["limit"] = std::to_string(kPageSize);
    map["status"] = 1;
    switch (s.selectType) {
        case SelectCustomerType::all:
            map["has_prepaid_cards"] = nullptr;
            map["has_prepaid_card_type"] = nullptr;
            break;
        case SelectCustomerType::hasPrepaidCard:
        case SelectCustomerType::noPrepaidCard:
            map["has_prepaid_cards"] = s.selectType == SelectCustomerType::hasPrepaidCard ? 1 : 0;
            map["has_prepaid_card_type"] = 1;
            break;
    }
    return map;
}

QCoro::Task<SelectCustomerBloc::Helper::Page> SelectCustomerBloc::loadPage(int page) {
    const PagedList<Customer> answer = co_await env_.getListCustomer(requestFor(page));
    co_return Helper::Page{answer.items, answer.isLastPage()};
}

QCoro::Task<void> SelectCustomerBloc::onInit(const Event::Initialize& event, Emit& emitter) {
    SelectCustomerState loading = state();
    if (event.shop) loading.shop = event.shop;
    if (event.searchText) loading.searchText = *event.searchText;
    loading.isLoading = true;
    loading.selectType = event.selectType;
    loading.skipInitialLoad = event.skipInitialLoad;
    emitter(loading);
    if (event.skipInitialLoad && event.searchText.value_or(QString()).isEmpty()) {
        SelectCustomerState waiting = state();
        waiting.customers = {};
        waiting.isLastPage = true;
        waiting.isLoading = false;
        waiting.isInit = false;
        emitter(waiting);
        co_return;
    }
    if (!helper_) {
        helper_ = std::make_unique<Helper>([this](int page, QVariantList) { return loadPage(page); },
                                           [](const Customer& c) { return c.customerId.value_or(0); });
    }
    helper_->reset();
    QPointer<SelectCustomerBloc> self(this);
    try {
        co_await helper_->refreshData();
    } catch (const std::exception& error) {
        if (!self || emitter.isDone()) co_return;
        if (env_.showError) env_.showError(QString::fromUtf8(error.what()));
        SelectCustomerState failed = state();
        failed.isLoading = false;
        failed.isInit = false;
        emitter(failed);
        co_return;
    }
    if (!self || emitter.isDone()) co_return;
    SelectCustomerState loaded = state();
    loaded.customers = helper_->items();
    loaded.isLastPage = helper_->isFull();
    loaded.isLoading = false;
    loaded.isInit = false;
    emitter(loaded);
}

QCoro::Task<void> SelectCustomerBloc::onLoadMore(const Event::LoadMore&, Emit& emitter) {
    if (!helper_ || state().isLastPage || state().isLoading) co_return;
    QPointer<SelectCustomerBloc> self(this);
    try {
        co_await helper_->loadMoreData();
    } catch (const std::exception& error) {
        if (self && env_.showError) env_.showError(QString::fromUtf8(error.what()));
        co_return;
    }
    if (!self) co_return;
    SelectCustomerState next = state();
    next.customers = helper_->items();
    next.isLastPage = helper_->isFull();
    emitter(next);
}

QCoro::Task<void> SelectCustomerBloc::onSearch(const Event::OnSearch& event, Emit& emitter) {
    if (event.code.isEmpty()) co_return;
    QString code = event.code;
    code.remove(QLatin1Char(' '));
    if (env_.showLoading) env_.showLoading();
    QPointer<SelectCustomerBloc> self(this);
    try {
        const std::optional<Customer> found = co_await env_.getCustomerInfo(code);
        if (!self) co_return;
        if (found && !emitter.isDone() && !isClosed()) {
            if (isMultiSelect_) {
                SelectCustomerState next = state();
                next.selectedCustomers = toggled(*found);
                emitter(next);
            } else if (event.close) {
                event.close(*found);
            }
        } else if (env_.showError) {
            env_.showError(S::current().notFoundCustomer());
        }
    } catch (const std::exception& error) {
        if (self && env_.showError) env_.showError(QString::fromUtf8(error.what()));
    }
    if (self && env_.closeLoading) env_.closeLoading();
}

QList<Customer> SelectCustomerBloc::toggled(const Customer& customer) const {
    QList<Customer> selection = state().selectedCustomers;
    const std::int64_t id = customer.customerId.value_or(0);
    const auto kept = std::find_if(selection.begin(), selection.end(),
                                   [id](const Customer& c) { return c.customerId.value_or(0) == id; });
    if (kept != selection.end()) {
        selection.erase(kept);
    } else {
        selection.push_back(customer);
    }
    return selection;
}

void SelectCustomerBloc::onSelectCustomer(const Event::OnSelectCustomer& event, Emit& emitter) {
    SelectCustomerState next = state();
    next.selectedCustomers = toggled(event.customer);
    emitter(next);
}

void SelectCustomerBloc::onSelectAll(const Event::OnSelectAll&, Emit& emitter) {
    SelectCustomerState next = state();
    next.selectedCustomers = next.customers;
    emitter(next);
}

void SelectCustomerBloc::onDeselectAll(const Event::OnDeselectAll&, Emit& emitter) {
    SelectCustomerState next = state();
    next.selectedCustomers = {};
    emitter(next);
}

void SelectCustomerBloc::onConfirm(const Event::OnConfirm& event, Emit&) {
    if (event.close) event.close(state().selectedCustomers);
}
