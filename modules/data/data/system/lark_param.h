#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"

// The message card of an error report to the operators' team chat. Each record gives its JSON
// object through toMap, keys in the order the chat service documents them.

struct LarkPlainText {
    QString content;
    Json toMap() const;
};

struct LarkTextTag {
    LarkPlainText text;
    QString color;
    Json toMap() const;
};

class LarkElement {
public:
    virtual ~LarkElement() = default;
    virtual Json toMap() const = 0;
};

class LarkDivElement : public LarkElement {
public:
    explicit LarkDivElement(LarkPlainText text) : text(std::move(text)) {}
    Json toMap() const override;
    LarkPlainText text;
};

struct LarkHeader {
    LarkPlainText title;
    QString templateColor;  // "template" on the wire
    std::optional<std::vector<LarkTextTag>> textTagList;
    Json toMap() const;
};

struct LarkCard {
    LarkHeader header;
    std::vector<std::shared_ptr<const LarkElement>> elements;
    Json toMap() const;
};

// What a card says about where it came from, besides the caller's facts: the shop, the
// installation's identity map and the time. Read from the running application by default.
struct LarkContext {
    std::optional<std::int64_t> shopId;
    Json appIdentity = Json::object();
    QDateTime now;

    static LarkContext current();
};

struct LarkParam {
    QString msgType = QStringLiteral("interactive");
    LarkCard card;

    Json toMap() const;

    // The card: the message, a "Time: " line, then every fact of `details` as "key: value"
    // lines. `details` gains "shopId" and the installation's identity (existing keys keep their
    // place). A card leaves the shop: an "order" fact is cut to the order's ids, a "user_info"
    // fact to the user's ids, and texts pass through the secret scrubber.
    static LarkParam createMessage(Json& details, const QString& message,
                                   const std::optional<QString>& tagText,
                                   const QString& templateColor, const QString& title,
                                   const LarkContext& context = LarkContext::current());
    // A red card without a tag.
    static LarkParam error(Json& details, const QString& message, const QString& title,
                           const LarkContext& context = LarkContext::current());
    // The blue card of an order paid with the debt fund.
    static LarkParam info(Json& details, const LarkContext& context = LarkContext::current());
};
