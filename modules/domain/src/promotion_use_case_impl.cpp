#include "domain/promotion_use_case_impl.h"

#include "common/utils/json_parse.h"
#include "common/utils/parse_utils.h"
#include "data/entities/promotion/promotion_ext.h"
#include "data/promotion/promotion_mapper.h"
#include "data/promotion/promotion_params.h"
#include "data/promotion/promotion_repository.h"
#include "data/promotion/promotion_unlock_guard.h"
#include "data/promotion/promotion_unlock_retry_list.h"
#include "data/table/server_list.h"
#include "domain/single_flight.h"
#include "network/models/promotion_response.h"

#include <QCoro/QCoroTask>

namespace {

const Json& promotionUseCaseValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

// An object under the key (or the JSON text of one), none when missing, empty or no object.
std::optional<Json> promotionUseCaseObject(const Json& map, const char* key) {
    const Json& value = promotionUseCaseValue(map, key);
    std::optional<Json> decoded;
    if (value.is_string()) {
        decoded = JsonParse::tryParse(value.get_ref<const std::string&>());
    } else {
        decoded = value;
    }
    if (!decoded || !decoded->is_object() || decoded->empty()) return std::nullopt;
    return decoded;
}

QString promotionUseCaseText(const Json& map, const char* key) {
    return ParseUtils::getString(promotionUseCaseValue(map, key)).value_or(QString());
}

}  // namespace

PromotionUseCaseImpl::PromotionUseCaseImpl(std::shared_ptr<PromotionRepository> repository,
                                           std::shared_ptr<PromotionUnlockGuard> guard,
                                           std::shared_ptr<PromotionUnlockRetryList> retries)
    : repository_(std::move(repository)),
      flight_(std::make_unique<SingleFlight>()),
      guard_(guard ? std::move(guard) : std::make_shared<PromotionUnlockGuard>()),
      retries_(std::move(retries)) {}

PromotionUseCaseImpl::~PromotionUseCaseImpl() = default;

std::optional<QString> PromotionUseCaseImpl::normalizedCode(const QString& code) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxCodeLength) return std::nullopt;
    if (!trimmed.isValidUtf16()) return std::nullopt;
    for (const QChar c : trimmed) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return std::nullopt;
    }
    return trimmed;
}

std::vector<Promotion> PromotionUseCaseImpl::loadAllPromotions(bool includePromotionCodeCache) {
    return repository_->local()->loadAllPromotions(includePromotionCodeCache);
}

std::optional<Promotion> PromotionUseCaseImpl::loadPromotionById(std::int64_t promotionId) {
    return repository_->local()->loadPromotionById(promotionId);
}

void PromotionUseCaseImpl::insertPromotions(const std::vector<Promotion>& promotions) {
    repository_->local()->insertPromotions(promotions);
}

void PromotionUseCaseImpl::removeAllPromotions() {
    repository_->local()->removeAllPromotions();
}

QCoro::Task<void> PromotionUseCaseImpl::syncPromotions() {
    co_await flight_->run([this] { return downloadPromotions(); });
}

QCoro::Task<void> PromotionUseCaseImpl::downloadPromotions() {
    std::optional<std::vector<PromotionResponse>> answers =
        co_await repository_->getListPromotion(PromotionParams::forSync().toMap());
    // An answer without a list is no shop without promotions: emptying the box would drop
    // every running offer until the next sync.
    if (!answers) throw ServerListFormatError("The promotion list answer holds no list");
    repository_->local()->replacePromotions(PromotionMapper().mapToListEntity(*answers));
}

QCoro::Task<std::optional<Promotion>> PromotionUseCaseImpl::getPromotionById(
    std::int64_t promotionId) {
    Json body = Json::object();
    body["id"] = promotionId;
    const PromotionResponse answer = co_await repository_->getPromotionById(std::move(body));
    co_return PromotionMapper().mapToEntity(answer);
}

QCoro::Task<ValidatedPromotionCode> PromotionUseCaseImpl::validatePromotionCode(
    QString code, std::optional<std::int64_t> customerId, std::optional<QString> orderId) {
    const std::optional<QString> normalized = normalizedCode(code);
    if (!normalized) co_return ValidatedPromotionCode{};
    if (std::optional<Promotion> synced =
            repository_->local()->loadSyncedPromotionByCode(*normalized)) {
        ValidatedPromotionCode local;
        local.promotion = synced->clone();
        co_return local;
    }

    Json body = Json::object();
    body["code"] = normalized->toStdString();
    body["type"] = "promotion_code";
    if (customerId && *customerId != 0) body["customer_id"] = *customerId;
    if (orderId && !orderId->isEmpty()) body["order_id"] = orderId->toStdString();
    const Json data = co_await repository_->validateVoucher(std::move(body));

    Json answer = Json::object();
    if (data.is_object()) {
        answer = data;
    } else if (data.is_string()) {
        const std::optional<Json> decoded = JsonParse::tryParse(data.get_ref<const std::string&>());
        if (decoded && decoded->is_object()) answer = *decoded;
    }
    if (promotionUseCaseText(answer, "status") == QStringLiteral("invalid")) {
        throw PromotionCodeInvalidError(promotionUseCaseText(answer, "message").toStdString());
    }
    const std::optional<Json> promotionAnswer = promotionUseCaseObject(answer, "promotion");
    if (!promotionAnswer) co_return ValidatedPromotionCode{};
    const std::optional<Json> customerAnswer = promotionUseCaseObject(answer, "customer");
    const Json codeAnswer =
        promotionUseCaseObject(answer, "promotion_code").value_or(Json::object());

    ValidatedPromotionCode result;
    Promotion promotion = PromotionMapper().mapToEntity(PromotionResponse::fromJson(*promotionAnswer));
    const QString validatedCode = promotionUseCaseText(codeAnswer, "code");
    const QString expiry = promotionUseCaseText(codeAnswer, "expired_date");
    if (!validatedCode.isEmpty()) promotion.promotionCode = validatedCode;
    if (!expiry.isEmpty()) promotion.promotionCodeExpiredDate = expiry;
    PromotionExt::refreshCompositeId(promotion);
    result.promotion = std::move(promotion);
    if (customerAnswer) {
        result.customer = customerAnswer;
        result.customerId = ParseUtils::getInt(promotionUseCaseValue(*customerAnswer, "customer_id"));
        result.customerGroupId = ParseUtils::getInt(promotionUseCaseValue(*customerAnswer, "groupid"));
    }
    co_return result;
}

QCoro::Task<std::vector<VoucherDto>> PromotionUseCaseImpl::validateVoucher(QString code) {
    const std::optional<QString> normalized = normalizedCode(code);
    if (!normalized) co_return std::vector<VoucherDto>{};
    Json body = Json::object();
    body["code"] = normalized->toStdString();
    const Json data = co_await repository_->validateVoucher(std::move(body));
    std::vector<VoucherDto> vouchers;
    const std::optional<QList<Json>> maps = serverListMaps(data, "voucher");
    if (!maps) co_return vouchers;
    vouchers.reserve(std::size_t(maps->size()));
    for (const Json& map : *maps) vouchers.push_back(VoucherDto::fromJson(map));
    co_return vouchers;
}
