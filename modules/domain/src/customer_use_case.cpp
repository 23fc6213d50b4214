#include "domain/customer_use_case.h"

#include "common/models/custom_error.h"
#include "common/utils/parse_utils.h"
#include "data/customer/customer_mapper.h"
#include "data/customer/customer_repository.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCustomerUseCase, "domain.customer")

namespace {

// Secrets a customer map may carry from an answer; they never go back to the server.
void customerUseCaseDropSecrets(Json& map) {
    if (!map.is_object()) return;
    for (const char* key : {"password", "email_password", "otp_code", "token"}) map.erase(key);
}

std::optional<std::int64_t> customerUseCaseShop(const Json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto it = body.find("shop_id");
    return it == body.end() ? std::nullopt : ParseUtils::getInt(*it);
}

PagedList<Customer> customerUseCaseMapPage(const PagedList<CustomerResponse>& page) {
    const CustomerMapper mapper;
    return page.map([&mapper](const CustomerResponse& r) { return mapper.mapToEntity(r); });
}

}  // namespace

CustomerUseCase::CustomerUseCase(std::shared_ptr<CustomerRepository> repository, Announce announce,
                                 OwnBranchCheck ownBranch)
    : repository_(std::move(repository)),
      announce_(std::move(announce)),
      ownBranch_(ownBranch ? std::move(ownBranch) : standardOwnBranchCheck()) {}

void CustomerUseCase::checkShop(const Json& body) const {
    ensureOwnBranch(ownBranch_, customerUseCaseShop(body));
}

void CustomerUseCase::announceGroups() const {
    if (!announce_) return;
    try {
        announce_(SyncDataType::customerGroup);
    } catch (const std::exception& error) {
        // The change stands on the server; the other devices catch up at their next sync.
        qCWarning(lcCustomerUseCase, "The group change was not announced: %s", error.what());
    }
}

QCoro::Task<PagedList<Customer>> CustomerUseCase::getListCustomer(Json filter) {
    checkShop(filter);
    filter["simple_paginate"] = 1;
    const PagedList<CustomerResponse> page = co_await repository_->getListCustomer(std::move(filter));
    co_return customerUseCaseMapPage(page);
}

QCoro::Task<std::optional<Customer>> CustomerUseCase::getCustomerInfo(QString search) {
    const Json data = co_await repository_->getCustomerInfo(std::move(search));
    std::optional<Customer> customer = ParseUtils::fromJsonNullable(data, Customer::fromJson);
    if (customer) customer->wholeRecord = true;
    co_return customer;
}

QCoro::Task<std::optional<Customer>> CustomerUseCase::getCustomerById(
    std::int64_t customerId, std::optional<std::int64_t> shopId) {
    if (customerId == 0) co_return std::nullopt;
    if (std::optional<Customer> stored = repository_->loadCustomerById(customerId)) co_return stored;
    ensureOwnBranch(ownBranch_, shopId);
    Json body = Json::object();
    body["id"] = customerId;
    if (shopId) body["shop_id"] = *shopId;
    const std::optional<CustomerResponse> answer =
        co_await repository_->getCustomerSupplierDetail(std::move(body));
    if (!answer) {
        throw CustomError(QStringLiteral("not_found_customer"),
                          QStringLiteral("The server has no customer %1").arg(customerId));
    }
    co_return CustomerMapper().mapToEntity(*answer);
}

QCoro::Task<std::optional<Customer>> CustomerUseCase::getCustomerInfoByTaxCode(QString taxCode) {
    const Json data = co_await repository_->getCustomerInfoByTaxCode(std::move(taxCode));
    const Json company = ParseUtils::getMap(data).value_or(Json::object());
    if (company.empty() || !company.contains("tax_code")) co_return std::nullopt;
    co_return Customer::fromTaxCode(company);
}

QCoro::Task<Customer> CustomerUseCase::addCustomer(Json customer) {
    checkShop(customer);
    customerUseCaseDropSecrets(customer);
    const CustomerResponse answer = co_await repository_->addCustomer(std::move(customer));
    co_return CustomerMapper().mapToEntity(answer);
}

QCoro::Task<Customer> CustomerUseCase::updateCustomer(Customer customer) {
    if (!customer.wholeRecord || !customer.customerId) {
        throw CustomError(QStringLiteral("partial_customer"),
                          QStringLiteral("Only a customer read from the server can be saved back"));
    }
    Json body = customer.toJson();
    checkShop(body);
    const CustomerResponse answer = co_await repository_->updateCustomer(std::move(body));
    co_return CustomerMapper().mapToEntity(answer);
}

QCoro::Task<bool> CustomerUseCase::deleteCustomer(Json body) {
    checkShop(body);
    co_return co_await repository_->deleteCustomer(std::move(body));
}

QCoro::Task<bool> CustomerUseCase::checkCustomerDebt(Json body) {
    checkShop(body);
    co_return co_await repository_->checkCustomerDebt(std::move(body));
}

QCoro::Task<std::optional<CustomerDebtDto>> CustomerUseCase::reportDebtOrder(Json filter) {
    checkShop(filter);
    co_return co_await repository_->reportDebtOrder(std::move(filter));
}

QCoro::Task<std::optional<OrderDebtDto>> CustomerUseCase::reportDebtOrderDetail(
    GetCustomerDebtParam param) {
    co_return co_await repository_->reportDebtOrderDetail(param.toJson());
}

QCoro::Task<QList<CustomerGroup>> CustomerUseCase::getListCustomerGroup(Json filter) {
    checkShop(filter);
    const std::optional<QList<CustomerGroupResponse>> list =
        co_await repository_->getListCustomerGroup(std::move(filter));
    QList<CustomerGroup> groups;
    const CustomerGroupMapper mapper;
    for (const CustomerGroupResponse& r : list.value_or(QList<CustomerGroupResponse>{})) {
        groups.push_back(mapper.mapToEntity(r));
    }
    co_return groups;
}

QCoro::Task<void> CustomerUseCase::syncCustomerGroup() {
    Json filter = Json::object();
    filter["customer_flg"] = 1;
    filter["sort"] = "1";
    const std::optional<QList<CustomerGroupResponse>> list =
        co_await repository_->getListCustomerGroup(std::move(filter));
    if (!list) {
        // An answer that is no list says nothing about the groups: the stored ones stay.
        qCWarning(lcCustomerUseCase, "The customer-group answer held no list; the stored groups stay");
        co_return;
    }
    std::vector<CustomerGroup> groups;
    const CustomerGroupMapper mapper;
    for (const CustomerGroupResponse& r : *list) groups.push_back(mapper.mapToEntity(r));
    repository_->local()->replaceAllCustomerGroups(std::move(groups));
}

void CustomerUseCase::deleteAllCustomerGroups() {
    repository_->local()->deleteAllCustomerGroups();
}

void CustomerUseCase::saveAllCustomerGroups(const QList<CustomerGroup>& groups) {
    repository_->local()->saveAllCustomerGroups(std::vector<CustomerGroup>(groups.begin(), groups.end()));
}

QList<CustomerGroup> CustomerUseCase::getAllCustomerGroups() {
    const std::vector<CustomerGroup> stored = repository_->local()->loadAllCustomerGroups();
    return QList<CustomerGroup>(stored.begin(), stored.end());
}

QCoro::Task<CustomerGroup> CustomerUseCase::addCustomerGroup(Json group) {
    checkShop(group);
    const CustomerGroupResponse answer = co_await repository_->addCustomerGroup(std::move(group));
    announceGroups();
    co_return CustomerGroupMapper().mapToEntity(answer);
}

QCoro::Task<CustomerGroup> CustomerUseCase::updateCustomerGroup(Json group) {
    checkShop(group);
    const CustomerGroupResponse answer = co_await repository_->updateCustomerGroup(std::move(group));
    announceGroups();
    co_return CustomerGroupMapper().mapToEntity(answer);
}

QCoro::Task<bool> CustomerUseCase::deleteCustomerGroup(Json body) {
    checkShop(body);
    const bool deleted = co_await repository_->deleteCustomerGroup(std::move(body));
    announceGroups();
    co_return deleted;
}

CustomerAgencyUseCase::CustomerAgencyUseCase(std::shared_ptr<CustomerAgencyRepository> repository,
                                             OwnBranchCheck ownBranch)
    : repository_(std::move(repository)),
      ownBranch_(ownBranch ? std::move(ownBranch) : standardOwnBranchCheck()) {}

QCoro::Task<QList<PartnerOrBranchDto>> CustomerAgencyUseCase::getListPartnerOrBranch(
    GetListCustomerAgencyParam param) {
    ensureOwnBranch(ownBranch_, param.shopId);
    const CustomerAgencyListResponse answer =
        co_await repository_->getListCustomerAgency(param.toMap());
    QList<PartnerOrBranchDto> choices;
    for (const auto* list : {&answer.agencyList, &answer.branchList}) {
        if (!*list) continue;
        for (const CustomerAgencyResponse& entry : **list) {
            choices.push_back(PartnerOrBranchDto::fromResponse(entry));
        }
    }
    co_return choices;
}

QCoro::Task<QList<Customer>> CustomerAgencyUseCase::getListCustomer(GetListCustomerParam param) {
    ensureOwnBranch(ownBranch_, param.shopId);
    const QList<CustomerResponse> answer = co_await repository_->getListCustomer(param.toMap());
    QList<Customer> customers;
    const CustomerMapper mapper;
    for (const CustomerResponse& r : answer) customers.push_back(mapper.mapToEntity(r));
    co_return customers;
}

namespace {

// Outside the coroutines: GCC cannot keep the logging macros' locals in a coroutine frame.
void customerUseCaseWarnCardsCut(std::int64_t customerId) {
    qCWarning(lcCustomerUseCase, "Treatment cards of customer %lld cut at %d pages",
              static_cast<long long>(customerId), CustomerUseCase::kMaxCardPages);
}

void customerUseCaseWarnUnconfirmed() {
    qCWarning(lcCustomerUseCase, "A pushed card issuance was not confirmed by the server");
}

}  // namespace

QCoro::Task<EarnPointsDto> CustomerUseCase::getCustomerPoint(std::int64_t customerId) {
    const Json data = co_await repository_->getCustomerPoint(customerId);
    co_return EarnPointsDto::fromJson(data);
}

QCoro::Task<PagedList<CustomerPointDto>> CustomerUseCase::pointCustomerHistories(Json filter) {
    checkShop(filter);
    const auto page = co_await repository_->pointCustomerHistories(std::move(filter));
    co_return page.map(CustomerPointDto::fromResponse);
}

QCoro::Task<PagedList<CustomerPointCardDto>> CustomerUseCase::pointCustomerCardHistories(
    Json filter) {
    checkShop(filter);
    const auto page = co_await repository_->pointCustomerCardHistories(std::move(filter));
    co_return page.map(CustomerPointCardDto::fromResponse);
}

QCoro::Task<PagedList<CustomerHistoryUsedDto>> CustomerUseCase::customerInventoryHistories(
    Json filter) {
    checkShop(filter);
    const auto page = co_await repository_->customerInventoryHistories(std::move(filter));
    co_return page.map(CustomerHistoryUsedDto::fromResponse);
}

QCoro::Task<PagedList<TreatmentCard>> CustomerUseCase::treatmentCards(Json filter) {
    checkShop(filter);
    const auto page = co_await repository_->treatmentCards(std::move(filter));
    const TreatmentCardMapper mapper;
    co_return page.map([&mapper](const TreatmentCardResponse& r) { return mapper.mapToEntity(r); });
}

QCoro::Task<QList<TreatmentCard>> CustomerUseCase::allTreatmentCards(std::int64_t customerId) {
    QList<TreatmentCard> cards;
    for (int page = 1; page <= kMaxCardPages; ++page) {
        if (page > 1) co_await repository_->beforeNextPage();
        // Built before the co_await: GCC cannot keep a braced list's literals in the frame.
        Json filter = Json::object();
        filter["customer_id"] = customerId;
        filter["page"] = page;
        filter["limit"] = 50;
        const PagedList<TreatmentCard> answer = co_await treatmentCards(std::move(filter));
        cards.append(answer.items);
        if (answer.isLastPage() || answer.items.isEmpty()) co_return cards;
    }
    customerUseCaseWarnCardsCut(customerId);
    co_return cards;
}

QCoro::Task<void> CustomerUseCase::updateTreatmentCard(Json changes) {
    checkShop(changes);
    co_await repository_->updateTreatmentCard(std::move(changes));
}

QCoro::Task<std::optional<CustomerPrepaidCards>> CustomerUseCase::getAllCustomerPrepaidCards(
    std::optional<QString> scanCardId, std::optional<QString> customerUserName) {
    Json query = Json::object();
    if (scanCardId) query["scan_card_id"] = scanCardId->toStdString();
    if (customerUserName && !customerUserName->isEmpty()) {
        query["card_id"] = customerUserName->toStdString();
    }
    const Json data = co_await repository_->getAllCustomerPrepaidCards(std::move(query));
    const std::optional<Json> map = ParseUtils::getMap(data);
    if (!map || !map->is_object() || map->empty()) co_return std::nullopt;
    co_return CustomerPrepaidCards::fromJson(*map);
}

QCoro::Task<std::optional<PrepaidCardIssuanceDto>> CustomerUseCase::getPrepaidCardIssuanceInfo(
    QString orderId) {
    Json query = Json::object();
    query["order_id"] = orderId.toStdString();
    query["check_prepaid_card_issuance"] = 1;
    const Json data = co_await repository_->getCardInfo(std::move(query));
    if (const std::optional<Json> map = ParseUtils::getMap(data); map && map->is_object()) {
        co_return PrepaidCardIssuanceDto::fromJson(*map);
    }
    const std::optional<Json> decoded = ParseUtils::decodeIfText(data);
    if (!decoded || !decoded->is_array()) co_return std::nullopt;
    PrepaidCardIssuanceDto issuance;
    issuance.orderId = orderId;
    issuance.newCards = ParseUtils::getList(*decoded, PrepaidCard::fromJson).value_or(QList<PrepaidCard>{});
    issuance.status = issuance.newCards.isEmpty() ? PrepaidCardIssuanceStatus::unknown
                                                  : PrepaidCardIssuanceStatus::completed;
    co_return issuance;
}

QCoro::Task<std::optional<PrepaidCardIssuanceDto>> CustomerUseCase::confirmPushedIssuance(
    PrepaidCardIssuanceDto pushed) {
    if (!pushed.isCompletedWithCards()) co_return std::nullopt;
    std::optional<PrepaidCardIssuanceDto> server = co_await getPrepaidCardIssuanceInfo(pushed.orderId);
    if (!server || !server->isCompletedWithCards() || server->orderId != pushed.orderId) {
        customerUseCaseWarnUnconfirmed();
        co_return std::nullopt;
    }
    co_return server;
}

QCoro::Task<QList<PrepaidCard>> CustomerUseCase::getCardInfo(Json filter) {
    checkShop(filter);
    const Json data = co_await repository_->getCardInfo(std::move(filter));
    const std::optional<Json> decoded = ParseUtils::decodeIfText(data);
    if (!decoded || !decoded->is_array()) co_return QList<PrepaidCard>{};
    co_return ParseUtils::getList(*decoded, PrepaidCard::fromJson).value_or(QList<PrepaidCard>{});
}

QCoro::Task<std::optional<std::int64_t>> CustomerUseCase::generateCustomerCard(
    CardGenerationParam param) {
    const Json data = co_await repository_->generateCustomerCard(param.toMap());
    const std::optional<Json> map = ParseUtils::getMap(data);
    if (!map || !map->is_object()) co_return std::nullopt;
    const auto id = map->find("id");
    co_return id == map->end() ? std::nullopt : ParseUtils::getInt(*id);
}
