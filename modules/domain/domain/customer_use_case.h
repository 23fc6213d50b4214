#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "common/models/paged_list.h"
#include "common/sync/sync_data_type.h"
#include "data/customer/customer_params.h"
#include "data/customer/customer_points.h"
#include "data/customer/prepaid_cards.h"
#include "data/entities/customer/customer.h"
#include "data/entities/customer/customer_group.h"
#include "data/entities/customer/treatment_card.h"
#include "domain/catalogue_write_support.h"
#include "domain/system/sync_owners.h"

class CustomerRepository;
class CustomerAgencyRepository;

namespace QCoro {
template <typename T>
class Task;
}

// The customer service as the screens use it: customers on the server (list, lookups, create,
// edit, delete, debt), the customer groups kept in the store and their server edits. A shop that
// a caller names (a "shop_id" in a map, the lookup's shop) must be one of the signed-in
// account's branches, or the call fails with a 403 Failure before anything is sent.
class CustomerUseCase : public CustomerGroupSync {
public:
    // How a group change is announced to the shop's other devices; never awaited.
    using Announce = std::function<void(SyncDataType)>;

    explicit CustomerUseCase(std::shared_ptr<CustomerRepository> repository,
                             Announce announce = {}, OwnBranchCheck ownBranch = {});

    // One page; the filter is sent with "simple_paginate" 1.
    QCoro::Task<PagedList<Customer>> getListCustomer(Json filter);
    // The customer with this code or phone number, or none.
    QCoro::Task<std::optional<Customer>> getCustomerInfo(QString search);
    // None for id 0; the stored customer when there is one; else the server's. Throws CustomError
    // "not_found_customer" only when the server has no such customer: a failed request (a 500, a
    // time-out, no network) passes as its own error, so a caller never drops an order's
    // customer because the server could not be asked.
    QCoro::Task<std::optional<Customer>> getCustomerById(
        std::int64_t customerId, std::optional<std::int64_t> shopId = std::nullopt);
    QCoro::Task<std::optional<Customer>> getCustomerInfoByTaxCode(QString taxCode);
    // The new customer from the server. Secret keys in the map are never sent.
    QCoro::Task<Customer> addCustomer(Json customer);
    // Sends the whole customer map of a record read from the server (or a copy of one). A record
    // built from other data (an order's bill info, a form alone) would reset on the server
    // whatever it lacks, so it is refused with CustomError "partial_customer".
    QCoro::Task<Customer> updateCustomer(Customer customer);
    QCoro::Task<bool> deleteCustomer(Json body);
    // True when the customer still owes; throws when the server's answer does not tell.
    QCoro::Task<bool> checkCustomerDebt(Json body);
    QCoro::Task<std::optional<CustomerDebtDto>> reportDebtOrder(Json filter);
    QCoro::Task<std::optional<OrderDebtDto>> reportDebtOrderDetail(GetCustomerDebtParam param);

    // An answer without a list gives an empty list.
    QCoro::Task<QList<CustomerGroup>> getListCustomerGroup(Json filter);
    // The server's groups in place of the stored ones, in one transaction. A failed request or an
    // answer without a list keeps the stored groups.
    QCoro::Task<void> syncCustomerGroup() override;
    void deleteAllCustomerGroups();
    void saveAllCustomerGroups(const QList<CustomerGroup>& groups);
    QList<CustomerGroup> getAllCustomerGroups();
    // Each successful change is announced once; a failed one is not.
    QCoro::Task<CustomerGroup> addCustomerGroup(Json group);
    QCoro::Task<CustomerGroup> updateCustomerGroup(Json group);
    QCoro::Task<bool> deleteCustomerGroup(Json body);

    // --- points, histories and treatment cards ---
    // Never fails on the answer's data: missing or unreadable data gives all zeros.
    QCoro::Task<EarnPointsDto> getCustomerPoint(std::int64_t customerId);
    // GETs whose general body plus the filter travel as the JSON body; a page whose data is no
    // map fails with CustomerAnswerError.
    QCoro::Task<PagedList<CustomerPointDto>> pointCustomerHistories(Json filter);
    QCoro::Task<PagedList<CustomerPointCardDto>> pointCustomerCardHistories(Json filter);
    QCoro::Task<PagedList<CustomerHistoryUsedDto>> customerInventoryHistories(Json filter);
    QCoro::Task<PagedList<TreatmentCard>> treatmentCards(Json filter);
    // Every treatment card of a customer, page by page, for the cart: at most kMaxCardPages
    // pages, so a server that never says "last page" cannot keep the cashier waiting.
    static constexpr int kMaxCardPages = 20;
    QCoro::Task<QList<TreatmentCard>> allTreatmentCards(std::int64_t customerId);
    QCoro::Task<void> updateTreatmentCard(Json changes);

    // --- prepaid cards ---
    // None when the data is no non-empty map. "card_id" carries the user name when it is given.
    QCoro::Task<std::optional<CustomerPrepaidCards>> getAllCustomerPrepaidCards(
        std::optional<QString> scanCardId, std::optional<QString> customerUserName);
    QCoro::Task<std::optional<PrepaidCardIssuanceDto>> getPrepaidCardIssuanceInfo(QString orderId);
    // An issuance that arrived by push or device event, checked with the server: the server's
    // answer for that order when it is completed with cards, none otherwise. Only what this
    // gives back may be printed: a pushed payload alone proves nothing.
    QCoro::Task<std::optional<PrepaidCardIssuanceDto>> confirmPushedIssuance(
        PrepaidCardIssuanceDto pushed);
    // An empty list when the data is no list.
    QCoro::Task<QList<PrepaidCard>> getCardInfo(Json filter);
    // The generated batch's id, or none.
    QCoro::Task<std::optional<std::int64_t>> generateCustomerCard(CardGenerationParam param);

private:
    void checkShop(const Json& body) const;
    void announceGroups() const;

    std::shared_ptr<CustomerRepository> repository_;
    Announce announce_;
    OwnBranchCheck ownBranch_;
};

// The partners and branches that stock documents name, and the partner customers the product
// editor offers as suppliers.
class CustomerAgencyUseCase {
public:
    explicit CustomerAgencyUseCase(std::shared_ptr<CustomerAgencyRepository> repository,
                                   OwnBranchCheck ownBranch = {});

    // The partners first, then the branches, in server order.
    QCoro::Task<QList<PartnerOrBranchDto>> getListPartnerOrBranch(GetListCustomerAgencyParam param);
    QCoro::Task<QList<Customer>> getListCustomer(GetListCustomerParam param);

private:
    std::shared_ptr<CustomerAgencyRepository> repository_;
    OwnBranchCheck ownBranch_;
};
