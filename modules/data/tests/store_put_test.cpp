#include "store_test_model.h"

#include "data/store/box.h"
#include "data/store/store.h"
#include "data/store/store_exception.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <functional>

using namespace store_test;  // NOLINT: test file
using store::P;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path() + "/app_database", testModel());
    }
    store::Store& store() { return *store_; }

    // Rows of a link table, as (owner, target) in position order.
    std::vector<std::pair<int64_t, int64_t>> links(uint32_t relationId) {
        store::Statement s(
            store_->handle(),
            "SELECT owner, target FROM " + store_->linkTable(relationId) + " ORDER BY owner, pos");
        std::vector<std::pair<int64_t, int64_t>> rows;
        while (s.step()) rows.emplace_back(s.columnInt64(0), s.columnInt64(1));
        return rows;
    }

    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
};

TOption option(const QString& key, const QString& name) {
    TOption o;
    o.optionKey = key;
    o.name = name;
    return o;
}

TLine line(const QString& key, double quantity) {
    TLine l;
    l.lineKey = key;
    l.orderKey = QStringLiteral("o1");
    l.quantity = quantity;
    return l;
}

std::chrono::system_clock::time_point fromMicros(int64_t micros) {
    return std::chrono::system_clock::time_point(std::chrono::microseconds(micros));
}

// Each case runs on a fresh store; together they are the put rules.
struct PutCase {
    const char* name;
    std::function<void(store::Store&)> run;
};

const PutCase kPutCases[] = {
    {"integer key: a fresh object replaces the stored one",
     [](store::Store& s) {
         auto& box = s.box<TCategory>();
         TCategory first;
         first.categoryId = 5;
         first.name = QStringLiteral("Drinks");
         const int64_t firstId = box.put(first);
         TCategory fresh;
         fresh.categoryId = 5;
         fresh.name = QStringLiteral("Cold drinks");
         const int64_t freshId = box.put(fresh);
         EXPECT_NE(freshId, firstId);
         EXPECT_EQ(fresh.id, freshId);
         EXPECT_EQ(box.count(), 1);
         EXPECT_FALSE(box.get(firstId).has_value());
         EXPECT_EQ(box.get(freshId)->name, QStringLiteral("Cold drinks"));
     }},
    {"string key: a fresh object replaces the stored one",
     [](store::Store& s) {
         auto& box = s.box<TOption>();
         TOption a = option("x", "Sugar");
         TOption b = option("x", "Less sugar");
         box.put(a);
         box.put(b);
         ASSERT_EQ(box.count(), 1);
         EXPECT_EQ(box.getAll().front().name, QStringLiteral("Less sugar"));
         EXPECT_EQ(box.getAll().front().id, b.id);
     }},
    {"a stored object taking another's key removes that one",
     [](store::Store& s) {
         auto& box = s.box<TCategory>();
         TCategory a;
         a.categoryId = 1;
         TCategory b;
         b.categoryId = 2;
         box.put(a);
         box.put(b);
         a.categoryId = 2;
         box.put(a);
         EXPECT_EQ(box.count(), 1);
         EXPECT_TRUE(box.contains(a.id));
     }},
    {"null keys do not collide",
     [](store::Store& s) {
         auto& box = s.box<TCategory>();
         box.put(TCategory{});
         box.put(TCategory{});
         EXPECT_EQ(box.count(), 2);
     }},
    {"keyless duplicates stay two",
     [](store::Store& s) {
         auto& box = s.box<TLog>();
         TLog a{0, QStringLiteral("printer offline")};
         TLog b = a;
         box.put(a);
         box.put(b);
         EXPECT_EQ(box.count(), 2);
         EXPECT_NE(a.id, b.id);
     }},
    {"program-chosen id 1 is kept and overwritten in place",
     [](store::Store& s) {
         auto& box = s.box<TCounter>();
         TCounter counter{1, 0, {}, std::nullopt};
         EXPECT_EQ(box.put(counter), 1);
         counter.lastCode = 56;
         counter.returnedCodes = {QStringLiteral("12"), QStringLiteral("15")};
         box.put(counter);
         EXPECT_EQ(box.count(), 1);
         const auto stored = box.get(1);
         ASSERT_TRUE(stored);
         EXPECT_EQ(stored->lastCode, 56);
         EXPECT_EQ(stored->returnedCodes, (QStringList{"12", "15"}));
         EXPECT_FALSE(stored->lastResetDate.has_value());
     }},
    {"an id the store never gave is refused",
     [](store::Store& s) {
         auto& box = s.box<TLog>();
         TLog log{99, QStringLiteral("x")};
         EXPECT_THROW(box.put(log), store::StoreException);
         EXPECT_EQ(box.count(), 0);
     }},
    {"a removed object put again under its id comes back",
     [](store::Store& s) {
         auto& box = s.box<TLog>();
         TLog log{0, QStringLiteral("x")};
         const int64_t id = box.put(log);
         box.remove(id);
         box.put(log);
         EXPECT_EQ(log.id, id);
         EXPECT_TRUE(box.contains(id));
     }},
    {"null and 0, empty text, false round trip apart",
     [](store::Store& s) {
         auto& box = s.box<TValues>();
         TValues zeros;
         zeros.number = 0;
         zeros.text = QStringLiteral("");
         zeros.flag = false;
         zeros.amount = 0.0;
         zeros.strings = QStringList{};
         TValues nulls;
         box.put(zeros);
         box.put(nulls);
         const auto z = box.get(*zeros.id);
         const auto n = box.get(*nulls.id);
         ASSERT_TRUE(z && n);
         EXPECT_EQ(z->number, std::optional<int64_t>(0));
         EXPECT_EQ(z->text, std::optional<QString>(QString()));
         EXPECT_EQ(z->flag, std::optional<bool>(false));
         EXPECT_EQ(z->amount, std::optional<double>(0.0));
         EXPECT_EQ(z->strings, std::optional<QStringList>(QStringList{}));
         EXPECT_FALSE(n->number || n->text || n->flag || n->amount || n->when || n->strings);
         // Non-optional fields read back as their defaults.
         EXPECT_EQ(n->plainNumber, 0);
         EXPECT_TRUE(n->plainText.isEmpty());
         EXPECT_FALSE(n->plainFlag);
         EXPECT_TRUE(store::equalFields(*z, zeros));
     }},
    {"values of every kind round trip",
     [](store::Store& s) {
         auto& box = s.box<TValues>();
         TValues v;
         v.number = -9007199254740993LL;
         v.text = QStringLiteral("Cà phê sữa đá 🍹 \"quoted\" ' ; DROP TABLE");
         v.flag = true;
         v.amount = 0.1 + 0.2;
         v.plainNumber = INT64_MAX;
         v.plainText = QStringLiteral("Trà đào");
         v.plainFlag = true;
         v.plainAmount = -1e300;
         v.longs = {3, -1, INT64_MIN};
         v.strings = QStringList{"a", "", "ễ"};
         box.put(v);
         const auto back = box.get(*v.id);
         ASSERT_TRUE(back);
         EXPECT_TRUE(store::equalFields(*back, v));
     }},
    {"dates keep whole milliseconds, earlier on both sides of 1970, read back local",
     [](store::Store& s) {
         auto& box = s.box<TValues>();
         struct DateCase {
             int64_t micros;
             int64_t expectedMs;
         };
         const DateCase dates[] = {{1234567, 1234}, {1699999999999999, 1699999999999},
                                   {-1, -1},        {-1500, -2},
                                   {-2000, -2},     {-86400000000LL - 999, -86400001}};
         for (const auto& d : dates) {
             TValues v;
             v.instant = fromMicros(d.micros);
             v.when = QDateTime::fromMSecsSinceEpoch(d.micros / 1000, Qt::UTC);
             box.put(v);
             const auto back = box.get(*v.id);
             ASSERT_TRUE(back);
             EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(
                           back->instant.time_since_epoch())
                           .count(),
                       d.expectedMs)
                 << d.micros;
             EXPECT_EQ(back->when->timeSpec(), Qt::LocalTime);
             EXPECT_EQ(back->when->toMSecsSinceEpoch(), d.micros / 1000);
         }
     }},
    {"a to-many list keeps its order and loads on first access",
     [](store::Store& s) {
         TOrder order;
         order.localId = QStringLiteral("o1");
         order.lines.set({line("l3", 3), line("l1", 1), line("l2", 2)});
         s.box<TOrder>().put(order);
         EXPECT_FALSE(order.lines.isDirty());
         for (const auto& l : order.lines) EXPECT_NE(l.id, 0);

         auto stored = s.box<TOrder>().get(order.id);
         ASSERT_TRUE(stored);
         EXPECT_FALSE(stored->lines.isLoaded());
         // Changed after the read but before the first access: the list shows the change.
         TLine changed = *s.box<TLine>().get(order.lines[1].id);
         changed.quantity = 10;
         s.box<TLine>().put(changed);
         ASSERT_EQ(stored->lines.size(), 3u);
         EXPECT_EQ(stored->lines[0].lineKey, QStringLiteral("l3"));
         EXPECT_EQ(stored->lines[1].lineKey, QStringLiteral("l1"));
         EXPECT_EQ(stored->lines[1].quantity, 10);
         EXPECT_EQ(stored->lines[2].lineKey, QStringLiteral("l2"));
     }},
    {"links to a replaced target follow it (two relations, one key)",
     [](store::Store& s) {
         TGroup group;
         group.groupKey = QStringLiteral("toppings");
         group.items.set({option("pearl", "Pearl"), option("jelly", "Jelly")});
         s.box<TGroup>().put(group);
         TLine l = line("l1", 1);
         l.options.set({option("pearl", "Pearl")});
         s.box<TLine>().put(l);
         // The catalogue sync stores a fresh copy of the option.
         TOption fresh = option("pearl", "Black pearl");
         s.box<TOption>().put(fresh);

         EXPECT_EQ(s.box<TOption>().count(), 2);
         const auto storedGroup = s.box<TGroup>().get(group.id);
         ASSERT_EQ(storedGroup->items.size(), 2u);
         EXPECT_EQ(storedGroup->items[0].id, fresh.id);
         EXPECT_EQ(storedGroup->items[0].name, QStringLiteral("Black pearl"));
         EXPECT_EQ(storedGroup->items[1].optionKey, QStringLiteral("jelly"));
         const auto storedLine = s.box<TLine>().get(l.id);
         ASSERT_EQ(storedLine->options.size(), 1u);
         EXPECT_EQ(storedLine->options[0].id, fresh.id);
     }},
    {"a fresh owner without a list keeps the replaced owner's links",
     [](store::Store& s) {
         TOrder order;
         order.localId = QStringLiteral("o1");
         order.lines.set({line("a", 1), line("b", 2)});
         s.box<TOrder>().put(order);
         TOrder fresh;
         fresh.localId = QStringLiteral("o1");
         fresh.note = QStringLiteral("edited");
         s.box<TOrder>().put(fresh);
         EXPECT_EQ(s.box<TOrder>().count(), 1);
         const auto stored = s.box<TOrder>().get(fresh.id);
         ASSERT_EQ(stored->lines.size(), 2u);
         EXPECT_EQ(stored->lines[1].lineKey, QStringLiteral("b"));
         // and its own list object shows them too
         EXPECT_EQ(fresh.lines.size(), 2u);
     }},
    {"a fresh owner with its own list replaces the old links",
     [](store::Store& s) {
         TOrder order;
         order.localId = QStringLiteral("o1");
         order.lines.set({line("a", 1), line("b", 2)});
         s.box<TOrder>().put(order);
         TOrder copy;
         copy.localId = QStringLiteral("o1");
         copy.lines.set({line("b", 5), line("c", 1)});
         s.box<TOrder>().put(copy);
         const auto stored = s.box<TOrder>().get(copy.id);
         ASSERT_EQ(stored->lines.size(), 2u);
         EXPECT_EQ(stored->lines[0].lineKey, QStringLiteral("b"));
         EXPECT_EQ(stored->lines[0].quantity, 5);
         EXPECT_EQ(stored->lines[1].lineKey, QStringLiteral("c"));
         // "a" is still a stored line of its own (lines are removed by their owners' code).
         EXPECT_EQ(s.box<TLine>().count(), 3);
     }},
    {"two items with one key in one list link to the survivor",
     [](store::Store& s) {
         TLine l = line("l1", 1);
         l.options.set({option("x", "first"), option("x", "second")});
         s.box<TLine>().put(l);
         const auto stored = s.box<TLine>().get(l.id);
         ASSERT_EQ(stored->options.size(), 2u);
         EXPECT_EQ(stored->options[0].name, QStringLiteral("second"));
         EXPECT_EQ(stored->options[1].name, QStringLiteral("second"));
     }},
};

TEST_F(StoreTest, PutCases) {
    for (const PutCase& c : kPutCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        auto s = store::Store::open(dir.path() + "/app_database", testModel());
        c.run(*s);
    }
}

TEST_F(StoreTest, RemovingAnObjectLeavesNoLinkToOrFromIt) {
    TGroup group;
    group.groupKey = QStringLiteral("g");
    group.items.set({option("a", "A"), option("b", "B")});
    store().box<TGroup>().put(group);
    TLine l = line("l1", 1);
    l.options.set({option("a", "A")});
    store().box<TLine>().put(l);

    // (The line's copy of "a" replaced the group's: remove it by key.)
    EXPECT_EQ(store().box<TOption>().query(P<&TOption::optionKey>.equals("a")).remove(), 1);
    const auto storedGroup = store().box<TGroup>().get(group.id);
    ASSERT_EQ(storedGroup->items.size(), 1u);
    EXPECT_EQ(storedGroup->items[0].optionKey, QStringLiteral("b"));
    EXPECT_TRUE(store().box<TLine>().get(l.id)->options.empty());

    store().box<TGroup>().remove(group.id);
    EXPECT_TRUE(links(3).empty());
    store().box<TLine>().removeAll();
    EXPECT_TRUE(links(2).empty());
    EXPECT_EQ(store().box<TOption>().count(), 1);
}

TEST_F(StoreTest, AFailedPutManyOrTransactionLeavesNothingBehind) {
    auto& logs = store().box<TLog>();
    std::vector<TLog> batch{{0, "a"}, {0, "b"}, {77, "never given"}};
    EXPECT_THROW(logs.putMany(batch), store::StoreException);
    EXPECT_EQ(logs.count(), 0);

    EXPECT_THROW(store().runInTransaction([&] {
        TOrder order;
        order.localId = QStringLiteral("o");
        order.lines.set({line("l", 1)});
        store().box<TOrder>().put(order);
        TLog log{0, "x"};
        logs.put(log);
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(logs.count(), 0);
    EXPECT_EQ(store().box<TOrder>().count(), 0);
    EXPECT_EQ(store().box<TLine>().count(), 0);

    // A nested step that fails rolls back alone.
    store().runInTransaction([&] {
        TLog kept{0, "kept"};
        logs.put(kept);
        try {
            store().runInTransaction([&] {
                TLog dropped{0, "dropped"};
                logs.put(dropped);
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error&) {
        }
    });
    ASSERT_EQ(logs.count(), 1);
    EXPECT_EQ(logs.getAll().front().message, QStringLiteral("kept"));
}

TEST_F(StoreTest, ANestedStepRolledBackTakesItsReplacementsAndChangesWithIt) {
    TOrder order;
    order.localId = QStringLiteral("o1");
    order.lines.set({line("a", 1)});
    store().box<TOrder>().put(order);
    const TLine stored = order.lines[0];
    QSignalSpy logSpy(store().box<TLog>().notifier(), &store::BoxNotifier::changed);

    store().runInTransaction([&] {
        try {
            store().runInTransaction([&] {
                // A fresh copy of line "a" replaces the stored one, and a log is written...
                TLine fresh = line("a", 2);
                store().box<TLine>().put(fresh);
                TLog log{0, QStringLiteral("dropped")};
                store().box<TLog>().put(log);
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error&) {
        }
        // ...but that step never happened: the stored line is still the one to link to.
        TOrder again = *store().box<TOrder>().get(order.id);
        again.lines.set({stored});
        store().box<TOrder>().put(again);
    });

    const auto back = store().box<TOrder>().get(order.id);
    ASSERT_EQ(back->lines.size(), 1u);
    EXPECT_EQ(back->lines[0].id, stored.id);
    EXPECT_EQ(back->lines[0].quantity, 1);
    EXPECT_EQ(links(1), (std::vector<std::pair<int64_t, int64_t>>{{order.id, stored.id}}));
    EXPECT_EQ(logSpy.count(), 0);
}

TEST_F(StoreTest, QueriesFilterOrderAndRemove) {
    auto& box = store().box<TOption>();
    std::vector<TOption> options{option("a", "Cà Phê Sữa"), option("b", "Trà Đào"),
                                 option("c", "cà phê đen"), option("d", "Nước cam")};
    options[0].price = 25;
    options[1].price = 30;
    options[2].price = 20;
    options[3].price = 30;
    options.push_back(TOption{0, QStringLiteral("e"), std::nullopt, 5});
    box.putMany(options);

    auto names = [](const std::vector<TOption>& found) {
        std::vector<QString> result;
        for (const auto& o : found) result.push_back(o.optionKey.value_or(""));
        return result;
    };
    using ::testing::ElementsAre;
    EXPECT_THAT(names(box.query(P<&TOption::optionKey>.equals("b")).find()), ElementsAre("b"));
    EXPECT_THAT(names(box.query(P<&TOption::price>.greaterOrEqual(25))
                          .order(P<&TOption::price>, true)
                          .find()),
                ElementsAre("b", "d", "a"));
    EXPECT_THAT(names(box.query(P<&TOption::name>.contains("cà phê", false)).find()),
                ElementsAre("a", "c"));
    EXPECT_THAT(names(box.query(P<&TOption::name>.contains("cà phê")).find()), ElementsAre("c"));
    // Plain ASCII text folds on its own path: upper, lower and mixed case meet.
    EXPECT_THAT(names(box.query(P<&TOption::name>.contains("CAM", false)).find()), ElementsAre("d"));
    EXPECT_THAT(names(box.query(P<&TOption::optionKey>.contains("B", false)).find()),
                ElementsAre("b"));
    EXPECT_THAT(names(box.query(P<&TOption::name>.contains("NƯỚC", false)).find()),
                ElementsAre("d"));
    EXPECT_THAT(names(box.query(P<&TOption::name>.startsWith("Trà")).find()), ElementsAre("b"));
    EXPECT_THAT(names(box.query(P<&TOption::name>.endsWith("cam")).find()), ElementsAre("d"));
    EXPECT_THAT(names(box.query(P<&TOption::name>.isNull()).find()), ElementsAre("e"));
    EXPECT_THAT(names(box.query(P<&TOption::optionKey>.oneOf({"a", "d", "zz"})).find()),
                ElementsAre("a", "d"));
    EXPECT_THAT(
        names(box.query(P<&TOption::price>.lessThan(21) || P<&TOption::optionKey>.equals("b"))
                  .find()),
        ElementsAre("b", "c", "e"));
    EXPECT_THAT(names(box.query(P<&TOption::price>.between(20, 25) && P<&TOption::name>.notNull())
                          .order(P<&TOption::name>)
                          .find()),
                ElementsAre("a", "c"));
    // Values are parameters, never SQL.
    EXPECT_TRUE(box.query(P<&TOption::optionKey>.equals("a' OR '1'='1")).find().empty());

    auto query = box.query(P<&TOption::price>.equals(30)).build();
    EXPECT_EQ(query.count(), 2);
    EXPECT_THAT(names(query.find(1, 1)), ElementsAre("d"));
    EXPECT_EQ(query.findFirst()->optionKey, QStringLiteral("b"));
    EXPECT_EQ(query.remove(), 2);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(query.count(), 0);
}

TEST_F(StoreTest, BoxesNotifyAfterEachCommitThatTouchedThem) {
    store::BoxNotifier* logs = store().box<TLog>().notifier();
    store::BoxNotifier* orders = store().box<TOrder>().notifier();
    store::BoxNotifier* lines = store().box<TLine>().notifier();
    QSignalSpy logSpy(logs, &store::BoxNotifier::changed);
    QSignalSpy orderSpy(orders, &store::BoxNotifier::changed);
    QSignalSpy lineSpy(lines, &store::BoxNotifier::changed);

    std::vector<TLog> batch{{0, "a"}, {0, "b"}, {0, "c"}};
    store().box<TLog>().putMany(batch);
    EXPECT_EQ(logSpy.count(), 1);
    EXPECT_EQ(orderSpy.count(), 0);

    TOrder order;
    order.localId = QStringLiteral("o");
    order.lines.set({line("l", 1)});
    store().box<TOrder>().put(order);
    EXPECT_EQ(orderSpy.count(), 1);
    EXPECT_EQ(lineSpy.count(), 1);

    try {
        store().runInTransaction([&] {
            TLog log{0, "x"};
            store().box<TLog>().put(log);
            throw std::runtime_error("rolled back");
        });
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(logSpy.count(), 1);
    EXPECT_FALSE(store().box<TLog>().remove(12345));
    EXPECT_EQ(logSpy.count(), 1);
}

TEST_F(StoreTest, OneOpenStorePerFolderInAProcess) {
    const QString folder = dir_.path() + "/app_database";
    EXPECT_TRUE(store::Store::isOpen(folder));
    EXPECT_EQ(store::Store::attach(folder, testModel()), store_);
    EXPECT_EQ(store::Store::open(folder + "/../app_database", testModel()), store_);
    TLog log{0, "shared"};
    store_->box<TLog>().put(log);
    EXPECT_EQ(store::Store::attach(folder, testModel())->box<TLog>().count(), 1);

    const QString other = dir_.path() + "/other";
    EXPECT_EQ(store::Store::attach(other, testModel()), nullptr);

    store_.reset();
    EXPECT_FALSE(store::Store::isOpen(folder));
    auto reopened = store::Store::open(folder, testModel());
    EXPECT_EQ(reopened->box<TLog>().getAll().front().message, QStringLiteral("shared"));
    EXPECT_EQ(reopened->integrityCheck(), QStringLiteral("ok"));
}

// The binding of a class must say what the model says.
struct TBadCategory {
    int64_t id = 0;
    std::optional<int64_t> categoryId;
    std::optional<QString> name;
    std::optional<int64_t> parentId;
    static const store::EntityDef<TBadCategory>& storeEntity() {
        static const store::EntityDef<TBadCategory> def{
            "TCategory",
            1,
            {
                STORE_FIELD(TBadCategory, id, 1, 1001001ULL, store::PropertyFlags::kObjectId),
                // The key lacks its flags.
                STORE_FIELD(TBadCategory, categoryId, 2, 1001002ULL),
                STORE_FIELD(TBadCategory, name, 3, 1001003ULL),
                STORE_FIELD(TBadCategory, parentId, 4, 1001004ULL,
                            store::PropertyFlags::kValueIndex),
            },
            {}};
        return def;
    }
};

TEST_F(StoreTest, ABindingThatDisagreesWithTheModelIsRefused) {
    try {
        store().box<TBadCategory>();
        FAIL() << "expected a refusal";
    } catch (const store::StoreException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("categoryId"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("32808"));
    }
}

TEST_F(StoreTest, AStoredPropertyWithAnotherUidIsRefused) {
    store().box<TCategory>();
    store::Statement tamper(store().handle(),
                            "UPDATE _store_property SET uid = 42 WHERE entity_id = 1 AND id = 3");
    tamper.run();
    const QString folder = store().directory();
    store_.reset();
    auto reopened = store::Store::open(folder, testModel());
    try {
        reopened->box<TCategory>();
        FAIL() << "expected a refusal";
    } catch (const store::ModelMismatchException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("property 3 of TCategory"));
    }
}

}  // namespace
