#include "store_test_model.h"

#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "data/store/store.h"
#include "data/store/store_exception.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <sqlite3.h>

using namespace store_test;  // NOLINT: test file

namespace {

class StoreReplaceAllTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path() + "/app_database", testModel());
        std::vector<TLog> old{log("old 1"), log("old 2"), log("old 3")};
        store_->box<TLog>().putMany(old);
    }

    static TLog log(const char* message, int64_t id = 0) {
        TLog l;
        l.id = id;
        l.message = QString::fromUtf8(message);
        return l;
    }

    std::vector<QString> messages() {
        std::vector<QString> out;
        for (const TLog& l : store_->box<TLog>().getAll()) out.push_back(l.message);
        return out;
    }

    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
};

TEST_F(StoreReplaceAllTest, AFailureOnTheWayKeepsEveryOldRow) {
    // The second object cannot be stored (a negative id), after the old rows were removed and
    // the first new one was put, inside the same transaction.
    std::vector<TLog> incoming{log("new 1"), log("broken", -5)};
    EXPECT_THROW(store::replaceAll(store_->box<TLog>(), incoming), store::StoreException);
    EXPECT_THAT(messages(), ::testing::ElementsAre("old 1", "old 2", "old 3"));
    // The store is usable afterwards.
    std::vector<TLog> good{log("new 1")};
    store::replaceAll(store_->box<TLog>(), good);
    EXPECT_THAT(messages(), ::testing::ElementsAre("new 1"));
}

TEST_F(StoreReplaceAllTest, AnotherConnectionSeesTheNewRowsAtOnce) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store_->databasePath().toUtf8().constData(), &other,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    auto otherMessages = [other] {
        std::vector<std::string> out;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(other, "SELECT message FROM \"TLog\" ORDER BY id", -1, &statement,
                           nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return out;
    };
    EXPECT_EQ(otherMessages().size(), 3u);
    TLog single = log("only");
    const int64_t id = store::replaceAll(store_->box<TLog>(), single);
    EXPECT_EQ(single.id, id);
    EXPECT_THAT(otherMessages(), ::testing::ElementsAre("only"));
    sqlite3_close(other);
}

}  // namespace
