#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "common/models/paged_list.h"
#include "data/customer/customer_params.h"
#include "data/entities/customer/customer.h"
#include "data/entities/customer/customer_group.h"
#include "network/models/customer_agency_list_response.h"
#include "network/models/customer_group_response.h"
#include "network/models/customer_history_used_response.h"
#include "network/models/customer_point_card_response.h"
#include "network/models/customer_point_response.h"
#include "network/models/customer_response.h"
#include "network/models/treatment_card_response.h"

class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The customer service's requests. Bodies are the general body followed by the caller's keys;
// each call gives the answer envelope's "data" and lets every failure pass.
class CustomerRemote {
public:
    virtual ~CustomerRemote() = default;
    // POST "/api/getListCustomer" and the other POST paths of the service, by name.
    virtual QCoro::Task<Json> post(QString path, Json body) = 0;
    // GET "/api/customers/info" on the second system family, query: shop and "search".
    virtual QCoro::Task<Json> getCustomerInfo(QString search) = 0;
    // GET "/api/v2/getCustomerInfoByTaxCode", query: shop, language and "tax_code".
    virtual QCoro::Task<Json> getCustomerInfoByTaxCode(QString taxCode) = 0;
    // A GET whose general body plus the caller's keys travel as its JSON body (the history and
    // treatment-card lists).
    virtual QCoro::Task<Json> getWithBody(QString path, Json body) = 0;
    // GET "/api/customers/{id}/point", the general query alone.
    virtual QCoro::Task<Json> getCustomerPoint(std::int64_t customerId) = 0;
    // GET "/api/v2/prepaid-cards/all", the general query plus the given keys.
    virtual QCoro::Task<Json> getAllCustomerPrepaidCards(Json query) = 0;
    // Waits as long as the client's paging guard asks between two pages of one list.
    virtual QCoro::Task<void> beforeNextPage() = 0;
};

class CustomerRemoteImpl : public CustomerRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit CustomerRemoteImpl(ClientSource client = {});
    QCoro::Task<Json> post(QString path, Json body) override;
    QCoro::Task<Json> getCustomerInfo(QString search) override;
    QCoro::Task<Json> getCustomerInfoByTaxCode(QString taxCode) override;
    QCoro::Task<Json> getWithBody(QString path, Json body) override;
    QCoro::Task<Json> getCustomerPoint(std::int64_t customerId) override;
    QCoro::Task<Json> getAllCustomerPrepaidCards(Json query) override;
    QCoro::Task<void> beforeNextPage() override;

private:
    RestApiClient& client();
    ClientSource client_;
};

// The store's customers (read only) and customer groups.
class CustomerLocal {
public:
    virtual ~CustomerLocal() = default;
    virtual std::optional<Customer> loadCustomerById(std::int64_t customerId) = 0;
    virtual void deleteAllCustomerGroups() = 0;
    virtual void saveAllCustomerGroups(std::vector<CustomerGroup> groups) = 0;
    // The list in place of every stored group, in one transaction: all or nothing.
    virtual void replaceAllCustomerGroups(std::vector<CustomerGroup> groups) = 0;
    virtual std::vector<CustomerGroup> loadAllCustomerGroups() = 0;
};

class CustomerLocalImpl : public CustomerLocal {
public:
    explicit CustomerLocalImpl(std::shared_ptr<AppDatabase> database);
    std::optional<Customer> loadCustomerById(std::int64_t customerId) override;
    void deleteAllCustomerGroups() override;
    void saveAllCustomerGroups(std::vector<CustomerGroup> groups) override;
    void replaceAllCustomerGroups(std::vector<CustomerGroup> groups) override;
    std::vector<CustomerGroup> loadAllCustomerGroups() override;

private:
    std::shared_ptr<AppDatabase> database_;
};

// The answer's data could not be read as the operation's result (the server may have acted).
class CustomerAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CustomerRepository {
public:
    virtual ~CustomerRepository() = default;
    // Throws CustomerAnswerError when the data is no map.
    virtual QCoro::Task<PagedList<CustomerResponse>> getListCustomer(Json filter) = 0;
    // The answer's data as sent.
    virtual QCoro::Task<Json> getCustomerInfo(QString search) = 0;
    virtual std::optional<Customer> loadCustomerById(std::int64_t customerId) = 0;
    // None when the server answered without a customer (the id is unknown there); a failed
    // request passes as its error.
    virtual QCoro::Task<std::optional<CustomerResponse>> getCustomerSupplierDetail(Json body) = 0;
    virtual QCoro::Task<Json> getCustomerInfoByTaxCode(QString taxCode) = 0;
    // Throw CustomerAnswerError when the data is no map.
    virtual QCoro::Task<CustomerResponse> addCustomer(Json body) = 0;
    virtual QCoro::Task<CustomerResponse> updateCustomer(Json body) = 0;
    // True when the answer carries data.
    virtual QCoro::Task<bool> deleteCustomer(Json body) = 0;
    // True when the customer has unpaid orders or prepaid-card debt. Throws CustomerAnswerError
    // when the answer does not say so and its counts cannot be read: "no debt" is never
    // guessed, since the caller deletes the customer on it.
    virtual QCoro::Task<bool> checkCustomerDebt(Json body) = 0;
    virtual QCoro::Task<std::optional<CustomerDebtDto>> reportDebtOrder(Json filter) = 0;
    virtual QCoro::Task<std::optional<OrderDebtDto>> reportDebtOrderDetail(Json body) = 0;
    // None when the data is no list.
    virtual QCoro::Task<std::optional<QList<CustomerGroupResponse>>> getListCustomerGroup(
        Json filter) = 0;
    virtual QCoro::Task<CustomerGroupResponse> addCustomerGroup(Json body) = 0;
    virtual QCoro::Task<CustomerGroupResponse> updateCustomerGroup(Json body) = 0;
    virtual QCoro::Task<bool> deleteCustomerGroup(Json body) = 0;
    virtual std::shared_ptr<CustomerLocal> local() = 0;

    // Points, histories and cards: the answer's data as sent, for the use case to read. The
    // four history lists throw CustomerAnswerError when the data is no map.
    virtual QCoro::Task<Json> getCustomerPoint(std::int64_t customerId) = 0;
    virtual QCoro::Task<PagedList<CustomerPointResponse>> pointCustomerHistories(Json filter) = 0;
    virtual QCoro::Task<PagedList<CustomerPointCardResponse>> pointCustomerCardHistories(
        Json filter) = 0;
    virtual QCoro::Task<PagedList<CustomerHistoryUsedResponse>> customerInventoryHistories(
        Json filter) = 0;
    virtual QCoro::Task<PagedList<TreatmentCardResponse>> treatmentCards(Json filter) = 0;
    virtual QCoro::Task<void> updateTreatmentCard(Json changes) = 0;
    virtual QCoro::Task<Json> getAllCustomerPrepaidCards(Json query) = 0;
    virtual QCoro::Task<Json> getCardInfo(Json body) = 0;
    virtual QCoro::Task<Json> generateCustomerCard(Json body) = 0;
    virtual QCoro::Task<void> beforeNextPage() = 0;
};

class CustomerRepositoryImpl : public CustomerRepository {
public:
    CustomerRepositoryImpl(std::shared_ptr<CustomerRemote> remote,
                           std::shared_ptr<CustomerLocal> local);
    QCoro::Task<PagedList<CustomerResponse>> getListCustomer(Json filter) override;
    QCoro::Task<Json> getCustomerInfo(QString search) override;
    std::optional<Customer> loadCustomerById(std::int64_t customerId) override;
    QCoro::Task<std::optional<CustomerResponse>> getCustomerSupplierDetail(Json body) override;
    QCoro::Task<Json> getCustomerInfoByTaxCode(QString taxCode) override;
    QCoro::Task<CustomerResponse> addCustomer(Json body) override;
    QCoro::Task<CustomerResponse> updateCustomer(Json body) override;
    QCoro::Task<bool> deleteCustomer(Json body) override;
    QCoro::Task<bool> checkCustomerDebt(Json body) override;
    QCoro::Task<std::optional<CustomerDebtDto>> reportDebtOrder(Json filter) override;
    QCoro::Task<std::optional<OrderDebtDto>> reportDebtOrderDetail(Json body) override;
    QCoro::Task<std::optional<QList<CustomerGroupResponse>>> getListCustomerGroup(
        Json filter) override;
    QCoro::Task<CustomerGroupResponse> addCustomerGroup(Json body) override;
    QCoro::Task<CustomerGroupResponse> updateCustomerGroup(Json body) override;
    QCoro::Task<bool> deleteCustomerGroup(Json body) override;
    std::shared_ptr<CustomerLocal> local() override { return local_; }
    QCoro::Task<Json> getCustomerPoint(std::int64_t customerId) override;
    QCoro::Task<PagedList<CustomerPointResponse>> pointCustomerHistories(Json filter) override;
    QCoro::Task<PagedList<CustomerPointCardResponse>> pointCustomerCardHistories(
        Json filter) override;
    QCoro::Task<PagedList<CustomerHistoryUsedResponse>> customerInventoryHistories(
        Json filter) override;
    QCoro::Task<PagedList<TreatmentCardResponse>> treatmentCards(Json filter) override;
    QCoro::Task<void> updateTreatmentCard(Json changes) override;
    QCoro::Task<Json> getAllCustomerPrepaidCards(Json query) override;
    QCoro::Task<Json> getCardInfo(Json body) override;
    QCoro::Task<Json> generateCustomerCard(Json body) override;
    QCoro::Task<void> beforeNextPage() override;

private:
    std::shared_ptr<CustomerRemote> remote_;
    std::shared_ptr<CustomerLocal> local_;
};

// The partner and branch lists behind "/api/getListCustomerAgency".
class CustomerAgencyRemote {
public:
    virtual ~CustomerAgencyRemote() = default;
    virtual QCoro::Task<Json> getListCustomerAgency(Json body) = 0;
};

class CustomerAgencyRemoteImpl : public CustomerAgencyRemote {
public:
    explicit CustomerAgencyRemoteImpl(CustomerRemoteImpl::ClientSource client = {});
    QCoro::Task<Json> getListCustomerAgency(Json body) override;

private:
    CustomerRemoteImpl remote_;
};

class CustomerAgencyRepository {
public:
    virtual ~CustomerAgencyRepository() = default;
    // Throws CustomerAnswerError when the data is no map.
    virtual QCoro::Task<CustomerAgencyListResponse> getListCustomerAgency(Json body) = 0;
    // An empty list when the data is no list.
    virtual QCoro::Task<QList<CustomerResponse>> getListCustomer(Json body) = 0;
};

class CustomerAgencyRepositoryImpl : public CustomerAgencyRepository {
public:
    explicit CustomerAgencyRepositoryImpl(std::shared_ptr<CustomerAgencyRemote> remote);
    QCoro::Task<CustomerAgencyListResponse> getListCustomerAgency(Json body) override;
    QCoro::Task<QList<CustomerResponse>> getListCustomer(Json body) override;

private:
    std::shared_ptr<CustomerAgencyRemote> remote_;
};
