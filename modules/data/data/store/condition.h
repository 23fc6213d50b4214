#pragma once

#include "data/store/field.h"

#include <memory>
#include <string>
#include <vector>

namespace store {

enum class QueryOp {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Between,
    OneOf,
    NotOneOf,
    IsNull,
    NotNull,
    Contains,
    StartsWith,
    EndsWith,
};

// A query condition: a comparison of one property or an and/or of conditions. An empty condition
// matches every object.
class Condition {
public:
    struct Node {
        enum class Kind { Leaf, And, Or };
        Kind kind = Kind::Leaf;
        const void* tag = nullptr;
        QueryOp op = QueryOp::Equal;
        std::vector<QueryValue> values;
        bool caseSensitive = true;
        std::vector<std::shared_ptr<const Node>> children;
    };

    Condition() = default;
    explicit Condition(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    bool isEmpty() const { return node_ == nullptr; }
    const Node* node() const { return node_.get(); }

    friend Condition operator&&(const Condition& a, const Condition& b) {
        return combine(Node::Kind::And, a, b);
    }
    friend Condition operator||(const Condition& a, const Condition& b) {
        return combine(Node::Kind::Or, a, b);
    }

    static Condition leaf(const void* tag, QueryOp op, std::vector<QueryValue> values,
                          bool caseSensitive = true) {
        auto node = std::make_shared<Node>();
        node->tag = tag;
        node->op = op;
        node->values = std::move(values);
        node->caseSensitive = caseSensitive;
        return Condition(std::move(node));
    }

private:
    static Condition combine(Node::Kind kind, const Condition& a, const Condition& b) {
        if (a.isEmpty()) return b;
        if (b.isEmpty()) return a;
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->children = {a.node_, b.node_};
        return Condition(std::move(node));
    }

    std::shared_ptr<const Node> node_;
};

namespace detail {
template <class M>
struct ValueOf {
    using Type = M;
};
template <class M>
struct ValueOf<std::optional<M>> {
    using Type = M;
};

// Builds the SQL of a condition; column names come from columnOf (which refuses unknown tags) and
// every value becomes a bound parameter appended to params.
std::string conditionSql(const Condition::Node& node,
                         const std::function<std::string(const void*)>& columnOf,
                         std::vector<QueryValue>& params);
}  // namespace detail

// A property of an entity class, for conditions and ordering: P<&Order::localId>.equals(id).
template <auto Member>
struct Property {
    using V = typename detail::ValueOf<detail::MemberType<Member>>::Type;
    using C = detail::Codec<V>;

    static constexpr const void* tag() { return detail::memberTag<Member>(); }

    Condition equals(const V& v, bool caseSensitive = true) const {
        return Condition::leaf(tag(), QueryOp::Equal, {C::toValue(v)}, caseSensitive);
    }
    Condition notEquals(const V& v, bool caseSensitive = true) const {
        return Condition::leaf(tag(), QueryOp::NotEqual, {C::toValue(v)}, caseSensitive);
    }
    Condition lessThan(const V& v) const { return leaf(QueryOp::Less, v); }
    Condition lessOrEqual(const V& v) const { return leaf(QueryOp::LessOrEqual, v); }
    Condition greaterThan(const V& v) const { return leaf(QueryOp::Greater, v); }
    Condition greaterOrEqual(const V& v) const { return leaf(QueryOp::GreaterOrEqual, v); }
    Condition between(const V& low, const V& high) const {
        return Condition::leaf(tag(), QueryOp::Between, {C::toValue(low), C::toValue(high)});
    }
    Condition oneOf(const std::vector<V>& values) const { return list(QueryOp::OneOf, values); }
    Condition notOneOf(const std::vector<V>& values) const {
        return list(QueryOp::NotOneOf, values);
    }
    Condition isNull() const { return Condition::leaf(tag(), QueryOp::IsNull, {}); }
    Condition notNull() const { return Condition::leaf(tag(), QueryOp::NotNull, {}); }
    Condition contains(const QString& text, bool caseSensitive = true) const {
        return Condition::leaf(tag(), QueryOp::Contains, {text}, caseSensitive);
    }
    Condition startsWith(const QString& text, bool caseSensitive = true) const {
        return Condition::leaf(tag(), QueryOp::StartsWith, {text}, caseSensitive);
    }
    Condition endsWith(const QString& text, bool caseSensitive = true) const {
        return Condition::leaf(tag(), QueryOp::EndsWith, {text}, caseSensitive);
    }

private:
    Condition leaf(QueryOp op, const V& v) const {
        return Condition::leaf(tag(), op, {C::toValue(v)});
    }
    Condition list(QueryOp op, const std::vector<V>& values) const {
        std::vector<QueryValue> converted;
        converted.reserve(values.size());
        for (const auto& v : values) converted.push_back(C::toValue(v));
        return Condition::leaf(tag(), op, std::move(converted));
    }
};

template <auto Member>
inline constexpr Property<Member> P{};

}  // namespace store
