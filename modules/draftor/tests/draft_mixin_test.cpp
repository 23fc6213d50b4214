#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/clock.h"
#include "draftor/draft_box.h"
#include "draftor/draft_mixin.h"
#include "draftor/draftor.h"
#include "draftor/draftor_config.h"

using namespace std::chrono_literals;

namespace {

class DraftMixinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        box.open(dir.path());
    }
    std::optional<Json> stored(const QString& key) const { return box.get(key); }

    QTemporaryDir dir;
    ManualClock clock;
    ScopedClockOverride useClock{clock};
    DraftBox box;
    std::vector<std::exception_ptr> errors;
    DraftMixin drafts{QStringLiteral("OrderingOrderBloc"), {},
                      [this](std::exception_ptr e) { errors.push_back(e); }, &box};
};

TEST(DraftorConfigTest, AKeyBelongsToAPrefixOnlyThroughAFullStop) {
    struct Case {
        const char* key;
        bool mine;
    } cases[] = {
        {"OrderingOrderBloc.order", true},
        {"OrderingOrderBlocX.order", false},
        {"OrderingOrderBloc", false},
        {"OrderingOrderBlocorder", false},
        {"OrderingOrderBloc.", true},
        {"xOrderingOrderBloc.order", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(DraftorConfig::checkDraftKey(QStringLiteral("OrderingOrderBloc"),
                                               QString::fromLatin1(c.key)),
                  c.mine);
    }
}

TEST_F(DraftMixinTest, DebouncedSavesKeepOnlyTheLastValueOnePeriodAfterTheLastSave) {
    drafts.saveToDraft("order", "a", {}, 1000ms);
    clock.advance(600ms);
    drafts.saveToDraft("order", "b", {}, 1000ms);
    clock.advance(600ms);
    drafts.saveToDraft("order", "c", {}, 1000ms);
    clock.advance(999ms);
    EXPECT_FALSE(stored("OrderingOrderBloc.order"));
    clock.advance(1ms);
    EXPECT_EQ(stored("OrderingOrderBloc.order"), Json("c"));
    EXPECT_EQ(drafts.pendingSaves(), 0);
}

TEST_F(DraftMixinTest, ASaveWithoutDebounceCancelsThePendingOne) {
    drafts.saveToDraft("order", "late", {}, 1000ms);
    drafts.saveToDraft("order", "now");
    EXPECT_EQ(stored("OrderingOrderBloc.order"), Json("now"));
    clock.advance(5s);
    EXPECT_EQ(stored("OrderingOrderBloc.order"), Json("now"));
}

TEST_F(DraftMixinTest, AConverterThatGivesNothingStoresTheRawValue) {
    drafts.saveToDraft("a", 5, [](const Json&) { return std::optional<Json>(); });
    drafts.saveToDraft("b", 5, [](const Json& v) { return std::optional<Json>(v.dump()); });
    EXPECT_EQ(stored("OrderingOrderBloc.a"), Json(5));
    EXPECT_EQ(stored("OrderingOrderBloc.b"), Json("5"));
}

TEST_F(DraftMixinTest, ReopenHandsOverOnlyThisMachinesKeysWithoutPrefix) {
    box.put("OrderingOrderBlocX.order", "other");
    box.put("OrderingProductBloc.order", "other");
    drafts.saveToDraft("order", "mine");
    drafts.saveToDraft("isSplitItem", true);
    DraftMixin::DraftMap seen;
    const auto state = drafts.reopenDraft<int>([&](const DraftMixin::DraftMap& map) {
        seen = map;
        return std::optional<int>(1);
    });
    EXPECT_EQ(state, 1);
    EXPECT_EQ(seen, (DraftMixin::DraftMap{{"isSplitItem", true}, {"order", "mine"}}));
}

TEST_F(DraftMixinTest, ReopenOnAnEmptyBoxPassesAnEmptyMapAndFailuresGoToTheHook) {
    bool empty = false;
    drafts.reopenDraft<int>([&](const DraftMixin::DraftMap& map) {
        empty = map.empty();
        return std::optional<int>();
    });
    EXPECT_TRUE(empty);
    const auto failed = drafts.reopenDraft<int>(
        [](const DraftMixin::DraftMap&) -> std::optional<int> { throw std::runtime_error("x"); });
    EXPECT_FALSE(failed);
    EXPECT_EQ(errors.size(), 1u);
    box.close();
    EXPECT_FALSE(drafts.reopenDraft<int>([](const DraftMixin::DraftMap&) {
        return std::optional<int>(1);
    }));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(DraftMixinTest, ClearingCancelsPendingSavesSoNoDraftComesBack) {
    drafts.saveToDraft("order", "pending", {}, 1000ms);
    drafts.saveToDraft("customer", "x");
    box.put("OrderingProductBloc.productDiff", "{}");
    drafts.clearDraft();
    clock.advance(2s);
    EXPECT_EQ(box.keys(), QStringList{"OrderingProductBloc.productDiff"});
}

TEST_F(DraftMixinTest, ClearingOneKeyLeavesTheOthersAndCancelsItsPendingSave) {
    drafts.saveToDraft("order", "o");
    drafts.saveToDraft("customer", "c");
    drafts.saveToDraft("order", "pending", {}, 1000ms);
    drafts.clearDraftKey("order");
    clock.advance(2s);
    EXPECT_EQ(box.keys(), QStringList{"OrderingOrderBloc.customer"});
}

TEST_F(DraftMixinTest, NothingIsWrittenWhileDraftsAreOffOrTheBoxIsClosed) {
    bool on = false;
    DraftMixin picker(QStringLiteral("OrderingOrderBloc"), [&] { return on; }, {}, &box);
    picker.saveToDraft("order", "x");
    EXPECT_FALSE(picker.reopenDraft<int>([](const DraftMixin::DraftMap&) {
        return std::optional<int>(1);
    }));
    EXPECT_TRUE(box.keys().isEmpty());
    box.close();
    drafts.saveToDraft("order", "x");
    drafts.clearDraft();
    EXPECT_TRUE(errors.empty());
}

class DraftorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Draftor::instance().init(dir.path());
    }
    void TearDown() override { Draftor::instance().close(); }
    QTemporaryDir dir;
};

TEST_F(DraftorTest, ExistenceFollowsThePrefixAndTheValidator) {
    Draftor& draftor = Draftor::instance();
    draftor.box().put("OrderingOrderBlocX.order", "x");
    EXPECT_FALSE(draftor.checkDraftExists("OrderingOrderBloc"));
    draftor.box().put("OrderingOrderBloc.order", "{\"a\":1}");
    EXPECT_TRUE(draftor.checkDraftExists("OrderingOrderBloc"));
    QString seen;
    EXPECT_FALSE(draftor.checkDraftExists("OrderingOrderBloc", [&](const auto& read) {
        seen = QString::fromStdString(read("order")->template get<std::string>());
        return !read("missing").has_value() && false;
    }));
    EXPECT_EQ(seen, "{\"a\":1}");
    draftor.clearDraft("OrderingOrderBloc");
    EXPECT_EQ(draftor.box().keys(), QStringList{"OrderingOrderBlocX.order"});
}

TEST_F(DraftorTest, AClosedBoxIsRefusedWithItsMessage) {
    Draftor::instance().close();
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0) Draftor::instance().clearDraft("OrderingOrderBloc");
            else Draftor::instance().checkDraftExists("OrderingOrderBloc");
            ADD_FAILURE() << "no error";
        } catch (const DraftorError& e) {
            EXPECT_STREQ(e.what(),
                         "Draftor box is not open, please call `Draftor.instance.init()` first.");
        }
    }
}

}  // namespace
