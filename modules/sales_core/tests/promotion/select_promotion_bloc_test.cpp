#include <gtest/gtest.h>

#include "common/input/text_controller.h"
#include "promotion_picker_fakes.h"
#include "resources/app_locale.h"
#include "resources/s.h"

using namespace select_promotion;

namespace {

class SelectPromotionBlocTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    PromotionTestBed bed;
    PromotionPickerLog log;
    std::unique_ptr<SelectPromotionBloc> bloc;

    void start(SelectPromotionPageArgs args, std::vector<SaleChannel> channels = {}) {
        bloc = std::make_unique<SelectPromotionBloc>(promotionPickerEnv(bed, log, channels),
                                                     args.order);
        bloc->add(OnInitSelectPromotion{std::move(args)});
        pumpPromotionPicker();
    }
    SelectPromotionPageArgs argsFor(Order order) {
        SelectPromotionPageArgs args;
        args.order = std::move(order);
        return args;
    }
    void startWith(std::vector<Promotion> stored) {
        bed.data.stored = std::move(stored);
        start(argsFor(promotionPickerOrder(bed)));
    }
    void send(auto event) {
        bloc->add(std::move(event));
        pumpPromotionPicker();
    }
    void selectAndValidate(const Promotion& p) {
        bloc->add(OnSelectPromotion{p, [this] { bloc->add(OnValidatePromotions{}); }});
        pumpPromotionPicker();
    }
};

TEST_F(SelectPromotionBlocTest, TabsKeepVisibleBuiltInAndTheOrdersOwnChannels) {
    Order order = promotionPickerOrder(bed);
    order.channelId = 31;
    start(argsFor(order), {promotionPickerChannel(5, "Grab"),
                           promotionPickerChannel(10, "Quầy", true),
                           promotionPickerChannel(31, "Own", true),
                           promotionPickerChannel(40, "Hidden", true)});
    std::vector<std::int64_t> ids;
    for (const SaleChannel& c : bloc->state().saleChannels) ids.push_back(c.channelId.value_or(0));
    // 24 was missing and is added at the end under its built-in name.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 10, 31, 24}));
    EXPECT_EQ(bloc->state().saleChannels.back().name, S::current().takeAway());
    EXPECT_TRUE(bloc->state().isLoaded);
    EXPECT_TRUE(bloc->state().needRefresh);
}

TEST_F(SelectPromotionBlocTest, CandidatesFollowBillOnlyShippingAndOrderDate) {
    Promotion morning = promo(3, 3, "5");
    morning.promotionTimeSlots = QStringLiteral(R"(["08:00-10:00"])");
    const std::vector<Promotion> stored = {promo(1, 1, "10"), promo(2, 2, "10"), morning,
                                           promo(4, 7, "10")};
    struct Case {
        const char* name;
        bool billOnly;
        std::optional<QString> orderDate;
        std::vector<std::int64_t> expected;
    } cases[] = {
        {"every kind but shipping, no date check", false, std::nullopt, {1, 2, 3}},
        {"bill promotions only", true, std::nullopt, {1, 3}},
        {"an order placed in the morning slot", false, QStringLiteral("2024-05-01 09:00:00"), {1, 2, 3}},
        {"an order placed after it", false, QStringLiteral("2024-05-01 15:00:00"), {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.data.stored = stored;
        Order order = promotionPickerOrder(bed);
        order.orderDate = c.orderDate;
        SelectPromotionPageArgs args = argsFor(order);
        args.onlyOrderPromotions = c.billOnly;
        start(args);
        EXPECT_EQ(promotionPickerIds(bloc->state().promotions), c.expected);
    }
}

TEST_F(SelectPromotionBlocTest, RefreshFiltersBySearchAndTab) {
    Promotion grabOnly = promo(1, 1, "10");
    grabOnly.promotionName = QStringLiteral("Giảm Grab");
    grabOnly.targetChannel = QStringLiteral("[5]");
    Promotion coded = promo(2, 1, "10");
    coded.promotionCode = QStringLiteral("SUMMER");
    bed.data.stored = {grabOnly, coded, promo(3, 3, "5")};
    start(argsFor(promotionPickerOrder(bed)),
          {promotionPickerChannel(5, "Grab"), promotionPickerChannel(std::nullopt, "Nameless")});
    struct Case {
        const char* name;
        QString query;
        int tab;
        std::vector<std::int64_t> expected;
    } cases[] = {
        {"all", "", 0, {1, 2, 3}},
        {"name, any case", "grab", 0, {1}},
        {"code", "summ", 0, {2}},
        {"the Grab tab", "", 1, {1, 2, 3}},
        {"the takeaway tab leaves out the Grab-only one", "", 4, {2, 3}},
        {"a tab whose channel has no id", "", 2, {}},
        {"a tab past the end", "", 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bloc->searchController()->setText(c.query);
        send(OnChangeTab{c.tab});
        EXPECT_TRUE(bloc->state().needRefresh);
        send(OnRefreshPromotions{});
        EXPECT_EQ(promotionPickerIds(bloc->state().displayPromotions), c.expected);
        EXPECT_FALSE(bloc->state().needRefresh);  // one-shot
    }
}

TEST_F(SelectPromotionBlocTest, ChoosingTogglesAndADisabledPromotionCannotBeAdded) {
    const Promotion cheap = promo(1, 1, "10");
    const Promotion tooDear = withMinimum(promo(2, 1, "10"), 500000);
    startWith({cheap, tooDear});
    send(OnValidatePromotions{});
    ASSERT_EQ(bloc->state().mapDisables.count(2), 1u);
    EXPECT_FALSE(bloc->state().isEnabled(tooDear));
    EXPECT_FALSE(bloc->state().mapDisables.at(2).message.isEmpty());

    int done = 0;
    send(OnSelectPromotion{tooDear, [&done] { ++done; }});
    EXPECT_TRUE(bloc->state().selectedPromotions.empty());
    EXPECT_EQ(done, 0);

    selectAndValidate(cheap);
    EXPECT_TRUE(bloc->state().isSelected(cheap));
    selectAndValidate(cheap);
    EXPECT_FALSE(bloc->state().isSelected(cheap));
}

TEST_F(SelectPromotionBlocTest, AGroupCountsAsChosenThroughItsChild) {
    Promotion group = promo(7, 11, "0");
    Promotion child = promo(71, 1, "10");
    child.mainPromotionId = 7;
    startWith({group});
    send(OnSelectPromotion{child, {}});
    EXPECT_TRUE(bloc->state().isSelected(group));
    EXPECT_EQ(bloc->state().findSelectedChild(group)->promotionId, 71);
    // A tap on the group removes the chosen child.
    send(OnSelectPromotion{group, {}});
    EXPECT_TRUE(bloc->state().selectedPromotions.empty());
}

TEST_F(SelectPromotionBlocTest, TheApplyButtonFollowsTheCodeField) {
    startWith({});
    bloc->codeController()->setText(QStringLiteral(" "));
    pumpPromotionPicker();
    EXPECT_TRUE(bloc->state().isEnabledApplyButton);  // not trimmed
    bloc->codeController()->clear();
    pumpPromotionPicker();
    EXPECT_FALSE(bloc->state().isEnabledApplyButton);
}

// Applying by code: every refusal stores nothing, answers nothing and closes the loading layer.
class SelectPromotionCodeTest : public SelectPromotionBlocTest {
protected:
    std::vector<std::pair<Promotion, std::optional<OrderCustomer>>> applied;

    void apply(std::optional<QString> code) {
        bloc->add(OnApplyPromotionByCode{
            code, [this](Promotion p, std::optional<OrderCustomer> c) { applied.push_back({p, c}); }});
        pumpPromotionPicker();
    }
    void knowCode(const QString& code, Promotion p, std::optional<std::int64_t> customerId = {}) {
        ValidatedPromotionCode v;
        v.promotion = std::move(p);
        v.customerId = customerId;
        v.customerGroupId = customerId ? std::optional<std::int64_t>(3) : std::nullopt;
        bed.data.codes[code] = v;
    }
};

TEST_F(SelectPromotionCodeTest, RefusalsStoreNothing) {
    Promotion noId = promo(0, 1, "10");
    noId.promotionId.reset();
    struct Case {
        const char* name;
        std::optional<QString> code;
        bool emptyOrder;
        bool lockFails;
        QString expectedToast;
        QString expectedError;
    } cases[] = {
        {"empty code", QString(), false, false, S::current().invalidPromotionCode(), {}},
        {"order without lines", QStringLiteral("OK"), true, false, S::current().noProductInOrder(), {}},
        {"code without promotion", QStringLiteral("NOID"), false, false,
         S::current().promotionCodeNotFound(), {}},
        {"server says invalid", QStringLiteral("BAD"), false, false, {}, QStringLiteral("Mã không hợp lệ")},
        {"the lock fails", QStringLiteral("OK"), false, true, {}, QStringLiteral("lock refused")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        applied.clear();
        bed.data.inserted.clear();
        knowCode(QStringLiteral("OK"), promo(9, 1, "10"));
        knowCode(QStringLiteral("NOID"), noId);
        bed.data.invalidCodes = {QStringLiteral("BAD")};
        Order order = c.emptyOrder ? engineOrder({}) : promotionPickerOrder(bed);
        SelectPromotionEnvironment env = promotionPickerEnv(bed, log);
        if (c.lockFails) {
            env.lockPromotionCode = [](std::optional<OrderCustomer>, Order,
                                       Promotion) -> QCoro::Task<void> {
                throw std::runtime_error("lock refused");
                co_return;
            };
        }
        bloc = std::make_unique<SelectPromotionBloc>(std::move(env), order);
        bloc->add(OnInitSelectPromotion{argsFor(order)});
        pumpPromotionPicker();
        apply(c.code);
        EXPECT_TRUE(applied.empty());
        EXPECT_TRUE(bed.data.inserted.empty());
        EXPECT_EQ(log.toasts, c.expectedToast.isEmpty() ? std::vector<QString>{}
                                                        : std::vector<QString>{c.expectedToast});
        EXPECT_EQ(log.errors, c.expectedError.isEmpty() ? std::vector<QString>{}
                                                        : std::vector<QString>{c.expectedError});
        EXPECT_EQ(log.loadingShown, log.loadingClosed);
    }
}

TEST_F(SelectPromotionCodeTest, AnAcceptedCodeIsLockedStoredAndHandedBackWithItsCustomer) {
    Promotion p = promo(9, 1, "10");
    p.promotionCode.reset();
    knowCode(QStringLiteral("VIP1"), p, 77);
    startWith({});
    std::vector<std::int64_t> lockedFor;
    bloc.reset();
    SelectPromotionEnvironment env = promotionPickerEnv(bed, log);
    env.lockPromotionCode = [&lockedFor](std::optional<OrderCustomer> c, Order,
                                         Promotion) -> QCoro::Task<void> {
        lockedFor.push_back(c ? c->id : 0);
        co_return;
    };
    const Order order = promotionPickerOrder(bed);
    bloc = std::make_unique<SelectPromotionBloc>(std::move(env), order);
    bloc->add(OnInitSelectPromotion{argsFor(order)});
    pumpPromotionPicker();

    bloc->codeController()->setText(QStringLiteral("VIP1"));
    apply(std::nullopt);  // the field's text
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(lockedFor, std::vector<std::int64_t>{77});
    ASSERT_EQ(bed.data.inserted.size(), 1u);
    const Promotion& stored = bed.data.inserted.front();
    EXPECT_TRUE(stored.promotionCodeCacheFlg);
    EXPECT_EQ(stored.promotionCode, QStringLiteral("VIP1"));
    EXPECT_EQ(stored.promotionCodeCustomerId, 77);
    EXPECT_EQ(applied.front().second->id, 77);
    // The choice on the page is the caller's to extend.
    EXPECT_TRUE(bloc->state().selectedPromotions.empty());
    EXPECT_EQ(log.loadingShown, log.loadingClosed);
}

TEST_F(SelectPromotionCodeTest, ACodeForAnAlreadyChosenPromotionIsRefused) {
    const Promotion p = promo(9, 1, "10");
    knowCode(QStringLiteral("KM9"), p);
    bed.data.stored = {p};
    SelectPromotionPageArgs args = argsFor(promotionPickerOrder(bed));
    args.selectedPromotions = {p};
    start(args);
    apply(QStringLiteral("KM9"));
    EXPECT_TRUE(applied.empty());
    ASSERT_EQ(log.toasts.size(), 1u);
    EXPECT_FALSE(log.toasts.front().isEmpty());
}

TEST_F(SelectPromotionCodeTest, ADoubleTapWhileACodeIsCheckedAppliesItOnce) {
    knowCode(QStringLiteral("OK"), promo(9, 1, "10"));
    Completer<void> gate;
    SelectPromotionEnvironment env = promotionPickerEnv(bed, log);
    int locks = 0;
    env.lockPromotionCode = [&gate, &locks](std::optional<OrderCustomer>, Order,
                                            Promotion) -> QCoro::Task<void> {
        ++locks;
        co_await gate.future();
    };
    const Order order = promotionPickerOrder(bed);
    bloc = std::make_unique<SelectPromotionBloc>(std::move(env), order);
    bloc->add(OnInitSelectPromotion{argsFor(order)});
    pumpPromotionPicker();
    apply(QStringLiteral("OK"));
    apply(QStringLiteral("OK"));
    gate.complete();
    pumpPromotionPicker();
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(bed.data.inserted.size(), 1u);
}

}  // namespace
