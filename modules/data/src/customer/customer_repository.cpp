#include "data/customer/customer_repository.h"

#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "network/api_response.h"
#include "network/endpoints_constants.h"
#include "network/interceptors/paging_overload_interceptor.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

using store::P;

namespace {

// The data as a map, also when the server sent it as JSON text.
std::optional<Json> customerRepositoryMap(const Json& data) {
    std::optional<Json> map = ParseUtils::getMap(data);
    if (map && !map->is_object()) return std::nullopt;
    return map;
}

Json customerRepositoryRequireMap(const Json& data, const char* what) {
    std::optional<Json> map = customerRepositoryMap(data);
    if (!map) throw CustomerAnswerError(std::string("The answer holds no ") + what);
    return std::move(*map);
}

std::optional<std::int64_t> customerRepositoryCount(const Json& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? std::nullopt : ParseUtils::getInt(*it);
}

}  // namespace

CustomerRemoteImpl::CustomerRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& CustomerRemoteImpl::client() {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<Json> CustomerRemoteImpl::post(QString path, Json body) {
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    const ApiResponse answer = co_await client().invoke(path, RequestType::post, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> CustomerRemoteImpl::getCustomerInfo(QString search) {
    InvokeArgs args;
    args.apiType = ApiType::systemV2;
    args.queryParameters =
        RequestPayloadExtensions::withGeneralParams(Json{{"search", search.toStdString()}});
    const ApiResponse answer = co_await client().invoke(QStringLiteral("/api/customers/info"),
                                                        RequestType::get, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> CustomerRemoteImpl::getCustomerInfoByTaxCode(QString taxCode) {
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.queryParameters =
        RequestPayloadExtensions::withGeneralBody(Json{{"tax_code", taxCode.toStdString()}});
    const ApiResponse answer = co_await client().invoke(
        QStringLiteral("/api/v2/getCustomerInfoByTaxCode"), RequestType::get, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> CustomerRemoteImpl::getWithBody(QString path, Json body) {
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    const ApiResponse answer = co_await client().invoke(path, RequestType::get, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> CustomerRemoteImpl::getCustomerPoint(std::int64_t customerId) {
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.queryParameters = RequestPayloadExtensions::withGeneralParams(Json::object());
    const ApiResponse answer = co_await client().invoke(
        EndpointsConstants::getCustomerPoint(customerId), RequestType::get, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> CustomerRemoteImpl::getAllCustomerPrepaidCards(Json query) {
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.queryParameters = RequestPayloadExtensions::withGeneralParams(query);
    const ApiResponse answer = co_await client().invoke(QStringLiteral("/api/v2/prepaid-cards/all"),
                                                        RequestType::get, std::move(args));
    co_return answer.data;
}

QCoro::Task<void> CustomerRemoteImpl::beforeNextPage() {
    co_await client().environment().sleep(PagingOverloadInterceptor::kDefaultInterval);
}

CustomerLocalImpl::CustomerLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

std::optional<Customer> CustomerLocalImpl::loadCustomerById(std::int64_t customerId) {
    return database_->box<Customer>().query(P<&Customer::customerId>.equals(customerId)).findFirst();
}

void CustomerLocalImpl::deleteAllCustomerGroups() {
    database_->box<CustomerGroup>().removeAll();
}

void CustomerLocalImpl::saveAllCustomerGroups(std::vector<CustomerGroup> groups) {
    database_->box<CustomerGroup>().putMany(groups);
}

void CustomerLocalImpl::replaceAllCustomerGroups(std::vector<CustomerGroup> groups) {
    store::replaceAll(database_->box<CustomerGroup>(), groups);
}

std::vector<CustomerGroup> CustomerLocalImpl::loadAllCustomerGroups() {
    return database_->box<CustomerGroup>().getAll();
}

CustomerRepositoryImpl::CustomerRepositoryImpl(std::shared_ptr<CustomerRemote> remote,
                                               std::shared_ptr<CustomerLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<PagedList<CustomerResponse>> CustomerRepositoryImpl::getListCustomer(Json filter) {
    const Json data = co_await remote_->post(QStringLiteral("/api/getListCustomer"), std::move(filter));
    const Json map = customerRepositoryRequireMap(data, "customer page");
    co_return PagedList<CustomerResponse>::fromJson(map, CustomerResponse::fromJson,
                                                    std::string("customers"));
}

QCoro::Task<Json> CustomerRepositoryImpl::getCustomerInfo(QString search) {
    co_return co_await remote_->getCustomerInfo(std::move(search));
}

std::optional<Customer> CustomerRepositoryImpl::loadCustomerById(std::int64_t customerId) {
    return local_->loadCustomerById(customerId);
}

QCoro::Task<std::optional<CustomerResponse>> CustomerRepositoryImpl::getCustomerSupplierDetail(
    Json body) {
    const Json data =
        co_await remote_->post(QStringLiteral("/api/getCustomerSupplierDetail"), std::move(body));
    const std::optional<Json> map = customerRepositoryMap(data);
    if (!map || map->empty()) co_return std::nullopt;
    co_return CustomerResponse::fromJson(*map);
}

QCoro::Task<Json> CustomerRepositoryImpl::getCustomerInfoByTaxCode(QString taxCode) {
    co_return co_await remote_->getCustomerInfoByTaxCode(std::move(taxCode));
}

QCoro::Task<CustomerResponse> CustomerRepositoryImpl::addCustomer(Json body) {
    const Json data = co_await remote_->post(QStringLiteral("/api/newCustomer"), std::move(body));
    co_return CustomerResponse::fromJson(customerRepositoryRequireMap(data, "customer"));
}

QCoro::Task<CustomerResponse> CustomerRepositoryImpl::updateCustomer(Json body) {
    const Json data = co_await remote_->post(QStringLiteral("/api/editCustomer"), std::move(body));
    co_return CustomerResponse::fromJson(customerRepositoryRequireMap(data, "customer"));
}

QCoro::Task<bool> CustomerRepositoryImpl::deleteCustomer(Json body) {
    const Json data = co_await remote_->post(QStringLiteral("/api/deleteCustomer"), std::move(body));
    co_return !data.is_null();
}

QCoro::Task<bool> CustomerRepositoryImpl::checkCustomerDebt(Json body) {
    const Json data = co_await remote_->post(QStringLiteral("/api/checkDebtOrders"), std::move(body));
    const Json map = customerRepositoryMap(data).value_or(Json::object());
    const std::optional<std::int64_t> prepaid =
        customerRepositoryCount(map, "count_debt_orders_prepaid_card");
    const std::optional<std::int64_t> orders = customerRepositoryCount(map, "count_debt_orders");
    if (prepaid.value_or(0) >= 1 || orders.value_or(0) > 0) co_return true;
    if (!prepaid || !orders) {
        throw CustomerAnswerError("The debt answer holds no readable counts");
    }
    co_return false;
}

QCoro::Task<std::optional<CustomerDebtDto>> CustomerRepositoryImpl::reportDebtOrder(Json filter) {
    const Json data = co_await remote_->post(QStringLiteral("/api/v2/reportDebtOrder"), std::move(filter));
    co_return ParseUtils::fromJsonNullable(data, CustomerDebtDto::fromJson);
}

QCoro::Task<std::optional<OrderDebtDto>> CustomerRepositoryImpl::reportDebtOrderDetail(Json body) {
    const Json data =
        co_await remote_->post(QStringLiteral("/api/v2/reportDebtOrder/detail"), std::move(body));
    co_return ParseUtils::fromJsonNullable(data, OrderDebtDto::fromJson);
}

QCoro::Task<std::optional<QList<CustomerGroupResponse>>>
CustomerRepositoryImpl::getListCustomerGroup(Json filter) {
    const Json data =
        co_await remote_->post(QStringLiteral("/api/getListCustomerGroup"), std::move(filter));
    co_return ParseUtils::getList(data, CustomerGroupResponse::fromJson);
}

QCoro::Task<CustomerGroupResponse> CustomerRepositoryImpl::addCustomerGroup(Json body) {
    const Json data = co_await remote_->post(QStringLiteral("/api/newCustomerGroup"), std::move(body));
    co_return CustomerGroupResponse::fromJson(customerRepositoryRequireMap(data, "customer group"));
}

QCoro::Task<CustomerGroupResponse> CustomerRepositoryImpl::updateCustomerGroup(Json body) {
    const Json data = co_await remote_->post(QStringLiteral("/api/editCustomerGroup"), std::move(body));
    co_return CustomerGroupResponse::fromJson(customerRepositoryRequireMap(data, "customer group"));
}

QCoro::Task<bool> CustomerRepositoryImpl::deleteCustomerGroup(Json body) {
    const Json data =
        co_await remote_->post(QStringLiteral("/api/deleteCustomerGroup"), std::move(body));
    co_return !data.is_null();
}

CustomerAgencyRemoteImpl::CustomerAgencyRemoteImpl(CustomerRemoteImpl::ClientSource client)
    : remote_(std::move(client)) {}

QCoro::Task<Json> CustomerAgencyRemoteImpl::getListCustomerAgency(Json body) {
    co_return co_await remote_.post(QStringLiteral("/api/getListCustomerAgency"), std::move(body));
}

CustomerAgencyRepositoryImpl::CustomerAgencyRepositoryImpl(std::shared_ptr<CustomerAgencyRemote> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<CustomerAgencyListResponse> CustomerAgencyRepositoryImpl::getListCustomerAgency(Json body) {
    const Json data = co_await remote_->getListCustomerAgency(std::move(body));
    co_return CustomerAgencyListResponse::fromJson(customerRepositoryRequireMap(data, "partner list"));
}

QCoro::Task<QList<CustomerResponse>> CustomerAgencyRepositoryImpl::getListCustomer(Json body) {
    const Json data = co_await remote_->getListCustomerAgency(std::move(body));
    co_return ParseUtils::getList(data, CustomerResponse::fromJson).value_or(QList<CustomerResponse>{});
}

QCoro::Task<Json> CustomerRepositoryImpl::getCustomerPoint(std::int64_t customerId) {
    co_return co_await remote_->getCustomerPoint(customerId);
}

QCoro::Task<PagedList<CustomerPointResponse>> CustomerRepositoryImpl::pointCustomerHistories(
    Json filter) {
    const Json data =
        co_await remote_->getWithBody(QStringLiteral("/api/pointCustomerHistories"), std::move(filter));
    co_return PagedList<CustomerPointResponse>::fromJson(
        customerRepositoryRequireMap(data, "point history page"), CustomerPointResponse::fromJson);
}

QCoro::Task<PagedList<CustomerPointCardResponse>> CustomerRepositoryImpl::pointCustomerCardHistories(
    Json filter) {
    const Json data = co_await remote_->getWithBody(QStringLiteral("/api/pointCustomerCardHistories"),
                                                    std::move(filter));
    co_return PagedList<CustomerPointCardResponse>::fromJson(
        customerRepositoryRequireMap(data, "rank history page"), CustomerPointCardResponse::fromJson);
}

QCoro::Task<PagedList<CustomerHistoryUsedResponse>>
CustomerRepositoryImpl::customerInventoryHistories(Json filter) {
    const Json data = co_await remote_->getWithBody(QStringLiteral("/api/customerInventoryHistories"),
                                                    std::move(filter));
    co_return PagedList<CustomerHistoryUsedResponse>::fromJson(
        customerRepositoryRequireMap(data, "card usage page"), CustomerHistoryUsedResponse::fromJson);
}

QCoro::Task<PagedList<TreatmentCardResponse>> CustomerRepositoryImpl::treatmentCards(Json filter) {
    const Json data =
        co_await remote_->getWithBody(QStringLiteral("/api/treatmentCards"), std::move(filter));
    co_return PagedList<TreatmentCardResponse>::fromJson(
        customerRepositoryRequireMap(data, "treatment card page"), TreatmentCardResponse::fromJson);
}

QCoro::Task<void> CustomerRepositoryImpl::updateTreatmentCard(Json changes) {
    co_await remote_->post(QStringLiteral("/api/customer/updateTreatmentCard"), std::move(changes));
}

QCoro::Task<Json> CustomerRepositoryImpl::getAllCustomerPrepaidCards(Json query) {
    co_return co_await remote_->getAllCustomerPrepaidCards(std::move(query));
}

QCoro::Task<Json> CustomerRepositoryImpl::getCardInfo(Json body) {
    co_return co_await remote_->post(QStringLiteral("/api/getCardInfo"), std::move(body));
}

QCoro::Task<Json> CustomerRepositoryImpl::generateCustomerCard(Json body) {
    co_return co_await remote_->post(QStringLiteral("/api/generateCustomerCard"), std::move(body));
}

QCoro::Task<void> CustomerRepositoryImpl::beforeNextPage() {
    co_await remote_->beforeNextPage();
}
