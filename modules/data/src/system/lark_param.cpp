#include "data/system/lark_param.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/secret_scrubber.h"
#include "common/session/common_func.h"
#include "common/utils/date_time_utils.h"

#include <QStringList>

namespace {

std::string larkText(const QString& text) {
    return text.toStdString();
}

// A fact's value as the card shows it: texts as they are, null as "null", the rest as JSON.
QString larkFactValue(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// An order as its ids only: the card goes to a chat outside the shop, and an order's whole
// record names its customer, phone and address.
Json larkOrderIds(const Json& order) {
    Json record = order;
    if (record.is_string()) record = Json::parse(record.get<std::string>(), nullptr, false);
    if (!record.is_object()) return order.is_null() ? Json() : Json("(not an order record)");
    QStringList ids;
    for (const char* key : {"local_id", "localId", "id", "code"}) {
        if (record.contains(key) && !record[key].is_null()) {
            ids << QString::fromLatin1(key) + QLatin1Char('=') + larkFactValue(record[key]);
        }
    }
    return Json(ids.join(QStringLiteral(", ")).toStdString());
}

// "id=…, accountId=…, shopId=…, userName=…" keeps its ids; the user's name stays home.
Json larkUserIds(const Json& userInfo) {
    if (!userInfo.is_string()) return userInfo.is_null() ? Json() : Json("(omitted)");
    QStringList kept;
    const QStringList parts = QString::fromStdString(userInfo.get<std::string>()).split(QStringLiteral(", "));
    for (const QString& part : parts) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed();
        if (key == QLatin1String("id") || key == QLatin1String("accountId") ||
            key == QLatin1String("shopId")) {
            kept << part.trimmed();
        }
    }
    return Json(kept.join(QStringLiteral(", ")).toStdString());
}

}  // namespace

Json LarkPlainText::toMap() const {
    return Json{{"tag", "plain_text"}, {"content", larkText(content)}};
}

Json LarkTextTag::toMap() const {
    return Json{{"tag", "text_tag"}, {"text", text.toMap()}, {"color", larkText(color)}};
}

Json LarkDivElement::toMap() const {
    return Json{{"tag", "div"}, {"text", text.toMap()}};
}

Json LarkHeader::toMap() const {
    Json map = Json{{"title", title.toMap()}, {"template", larkText(templateColor)}};
    if (textTagList) {
        Json tags = Json::array();
        for (const LarkTextTag& tag : *textTagList) tags.push_back(tag.toMap());
        map["text_tag_list"] = std::move(tags);
    }
    return map;
}

Json LarkCard::toMap() const {
    Json list = Json::array();
    for (const auto& element : elements) list.push_back(element->toMap());
    return Json{{"header", header.toMap()}, {"elements", std::move(list)}};
}

Json LarkParam::toMap() const {
    return Json{{"msg_type", larkText(msgType)}, {"card", card.toMap()}};
}

LarkContext LarkContext::current() {
    LarkContext context;
    context.shopId = CommonFunc::getShopId();
    if (const auto info = ServiceLocator::instance().getOrNull<AppInfo>()) {
        if (info->deviceInfo.is_object()) context.appIdentity = info->deviceInfo;
    }
    context.now = Clock::instance().now();
    return context;
}

LarkParam LarkParam::createMessage(Json& details, const QString& message,
                                   const std::optional<QString>& tagText,
                                   const QString& templateColor, const QString& title,
                                   const LarkContext& context) {
    if (!details.is_object()) details = Json::object();
    if (details.contains("order")) details["order"] = larkOrderIds(details["order"]);
    if (details.contains("user_info")) details["user_info"] = larkUserIds(details["user_info"]);
    details["shopId"] = context.shopId ? Json(*context.shopId) : Json();
    if (context.appIdentity.is_object()) {
        for (const auto& [key, value] : context.appIdentity.items()) details[key] = value;
    }

    QStringList facts;
    const Json scrubbed = SecretScrubber::scrubJson(details);
    for (const auto& [key, value] : scrubbed.items()) {
        facts << QString::fromStdString(key) + QStringLiteral(": ") + larkFactValue(value);
    }

    LarkParam param;
    param.card.elements = {
        std::make_shared<LarkDivElement>(LarkPlainText{SecretScrubber::scrub(message)}),
        std::make_shared<LarkDivElement>(LarkPlainText{
            QStringLiteral("Time: ") +
            DateTimeUtils::toStringWithFormat(context.now, QStringLiteral("dd/MM/yyyy HH:mm:ss"))}),
        std::make_shared<LarkDivElement>(LarkPlainText{facts.join(QLatin1Char('\n'))}),
    };
    param.card.header.title = LarkPlainText{SecretScrubber::scrub(title)};
    param.card.header.templateColor = templateColor;
    if (tagText) {
        param.card.header.textTagList =
            std::vector<LarkTextTag>{LarkTextTag{LarkPlainText{*tagText}, QStringLiteral("blue")}};
    }
    return param;
}

LarkParam LarkParam::error(Json& details, const QString& message, const QString& title,
                           const LarkContext& context) {
    return createMessage(details, message, std::nullopt, QStringLiteral("red"), title, context);
}

LarkParam LarkParam::info(Json& details, const LarkContext& context) {
    const QString text = QStringLiteral("OrderPayment — OnPayOrder với quỹ nợ");
    return createMessage(details, text, QStringLiteral("debt_on_pay_order"),
                         QStringLiteral("blue"), text, context);
}
