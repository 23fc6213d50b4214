#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "network/models/model_kit.h"
#include "network/models/model_secrets.h"

namespace {

Json kitJson(const char* text) {
    return Json::parse(text);
}

// An element model whose "name" is required, so that a list or object of it can fail.
struct KitItem {
    std::optional<std::int64_t> id;
    QString name;

    static KitItem fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const KitItem&) const = default;
};

const model_kit::ModelTable<KitItem>& kitItemTable() {
    static const auto table = model_kit::ModelTable<KitItem>("KitItem")
                                  .integer("id", &KitItem::id)
                                  .text("name", &KitItem::name)
                                  .required();
    return table;
}
KitItem KitItem::fromJson(const Json& json) {
    return kitItemTable().read(json);
}
Json KitItem::toJson() const {
    return kitItemTable().write(*this);
}

// One field of every kind, each under the key that names its kind.
struct KitProbe {
    std::optional<std::int64_t> integer;
    std::optional<double> real;
    std::optional<QString> text;
    std::optional<bool> flag;
    std::optional<Json> map;
    std::optional<QString> jsonText;
    QString rawJsonText;
    std::optional<QString> jsonTextOfMap;
    std::optional<QList<QString>> texts;
    std::optional<QList<std::int64_t>> integers;
    std::optional<QList<double>> reals;
    std::optional<QList<Json>> values;
    std::optional<QList<Json>> maps;
    std::optional<QList<KitItem>> list;
    std::optional<KitItem> object;
    std::optional<KitItem> mapObject;
    std::optional<QList<std::pair<QString, KitItem>>> orderedMap;
    std::optional<QList<Json>> rawObjects;
    std::optional<Json> rawObject;
    std::optional<double> strictReal;
    std::optional<QDateTime> dateTime;
};

const model_kit::ModelTable<KitProbe>& kitProbeTable() {
    using P = KitProbe;
    static const auto table = model_kit::ModelTable<P>("KitProbe")
                                  .integer("integer", &P::integer)
                                  .real("real", &P::real)
                                  .text("text", &P::text)
                                  .flag("flag", &P::flag)
                                  .map("map", &P::map)
                                  .jsonText("jsonText", &P::jsonText)
                                  .rawJsonText("rawJsonText", &P::rawJsonText)
                                  .jsonTextOfMap("jsonTextOfMap", &P::jsonTextOfMap)
                                  .texts("texts", &P::texts)
                                  .integers("integers", &P::integers)
                                  .reals("reals", &P::reals)
                                  .values("values", &P::values)
                                  .maps("maps", &P::maps)
                                  .list<KitItem>("list", &P::list)
                                  .object<KitItem>("object", &P::object)
                                  .mapObject<KitItem>("mapObject", &P::mapObject)
                                  .orderedMap<KitItem>("orderedMap", &P::orderedMap)
                                  .rawObjects("rawObjects", &P::rawObjects)
                                  .rawObject("rawObject", &P::rawObject)
                                  .strictReal("strictReal", &P::strictReal)
                                  .dateTime("dateTime", &P::dateTime);
    return table;
}

struct KindCase {
    const char* kind;
    const char* passing;
    std::function<bool(const KitProbe&)> passes;
    const char* failing;
    std::function<bool(const KitProbe&)> empty;
};

QList<KitItem> kitItems(std::initializer_list<std::pair<std::int64_t, const char*>> items) {
    QList<KitItem> out;
    for (const auto& [id, name] : items) out.push_back({id, QString::fromUtf8(name)});
    return out;
}

}  // namespace

TEST(ModelKit, EveryKindReadsItsFormsAndStaysEmptyOnWhatItCannotRead) {
    const std::vector<KindCase> cases = {
        {"integer", R"({"integer": "12.9"})", [](auto& p) { return p.integer == 12; },
         R"({"integer": "twelve"})", [](auto& p) { return !p.integer; }},
        {"real", R"({"real": " 2.5 "})", [](auto& p) { return p.real == 2.5; }, R"({"real": true})",
         [](auto& p) { return !p.real; }},
        {"text", R"({"text": 15})", [](auto& p) { return p.text == "15"; }, R"({"text": "null"})",
         [](auto& p) { return !p.text; }},
        {"flag", R"({"flag": "1"})", [](auto& p) { return p.flag == true; }, R"({"flag": "yes"})",
         [](auto& p) { return !p.flag; }},
        {"map", R"({"map": "{\"a\":1}"})",
         [](auto& p) {
             return p.map == Json{{"a", 1}};
         },
         R"({"map": [1]})", [](auto& p) { return !p.map; }},
        {"jsonText", R"({"jsonText": {"b":1,"a":[1.0]}})",
         [](auto& p) { return p.jsonText == R"({"b":1,"a":[1.0]})"; }, R"({"jsonText": null})",
         [](auto& p) { return !p.jsonText; }},
        {"jsonText keeps a text that holds JSON", R"({"jsonText": "[{\"x\":1}]"})",
         [](auto& p) { return p.jsonText == R"([{"x":1}])"; }, R"({})",
         [](auto& p) { return !p.jsonText; }},
        {"jsonText quotes a plain text", R"({"jsonText": "a"})",
         [](auto& p) { return p.jsonText == R"("a")"; }, R"({"jsonText": null})",
         [](auto& p) { return !p.jsonText; }},
        {"rawJsonText", R"({"rawJsonText": [1,2]})",
         [](auto& p) { return p.rawJsonText == "[1,2]"; }, R"({})",
         [](auto& p) { return p.rawJsonText == "null"; }},
        {"jsonTextOfMap", R"({"jsonTextOfMap": "{\"a\": 1}"})",
         [](auto& p) { return p.jsonTextOfMap == R"({"a":1})"; }, R"({"jsonTextOfMap": "x"})",
         [](auto& p) { return !p.jsonTextOfMap; }},
        {"texts", R"({"texts": "a,b"})",
         [](auto& p) {
             return p.texts == QList<QString>{"a", "b"};
         },
         R"({"texts": null})", [](auto& p) { return !p.texts; }},
        {"integers", R"({"integers": ["3", 4.9, "x"]})",
         [](auto& p) {
             return p.integers == QList<std::int64_t>{3, 4, 0};
         },
         R"({"integers": {"a": 1}})", [](auto& p) { return !p.integers; }},
        {"reals", R"({"reals": "1,2.5"})",
         [](auto& p) {
             return p.reals == QList<double>{1, 2.5};
         },
         R"({"reals": false})", [](auto& p) { return !p.reals; }},
        {"values", R"({"values": [1, "a", {"b": 2}]})",
         [](auto& p) {
             return p.values == QList<Json>{1, "a", Json{{"b", 2}}};
         },
         R"({"values": null})", [](auto& p) { return !p.values; }},
        {"values: one value", R"({"values": 7})",
         [](auto& p) { return p.values == QList<Json>{7}; }, R"({})",
         [](auto& p) { return !p.values; }},
        {"maps", R"({"maps": [{"a": 1}, 2]})",
         [](auto& p) {
             return p.maps == QList<Json>{Json{{"a", 1}}};
         },
         R"({"maps": 3})", [](auto& p) { return !p.maps; }},
        {"list", R"({"list": [{"id": 1, "name": "x"}, 5, "{\"name\": \"y\"}"]})",
         [](auto& p) {
             return p.list == kitItems({{1, "x"}}) + QList<KitItem>{{{}, "y"}};
         },
         R"({"list": [{"id": 1, "name": "x"}, {"id": 2}]})", [](auto& p) { return !p.list; }},
        {"list: a text element that holds no JSON", R"({"list": []})",
         [](auto& p) { return p.list && p.list->isEmpty(); }, R"({"list": ["{oops"]})",
         [](auto& p) { return !p.list; }},
        {"object", R"({"object": "{\"name\": \"x\"}"})",
         [](auto& p) {
             return p.object == KitItem{{}, "x"};
         },
         R"({"object": {}})", [](auto& p) { return !p.object; }},
        {"object: its reader fails", R"({"object": {"name": "x"}})",
         [](auto& p) { return p.object.has_value(); }, R"({"object": {"id": 1}})",
         [](auto& p) { return !p.object; }},
        {"mapObject", R"({"mapObject": {"name": ""}})",
         [](auto& p) {
             return p.mapObject == KitItem{{}, ""};
         },
         R"({"mapObject": [1]})", [](auto& p) { return !p.mapObject; }},
        {"orderedMap", R"({"orderedMap": {"b": {"name": "1"}, "a": {"name": "2"}, "c": 3}})",
         [](auto& p) {
             return p.orderedMap ==
                    QList<std::pair<QString, KitItem>>{{"b", {{}, "1"}}, {"a", {{}, "2"}}};
         },
         R"({"orderedMap": {}})", [](auto& p) { return !p.orderedMap; }},
        {"orderedMap: every entry skipped", R"({"orderedMap": {"a": 1}})",
         [](auto& p) { return p.orderedMap && p.orderedMap->isEmpty(); },
         R"({"orderedMap": "nope"})", [](auto& p) { return !p.orderedMap; }},
        {"rawObjects", R"({"rawObjects": [{"k": 1}, 2, "{\"k\": 2}"]})",
         [](auto& p) {
             return p.rawObjects == QList<Json>{Json{{"k", 1}}, Json{{"k", 2}}};
         },
         R"({"rawObjects": {"k": 1}})", [](auto& p) { return !p.rawObjects; }},
        {"rawObject", R"({"rawObject": {"k": 1}})",
         [](auto& p) {
             return p.rawObject == Json{{"k", 1}};
         },
         R"({"rawObject": {}})", [](auto& p) { return !p.rawObject; }},
        {"strictReal", R"({"strictReal": 3})", [](auto& p) { return p.strictReal == 3.0; },
         R"({"strictReal": null})", [](auto& p) { return !p.strictReal; }},
        {"dateTime", R"({"dateTime": "2024-05-01 10:20:30"})",
         [](auto& p) { return p.dateTime == QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30)); },
         R"({"dateTime": "yesterday"})", [](auto& p) { return !p.dateTime; }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(c.passes(kitProbeTable().read(kitJson(c.passing)))) << c.passing;
        EXPECT_TRUE(c.empty(kitProbeTable().read(kitJson(c.failing)))) << c.failing;
    }
}

TEST(ModelKit, StrictRealRefusesATextAndNamesModelAndKey) {
    try {
        kitProbeTable().read(kitJson(R"({"strictReal": "100"})"));
        FAIL() << "a text was taken for a number";
    } catch (const ModelParseError& error) {
        EXPECT_EQ(error.model(), "KitProbe");
        EXPECT_EQ(error.key(), "strictReal");
    }
}

namespace {

struct KitKeys {
    std::optional<double> nested;
    std::int64_t present = 0;
    std::optional<std::int64_t> readable;
    QString fallback;
    std::int64_t needed = 0;
};

const model_kit::ModelTable<KitKeys>& kitKeysTable() {
    using K = KitKeys;
    static const auto table =
        model_kit::ModelTable<K>("KitKeys")
            .real(model_kit::path({"outer", "inner"}), &K::nested)
            .integer(model_kit::firstPresent({"first", "second"}), &K::present, std::int64_t(-1))
            .integer(model_kit::firstRead({"first", "second"}), &K::readable)
            .text("fallback", &K::fallback, QStringLiteral("none"))
            .integer("needed", &K::needed)
            .required();
    return table;
}

}  // namespace

TEST(ModelKit, KeysAlternativesDefaultsAndRequiredFields) {
    struct Case {
        const char* answer;
        std::optional<double> nested;
        std::int64_t present;
        std::optional<std::int64_t> readable;
        QString fallback;
    };
    const std::vector<Case> cases = {
        {R"({"outer": {"inner": 1.5}, "first": 1, "second": 2, "needed": 0})", 1.5, 1, 1, "none"},
        {R"({"outer": "{\"inner\": \"2\"}", "first": null, "second": 2, "needed": 0})", 2.0, 2, 2,
         "none"},
        // An unreadable first key stops firstPresent but not firstRead.
        {R"({"outer": 5, "first": "x", "second": 2, "fallback": "y", "needed": 0})",
         {},
         -1,
         2,
         "y"},
        {R"({"second": 3, "fallback": null, "needed": "4"})", {}, 3, 3, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const KitKeys keys = kitKeysTable().read(kitJson(c.answer));
        EXPECT_EQ(keys.nested, c.nested);
        EXPECT_EQ(keys.present, c.present);
        EXPECT_EQ(keys.readable, c.readable);
        EXPECT_EQ(keys.fallback, c.fallback);
    }

    for (const char* answer : {R"({})", R"({"needed": null})", R"({"needed": "abc"})", "[1]"}) {
        SCOPED_TRACE(answer);
        try {
            kitKeysTable().read(kitJson(answer));
            FAIL() << "read without its required field";
        } catch (const ModelParseError& error) {
            EXPECT_EQ(error.key(), "needed");
            EXPECT_EQ(error.message(), R"(KitKeys: "needed" is missing or unreadable)");
        }
    }
}

TEST(ModelKit, WriterKeepsTableOrderWritesNullForEmptyAndReadsBack) {
    struct Written {
        std::optional<std::int64_t> id;
        QString name;
        std::optional<QList<KitItem>> items;
        std::optional<QString> hidden;
        double price = 0;
        bool operator==(const Written&) const = default;
    };
    const auto table = model_kit::ModelTable<Written>("Written")
                           .integer("id", &Written::id)
                           .text("name", &Written::name, QString())
                           .list<KitItem>("items", &Written::items)
                           .text("hidden", &Written::hidden)
                           .notWritten()
                           .real("price", &Written::price, 0.0);
    const Written value{{}, "n", kitItems({{1, "a"}}), "h", 2};
    const Json written = table.write(value);
    EXPECT_EQ(written.dump(),
              R"({"id":null,"name":"n","items":[{"id":1,"name":"a"}],"price":2.0})");
    Written back = table.read(written);
    EXPECT_FALSE(back.hidden);
    back.hidden = value.hidden;
    EXPECT_EQ(back, value);
    EXPECT_EQ(table.write(back).dump(), written.dump());
}

TEST(ModelKit, IdsBeyondTwoToTheFiftyThreeSurvive) {
    struct Ids {
        std::optional<std::int64_t> number;
        std::optional<std::int64_t> fromText;
        std::optional<QString> asText;
    };
    const auto table = model_kit::ModelTable<Ids>("Ids")
                           .integer("number", &Ids::number)
                           .integer("fromText", &Ids::fromText)
                           .text("asText", &Ids::asText);
    const Ids ids = table.read(kitJson(R"({"number": 9007199254740993,
        "fromText": "9223372036854775807", "asText": 9007199254740995})"));
    EXPECT_EQ(ids.number, 9007199254740993LL);
    EXPECT_EQ(ids.fromText, 9223372036854775807LL);
    EXPECT_EQ(ids.asText, "9007199254740995");
    EXPECT_EQ(Json(*ids.number).dump(), "9007199254740993");
}

TEST(ModelKit, BoxCopiesDeeplyAndComparesValues) {
    model_kit::Box<KitItem> a(KitItem{1, "a"});
    model_kit::Box<KitItem> b = a;
    EXPECT_EQ(a, b);
    b->name = "b";
    EXPECT_EQ(a->name, "a");
    EXPECT_FALSE(a == b);
    EXPECT_EQ(b.take(), (KitItem{1, "b"}));
    EXPECT_FALSE(b.has_value());
    EXPECT_EQ(b, model_kit::Box<KitItem>());
}

TEST(ModelSecrets, RedactsSecretValuesAtAnyDepthAndKeepsTheRest) {
    const Json answer = kitJson(
        R"({"data": [{"id": 1, "password": "p", "otp_code": null, "nested": {"token": "t"}}],
            "access_token": "a", "pin": "1"})");
    EXPECT_EQ(ModelSecrets::redactForLog(answer).dump(),
              R"({"data":[{"id":1,"password":"***","otp_code":null,"nested":{"token":"***"}}],)"
              R"("access_token":"***","pin":"1"})");
}

namespace {

TEST(ModelKit, NonFiniteMoneyReadsAsNoAmount) {
    const char* forms[] = {R"("NaN")", R"("Infinity")", R"("-Infinity")", R"("1e400")"};
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        const std::string value(form);
        const KitProbe read = kitProbeTable().read(
            kitJson(("{\"real\": " + value + ", \"reals\": [1, " + value + "]}").c_str()));
        EXPECT_FALSE(read.real.has_value());
        EXPECT_FALSE(read.reals.has_value());
    }
    // A decoded value that is no finite number is refused where numbers are required.
    EXPECT_THROW(kitProbeTable().read(Json{{"strictReal", std::numeric_limits<double>::infinity()}}),
                 ModelParseError);
    // Ordinary amounts still read.
    EXPECT_EQ(kitProbeTable().read(kitJson(R"({"real": "1500.5"})")).real, 1500.5);
}

}  // namespace
