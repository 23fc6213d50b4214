#include "data/commission/commission_repository.h"

#include "../entities/order/bounded_json.h"
#include "common/di/service_locator.h"
#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "data/store/unlinked.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

#include <stdexcept>
#include <unordered_map>

using store::P;

namespace {

constexpr std::uint32_t kCommissionLocalProductsRelation = 2;
constexpr std::uint32_t kCommissionLocalChannelsRelation = 15;

// The targets of one relation for every given owner in one statement, in link order: a query
// per rule made the price-list load grow with the number of rules on every ordering screen.
template <class T>
std::unordered_map<std::int64_t, std::vector<T>> commissionLoadLinked(store::Store& s,
                                                                      std::uint32_t relationId) {
    store::Box<T>& box = s.box<T>();
    const std::string sql = "SELECT " + box.columnList("t") + ", l.owner FROM " +
                            s.linkTable(relationId) + " AS l JOIN " + box.quotedTable() +
                            " AS t ON t.\"id\" = l.target ORDER BY l.owner, l.pos";
    std::unordered_map<std::int64_t, std::vector<T>> byOwner;
    {
        // A price list holds thousands of lines: growing each owner's vector by doubling moved
        // every line several times and touched twice the memory the answer needs.
        store::Statement& counts = box.cachedStatement("SELECT owner, COUNT(*) FROM " +
                                                       s.linkTable(relationId) + " GROUP BY owner");
        store::StatementScope countScope(counts);
        while (counts.step()) {
            byOwner[counts.columnInt64(0)].reserve(std::size_t(counts.columnInt64(1)));
        }
    }
    store::Statement& statement = box.cachedStatement(sql);
    store::StatementScope scope(statement);
    const int ownerColumn = int(T::storeEntity().fields.size());
    while (statement.step()) {
        byOwner[statement.columnInt64(ownerColumn)].push_back(box.readRow(statement));
    }
    return byOwner;
}

void commissionResolveRelations(store::Store& s, std::vector<CommissionDetail>& rules) {
    if (rules.empty()) return;
    auto lines = commissionLoadLinked<CommissionProduct>(s, kCommissionLocalProductsRelation);
    auto channels =
        commissionLoadLinked<CommissionSaleChannel>(s, kCommissionLocalChannelsRelation);
    for (CommissionDetail& rule : rules) {
        if (!rule.id) continue;
        if (auto it = lines.find(*rule.id); it != lines.end()) rule.listProduct = std::move(it->second);
        if (auto it = channels.find(*rule.id); it != channels.end()) {
            rule.commissionSaleChannels = std::move(it->second);
        }
    }
}

void commissionResolveRelations(store::Store& s, CommissionDetail& rule) {
    if (!rule.id) return;
    rule.listProduct =
        s.box<CommissionProduct>().loadLinked(kCommissionLocalProductsRelation, *rule.id);
    rule.commissionSaleChannels =
        s.box<CommissionSaleChannel>().loadLinked(kCommissionLocalChannelsRelation, *rule.id);
}

void commissionRemoveUnlinked(store::Store& s) {
    store::removeUnlinked<CommissionProduct>(s);
    store::removeUnlinked<CommissionSaleChannel>(s);
}

// Two rules with one master id keep one row (the later one): the store's rule for keys. Each
// rule's lines are keyed within it (normalizeLines) before anything is written.
void commissionPrepare(std::vector<CommissionDetail>& rules) {
    for (CommissionDetail& rule : rules) {
        if (!rule.commisisionMasterId) rule.commisisionMasterId = 0;
        rule.normalizeLines();
    }
}

}  // namespace

Json UpdateCommissionPaidFlgParam::toMap() const {
    Json map = Json::object();
    map["transaction_commission_ids"] = transactionCommissionIds.join(QLatin1Char(',')).toStdString();
    const Json base = BaseParam::toMap();
    for (const auto& [key, value] : base.items()) map[key] = value;
    return map;
}

Json GetCommissionReportParam::toMap() const {
    Json map = Json::object();
    map["date_start"] = dateStart.toStdString();
    map["date_end"] = dateEnd.toStdString();
    map["collaborator_flg"] = 0;
    map["customer_flg"] = 0;
    map["staff_flg"] = 1;
    map["partner_flg"] = 0;
    map["account_id"] = 0;
    map["group_by"] = "date";
    map["report_type"] = "dashboard";
    map["paid_flg"] = paidFlg;
    map["paid_type"] = 0;
    if (shopId) map["shop_id"] = *shopId;
    return map;
}

CommissionReportDto CommissionReportDto::fromResponse(const CommissionReportResponse& response) {
    CommissionReportDto report;
    if (!response.details) return report;
    for (const auto& [key, detail] : *response.details) {
        StaffCommissionDto staff;
        staff.accountId = detail.accountId;
        staff.accountName = detail.accountName;
        staff.numberOfOrders = detail.numberOfOrders;
        staff.commissionAmount = detail.commissionAmount;
        staff.tipAmount = detail.tipAmount;
        staff.revenueAfterCommission = detail.revenueAfterCommission;
        staff.commissionPaidTotal = detail.commissionPaidTotal;
        if (detail.transactionCommissionIds) {
            staff.transactionCommissionIds = QStringList(detail.transactionCommissionIds->begin(),
                                                         detail.transactionCommissionIds->end());
        }
        if (detail.details) {
            for (const auto& [day, group] : *detail.details) {
                if (!group.orderData) continue;
                staff.orders.insert(staff.orders.end(), group.orderData->begin(),
                                    group.orderData->end());
            }
        }
        report.staff.push_back(std::move(staff));
    }
    return report;
}

CommissionRemoteImpl::CommissionRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& CommissionRemoteImpl::client() {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<Json> CommissionRemoteImpl::post(QString path, Json body) {
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.requestBody = RequestBody(std::move(body));
    const ApiResponse answer = co_await client().invoke(path, RequestType::post, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> CommissionRemoteImpl::getListCommissionDetails(Json map) {
    return post(QStringLiteral("/api/getListCommissionDetail"),
                RequestPayloadExtensions::withGeneralBody(map));
}

QCoro::Task<Json> CommissionRemoteImpl::reportCommission(Json map) {
    return post(QStringLiteral("/api/reportCommission"), std::move(map));
}

QCoro::Task<void> CommissionRemoteImpl::updatePaidFlgCommission(Json map) {
    co_await post(QStringLiteral("/api/updatePaidFlgCommission"), std::move(map));
}

CommissionLocalImpl::CommissionLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

void CommissionLocalImpl::insertCommissionDetails(std::vector<CommissionDetail> rules) {
    if (rules.empty()) return;
    commissionPrepare(rules);
    store::Store& s = database_->store();
    s.runInTransaction([&] {
        s.box<CommissionDetail>().putMany(rules);
        commissionRemoveUnlinked(s);
    });
}

void CommissionLocalImpl::replaceCommissionDetails(std::vector<CommissionDetail> rules) {
    commissionPrepare(rules);
    store::Store& s = database_->store();
    s.runInTransaction([&] {
        store::replaceAll(s.box<CommissionDetail>(), rules);
        commissionRemoveUnlinked(s);
    });
}

void CommissionLocalImpl::removeAllCommissionDetails() {
    store::Store& s = database_->store();
    s.runInTransaction([&] {
        s.box<CommissionDetail>().removeAll();
        commissionRemoveUnlinked(s);
    });
}

std::vector<CommissionDetail> CommissionLocalImpl::loadCommissionDetails() {
    store::Store& s = database_->store();
    return s.runInTransaction([&] {
        std::vector<CommissionDetail> rules = s.box<CommissionDetail>().getAll();
        commissionResolveRelations(s, rules);
        return rules;
    });
}

std::vector<CommissionDetail> CommissionLocalImpl::getListCommissionDetailByType(std::int64_t type) {
    store::Store& s = database_->store();
    return s.runInTransaction([&] {
        std::vector<CommissionDetail> rules =
            s.box<CommissionDetail>().query(P<&CommissionDetail::type>.equals(type)).find();
        commissionResolveRelations(s, rules);
        return rules;
    });
}

std::optional<CommissionDetail> CommissionLocalImpl::getCommissionDetailById(std::int64_t masterId) {
    store::Store& s = database_->store();
    return s.runInTransaction([&] {
        std::optional<CommissionDetail> rule =
            s.box<CommissionDetail>()
                .query(P<&CommissionDetail::commisisionMasterId>.equals(masterId))
                .findFirst();
        if (rule) commissionResolveRelations(s, *rule);
        return rule;
    });
}

CommissionRepositoryImpl::CommissionRepositoryImpl(std::shared_ptr<CommissionRemote> remote,
                                                   std::shared_ptr<CommissionLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::vector<CommissionDetail>> CommissionRepositoryImpl::getListCommissionDetails(
    Json map) {
    const Json data = co_await remote_->getListCommissionDetails(std::move(map));
    std::optional<Json> decoded;
    const Json* list = BoundedJson::viewIfText(data, decoded);
    if (list == nullptr || !list->is_array()) {
        throw std::runtime_error("The commission answer holds no list of rules");
    }
    std::vector<CommissionDetail> rules;
    rules.reserve(list->size());
    for (const Json& element : *list) {
        std::optional<Json> elementStorage;
        const Json* map = BoundedJson::viewIfText(element, elementStorage);
        if (map != nullptr && map->is_object()) rules.push_back(CommissionDetail::fromJson(*map));
    }
    co_return rules;
}

QCoro::Task<CommissionReportResponse> CommissionRepositoryImpl::getCommissionReport(Json map) {
    const Json data = co_await remote_->reportCommission(std::move(map));
    std::optional<Json> decoded;
    const Json* object = BoundedJson::viewIfText(data, decoded);
    if (object == nullptr || !object->is_object()) {
        throw std::runtime_error("The commission report answer holds no report");
    }
    co_return CommissionReportResponse::fromJson(*object);
}

QCoro::Task<void> CommissionRepositoryImpl::updateCommissionPaidFlg(Json map) {
    co_await remote_->updatePaidFlgCommission(std::move(map));
}

void registerCommissionSources(ServiceLocator& locator) {
    locator.registerLazySingleton<CommissionRemote>([]() -> std::shared_ptr<CommissionRemote> {
        return std::make_shared<CommissionRemoteImpl>();
    });
    locator.registerLazySingleton<CommissionLocal>([]() -> std::shared_ptr<CommissionLocal> {
        return std::make_shared<CommissionLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<CommissionRepository>([]() -> std::shared_ptr<CommissionRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<CommissionRepositoryImpl>(services.get<CommissionRemote>(),
                                                          services.get<CommissionLocal>());
    });
}

void unregisterCommissionSources(ServiceLocator& locator) {
    locator.unregister<CommissionRepository>();
    locator.unregister<CommissionLocal>();
    locator.unregister<CommissionRemote>();
}
