#include "data/promotion/promotion_repository.h"

#include "../entities/order/bounded_json.h"
#include "data/app_database.h"
#include "data/entities/promotion/promotion.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "data/store/unlinked.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/models/promotion_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <set>
#include <stdexcept>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcPromotionLocal, "data.promotion.local")

using store::P;

namespace {

// The relation from a promotion to its rule lines.
constexpr std::uint32_t kPromotionLocalDetailRelation = 8;

// The rule lines of every stored promotion in one query, in list order per promotion: loading
// them one promotion at a time costs a statement per promotion on every read of the list.
void promotionLocalLoadDetails(store::Store& s, std::vector<Promotion>& promotions) {
    if (promotions.empty()) return;
    store::Box<PromotionDetail>& details = s.box<PromotionDetail>();
    const std::string sql = "SELECT " + details.columnList("t") + ", l.owner FROM " +
                            s.linkTable(kPromotionLocalDetailRelation) + " AS l JOIN " +
                            details.quotedTable() + " AS t ON t.\"id\" = l.target ORDER BY l.owner, l.pos";
    std::unordered_map<std::int64_t, std::vector<PromotionDetailList::Item>> byOwner;
    {
        store::Statement& statement = details.cachedStatement(sql);
        store::StatementScope scope(statement);
        const int ownerColumn = int(PromotionDetail::storeEntity().fields.size());
        while (statement.step()) {
            const std::int64_t owner = statement.columnInt64(ownerColumn);
            byOwner[owner].push_back(
                std::make_shared<const PromotionDetail>(details.readRow(statement)));
        }
    }
    for (Promotion& promotion : promotions) {
        if (!promotion.id) continue;
        const auto it = byOwner.find(*promotion.id);
        promotion.promotionDetail.setLoaded(
            it == byOwner.end() ? std::vector<PromotionDetailList::Item>{} : it->second);
    }
}

// Two records with one apply instance key keep one row (the later one): that is the store's
// rule, but a server list that holds such a pair loses a programme silently, so it is logged.
void promotionLocalLogCollisions(const std::vector<Promotion>& promotions) {
    std::set<QString> seen;
    for (const Promotion& promotion : promotions) {
        const QString key = promotion.compositeId.value_or(QString());
        if (!seen.insert(key).second) {
            qCWarning(lcPromotionLocal, "Two promotions share the key %s; the later one is kept",
                      qUtf8Printable(key));
        }
    }
}

}  // namespace

PromotionRemoteImpl::PromotionRemoteImpl(ClientSource client) : client_(std::move(client)) {}

QCoro::Task<Json> PromotionRemoteImpl::post(QString path, Json body) {
    InvokeArgs args;
    args.apiType = ApiType::system;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    const ApiResponse answer = co_await client.invoke(path, RequestType::post, std::move(args));
    co_return answer.data;
}

QCoro::Task<Json> PromotionRemoteImpl::getListPromotion(Json body) {
    return post(QStringLiteral("/api/getPromotions"), std::move(body));
}

QCoro::Task<Json> PromotionRemoteImpl::getPromotionById(Json body) {
    return post(QStringLiteral("/api/getPromotionById"), std::move(body));
}

QCoro::Task<Json> PromotionRemoteImpl::validateVoucher(Json body) {
    return post(QStringLiteral("/api/validateVoucher"), std::move(body));
}

QCoro::Task<Json> PromotionRemoteImpl::lockPromotion(Json body) {
    return post(QStringLiteral("/api/promotions/lock-promotion"), std::move(body));
}

QCoro::Task<Json> PromotionRemoteImpl::unlockPromotion(Json body) {
    return post(QStringLiteral("/api/promotions/unlock-promotion"), std::move(body));
}

PromotionLocalImpl::PromotionLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

void PromotionLocalImpl::insertPromotions(std::vector<Promotion> promotions) {
    if (promotions.empty()) return;
    store::Store& s = database_->store();
    s.runInTransaction([&] {
        s.box<Promotion>().putMany(promotions);
        store::removeUnlinked<PromotionDetail>(s);
    });
}

void PromotionLocalImpl::replacePromotions(std::vector<Promotion> promotions) {
    promotionLocalLogCollisions(promotions);
    store::Store& s = database_->store();
    s.runInTransaction([&] {
        store::replaceAll(s.box<Promotion>(), promotions);
        store::removeUnlinked<PromotionDetail>(s);
    });
}

void PromotionLocalImpl::removeAllPromotions() {
    store::Store& s = database_->store();
    s.runInTransaction([&] {
        s.box<Promotion>().removeAll();
        s.box<PromotionDetail>().removeAll();
    });
}

std::vector<Promotion> PromotionLocalImpl::loadAllPromotions(bool includePromotionCodeCache) {
    store::Store& s = database_->store();
    store::Box<Promotion>& box = s.box<Promotion>();
    std::vector<Promotion> promotions =
        includePromotionCodeCache
            ? box.getAll()
            : box.query(P<&Promotion::promotionCodeCacheFlg>.equals(false) ||
                        P<&Promotion::promotionCodeCacheFlg>.isNull())
                  .find();
    promotionLocalLoadDetails(s, promotions);
    return promotions;
}

std::optional<Promotion> PromotionLocalImpl::loadPromotionById(std::int64_t promotionId) {
    std::optional<Promotion> promotion = database_->box<Promotion>()
                                             .query(P<&Promotion::promotionId>.equals(promotionId))
                                             .findFirst();
    if (promotion) promotion->resolveRelations();
    return promotion;
}

std::optional<Promotion> PromotionLocalImpl::loadSyncedPromotionByCode(const QString& code) {
    std::optional<Promotion> promotion =
        database_->box<Promotion>()
            .query(P<&Promotion::promotionCode>.equals(code, true) &&
                   (P<&Promotion::promotionCodeCacheFlg>.equals(false) ||
                    P<&Promotion::promotionCodeCacheFlg>.isNull()))
            .findFirst();
    if (promotion) promotion->resolveRelations();
    return promotion;
}

PromotionRepositoryImpl::PromotionRepositoryImpl(std::shared_ptr<PromotionRemote> remote,
                                                 std::shared_ptr<PromotionLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::optional<std::vector<PromotionResponse>>>
PromotionRepositoryImpl::getListPromotion(Json body) {
    const Json data = co_await remote_->getListPromotion(std::move(body));
    std::optional<QList<PromotionResponse>> list =
        serverList<PromotionResponse>(data, "promotion", [](const Json& item) {
            return PromotionResponse::fromJson(item);
        });
    if (!list) co_return std::nullopt;
    co_return std::vector<PromotionResponse>(list->begin(), list->end());
}

QCoro::Task<PromotionResponse> PromotionRepositoryImpl::getPromotionById(Json body) {
    const Json data = co_await remote_->getPromotionById(std::move(body));
    std::optional<Json> decoded;
    const Json* map = BoundedJson::viewIfText(data, decoded);
    if (map == nullptr || !map->is_object()) {
        throw std::runtime_error("The promotion answer holds no promotion");
    }
    co_return PromotionResponse::fromJson(*map);
}

QCoro::Task<Json> PromotionRepositoryImpl::validateVoucher(Json body) {
    co_return co_await remote_->validateVoucher(std::move(body));
}

QCoro::Task<Json> PromotionRepositoryImpl::lockPromotion(Json body) {
    co_return co_await remote_->lockPromotion(std::move(body));
}

QCoro::Task<Json> PromotionRepositoryImpl::unlockPromotion(Json body) {
    co_return co_await remote_->unlockPromotion(std::move(body));
}
