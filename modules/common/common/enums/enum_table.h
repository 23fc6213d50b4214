#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/utils/text_ref.h"

// One constexpr table per enum gives each value its name and, where the enum has them, its
// stored id, its key text and its title. Every enum of the shared vocabulary specialises
//
//   template <> struct EnumTable<E> {
//       static constexpr std::string_view typeName = "E";
//       static constexpr std::array rows = { Row{E::a, "a", ...}, ... };  // declaration order
//   };
//
// and the generic lookups below read it. Ids and keys that are stored or sent are frozen:
// they are written down in the table beside the enum and never change.
template <class E>
struct EnumTable;

template <class E>
concept TabledEnum = requires {
    EnumTable<E>::typeName;
    EnumTable<E>::rows;
    { EnumTable<E>::rows[0].value } -> std::convertible_to<E>;
    EnumTable<E>::rows[0].name;
};
template <class E>
concept EnumWithId = TabledEnum<E> && requires {
    EnumTable<E>::rows[0].id;
};
template <class E>
concept EnumWithKey = TabledEnum<E> && requires {
    EnumTable<E>::rows[0].key;
};
template <class E>
concept EnumWithTitle = TabledEnum<E> && requires {
    EnumTable<E>::rows[0].title;
};

// Rows shared by most enums; an enum with more columns declares its own row type.
template <class E>
struct EnumRow {
    E value;
    const char* name;
};
template <class E>
struct EnumTitleRow {
    E value;
    const char* name;
    TextRef title;
};
template <class E>
struct EnumIdRow {
    E value;
    const char* name;
    int id;
};
template <class E>
struct EnumIdTitleRow {
    E value;
    const char* name;
    int id;
    TextRef title;
};
template <class E>
struct EnumKeyRow {
    E value;
    const char* name;
    const char* key;
};
template <class E>
struct EnumKeyTitleRow {
    E value;
    const char* name;
    const char* key;
    TextRef title;
};

template <TabledEnum E>
constexpr std::size_t enumCount() {
    return EnumTable<E>::rows.size();
}

template <TabledEnum E>
constexpr const auto& enumRow(E value) {
    const auto& rows = EnumTable<E>::rows;
    const auto index = static_cast<std::size_t>(value);
    if (index < rows.size() && rows[index].value == value) return rows[index];
    for (const auto& row : rows) {
        if (row.value == value) return row;
    }
    return rows[0];  // unreachable for a value of the enum
}

template <TabledEnum E>
constexpr std::array<E, EnumTable<E>::rows.size()> enumValues() {
    std::array<E, EnumTable<E>::rows.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = EnumTable<E>::rows[i].value;
    return out;
}

template <TabledEnum E>
constexpr std::string_view enumName(E value) {
    return enumRow(value).name;
}

// The text form "Type.value".
template <TabledEnum E>
QString enumText(E value) {
    return QString::fromLatin1(EnumTable<E>::typeName.data(),
                               qsizetype(EnumTable<E>::typeName.size())) +
           QLatin1Char('.') + QLatin1String(enumRow(value).name);
}

template <TabledEnum E>
std::optional<E> enumFromName(QAnyStringView name) {
    for (const auto& row : EnumTable<E>::rows) {
        if (QAnyStringView::equal(name, QLatin1StringView(row.name))) return row.value;
    }
    return std::nullopt;
}

template <EnumWithId E>
constexpr auto enumId(E value) {
    return enumRow(value).id;
}

// The first value, in declaration order, that carries the id.
template <EnumWithId E>
constexpr std::optional<E> enumFromId(std::int64_t id) {
    for (const auto& row : EnumTable<E>::rows) {
        if (std::int64_t(row.id) == id) return row.value;
    }
    return std::nullopt;
}

template <EnumWithId E>
constexpr std::optional<E> enumFromId(std::optional<std::int64_t> id) {
    if (!id) return std::nullopt;
    return enumFromId<E>(*id);
}

template <EnumWithKey E>
QString enumKey(E value) {
    return QString::fromUtf8(enumRow(value).key);
}

template <EnumWithKey E>
std::optional<E> enumFromKey(QAnyStringView key) {
    for (const auto& row : EnumTable<E>::rows) {
        if (QAnyStringView::equal(key, QUtf8StringView(row.key))) return row.value;
    }
    return std::nullopt;
}

template <EnumWithTitle E>
QString enumTitle(E value) {
    return Texts::text(enumRow(value).title);
}
