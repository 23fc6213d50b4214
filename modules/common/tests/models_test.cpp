#include <gtest/gtest.h>

#include "values_test_print.h"

#include "common/models/custom_error.h"
#include "common/models/list_view_state.h"
#include "common/models/object_state.h"
#include "common/models/paged_list.h"
#include "common/models/props_equality.h"
#include "common/models/select_model.h"
#include "common/models/unified_order_status.h"
#include "common/models/wallet_infos.h"
#include "common/models/wrapped.h"

namespace {

std::int64_t modelsReadId(const Json& j) {
    return ParseUtils::getInt(j.value("id", Json())).value_or(-1);
}

struct PropsOnlyName {
    QString name;
    int ignored = 0;
    auto props() const { return std::tie(name); }
};

}  // namespace

TEST(PagedList, ReadsTheEnvelope) {
    const auto page = PagedList<std::int64_t>::fromJson(
        Json::parse(
            R"({"orders":[{"id":1},{"id":2}],"current_page":"2","total":3,"total_items":40})"),
        modelsReadId, std::string("orders"));
    EXPECT_EQ(page.items, (QList<std::int64_t>{1, 2}));
    EXPECT_EQ(page.currentPage, 2);
    EXPECT_EQ(page.totalPage, 3);
    EXPECT_EQ(page.totalItem, 40);
    EXPECT_EQ(page.itemPerPage, std::nullopt);
    EXPECT_FALSE(page.isLastPage());
    EXPECT_EQ(page[-1], std::nullopt);
    EXPECT_EQ(page[2], std::nullopt);
    EXPECT_EQ(page[1], 2);

    const auto both = PagedList<std::int64_t>::fromJson(
        Json::parse(R"({"total_page":5,"total":9,"list_items":null})"), modelsReadId);
    EXPECT_EQ(both.totalPage, 5);
    EXPECT_TRUE(both.items.isEmpty());
    const auto none = PagedList<std::int64_t>::fromJson(Json::parse("{}"), modelsReadId);
    EXPECT_TRUE(none.isLastPage());  // 0 of 0

    const auto bare =
        PagedList<std::int64_t>::fromJsonList(Json::parse(R"([{"id":4}, 7])"), modelsReadId);
    EXPECT_EQ(bare.items.size(), 1);
    EXPECT_EQ(bare.totalItem, 2);
    EXPECT_EQ(bare.itemPerPage, 2);
    EXPECT_TRUE(bare.isLastPage());
    const auto mapped = page.map([](std::int64_t v) { return QString::number(v * 10); });
    EXPECT_EQ(mapped.items, (QList<QString>{"10", "20"}));
    EXPECT_EQ(mapped.totalPage, 3);

    const auto v2 = PagedListV2<std::int64_t>::fromJson(
        Json::parse(R"({"items":[{"id":9}],"from":"1","to":20,"total_items":"x"})"), modelsReadId);
    EXPECT_EQ(v2.items, (QList<std::int64_t>{9}));
    EXPECT_EQ(v2.from, 1);
    EXPECT_EQ(v2.totalItems, 0);
}

TEST(PagedList, IsLastPageTable) {
    struct Row {
        std::optional<std::int64_t> totalItem, itemPerPage;
        int items;
        std::int64_t current, total;
        bool last;
    };
    const Row rows[] = {
        {0, 20, 20, 1, 9, false},
        {0, 20, 19, 1, 9, true},
        {std::nullopt, 20, 20, 2, 3, false},
        {std::nullopt, std::nullopt, 0, 3, 3, true},
        {0, std::nullopt, 5, 1, 2, false},
        {30, 20, 10, 2, 2, true},
    };
    for (const Row& r : rows) {
        PagedList<int> p;
        p.items = QList<int>(r.items, 1);
        p.totalItem = r.totalItem;
        p.itemPerPage = r.itemPerPage;
        p.currentPage = r.current;
        p.totalPage = r.total;
        EXPECT_EQ(p.isLastPage(), r.last) << r.items << " " << r.current;
    }
}

TEST(ListViewState, CopyWithTracksTheAddedTail) {
    ListViewState<int> s;
    EXPECT_TRUE(s.isLoading);
    EXPECT_EQ(s.page, 0);
    s = s.copyWith(QList<int>{1, 2});
    EXPECT_EQ(s.newItems, (QList<int>{1, 2}));
    s = s.copyWith(QList<int>{1, 2, 3});
    EXPECT_EQ(s.newItems, (QList<int>{3}));
    s = s.copyWith(QList<int>{1});
    EXPECT_EQ(s.newItems, (QList<int>{3}));
    s = s.copyWith(std::nullopt, true);
    EXPECT_EQ(s.newItems, (QList<int>{3}));
    EXPECT_TRUE(s.isFull);
    EXPECT_FALSE(s.isLoading);

    auto failed = ListViewState<int>::error();
    EXPECT_EQ(failed.msg, QString::fromUtf8("Đã xảy ra lỗi. Vui lòng thử lại."));
    EXPECT_TRUE(failed.isLoading);
    const auto retry = failed.errorLoadMore().loading();
    EXPECT_EQ(retry.msg, std::nullopt);
    EXPECT_FALSE(retry.isErrorLoadMore);
    EXPECT_TRUE(retry.isLoading);
    // newItems takes no part in equality.
    ListViewState<int> a, b;
    b.newItems = {7};
    EXPECT_EQ(a, b);
    EXPECT_EQ(s.map([](int v) { return v * 2; }).data, (QList<int>{2}));
}

TEST(ObjectState, UpdatesRaiseTheVersionAndWrap) {
    int changes = 0;
    ObjectState<QString> s;
    s.data = std::make_shared<QString>("order");
    s.onChanged = [&](const std::shared_ptr<QString>&) { ++changes; };
    s.propsOf = [](const QString& v) { return QVariantList{v.size()}; };

    const auto same =
        s.update([](const std::shared_ptr<QString>&) { return std::shared_ptr<QString>(); });
    EXPECT_EQ(same.version, 0);
    EXPECT_EQ(same.data, s.data);
    EXPECT_EQ(changes, 0);

    // Changed in place and returned: still a new state, because the version moved.
    const auto next = s.update([](const std::shared_ptr<QString>& o) {
        o->append('!');
        return o;
    });
    EXPECT_EQ(next.version, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(next == s);

    ObjectState<QString> old = s;
    old.version = 999999;
    EXPECT_EQ(old.update([](const std::shared_ptr<QString>& o) { return o; }).version, 0);

    const auto copy = next.makeCopy([](const QString& v) { return std::make_shared<QString>(v); });
    EXPECT_NE(copy.data, next.data);
    EXPECT_EQ(copy.version, 1);
    EXPECT_EQ(changes, 2);  // the previous update above counted too; makeCopy does not
    const auto synced = next.sync(std::make_shared<QString>("other"));
    EXPECT_EQ(synced.version, 1);
    EXPECT_EQ(changes, 3);
}

TEST(SmallModels, EqualityWrappedAndErrors) {
    SelectModel a;
    a.id = "1";
    a.title = "One";
    SelectModel b = a;
    b.title = "Uno";
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == b.copyWith(true));
    const auto cleared = SelectModel::deselectAll({a.copyWith(true), SelectModel::divider()});
    EXPECT_FALSE(cleared[0].isSelected);
    EXPECT_TRUE(cleared[1].isDivider);

    EXPECT_TRUE((PropsOnlyName{"x", 1} == PropsOnlyName{"x", 2}));
    EXPECT_FALSE((PropsOnlyName{"x", 1} == PropsOnlyName{"y", 1}));

    const std::optional<QString> field = QStringLiteral("kept");
    EXPECT_EQ(applyWrapped<QString>(std::nullopt, field), "kept");
    EXPECT_EQ(applyWrapped<QString>(Wrapped<QString>::null(), field), std::nullopt);
    EXPECT_EQ(applyWrapped<QString>(Wrapped<QString>::of("new"), field), "new");

    EXPECT_EQ(CustomError("id_is_null").toString(), "CustomError(id_is_null)");
    EXPECT_STREQ(CustomError("x", QStringLiteral("Product not found: 7")).what(),
                 "Product not found: 7");
}

TEST(UnifiedOrderStatus, ListWithoutShopStatuses) {
    const auto list = UnifiedOrderStatus::getList({});
    QList<std::int64_t> ids;
    for (const auto& s : list) ids.push_back(s.id);
    EXPECT_EQ(ids, (QList<std::int64_t>{0, 1, 4, 12, 13, 6, 15, 9, 5}));
    EXPECT_TRUE(list.last().isCancelled);
    EXPECT_EQ(list[0].name, QString::fromUtf8("Chờ xác nhận"));
    EXPECT_EQ(list[0].color, Color(0xFF7B7B7B));
    EXPECT_EQ(UnifiedOrderStatus::all().id, -1);
    EXPECT_EQ(UnifiedOrderStatus::active().name, QString::fromUtf8("Đang hoạt động"));
}

TEST(UnifiedOrderStatus, MergesTheShopsStatuses) {
    const auto status = [](std::int64_t id, std::optional<QString> name,
                           std::optional<QString> color = std::nullopt) {
        ShopOrderStatus s;
        s.statusId = id;
        s.name = std::move(name);
        s.color = std::move(color);
        return s;
    };
    ShopOrderStatus newOrder = status(7, std::nullopt);
    newOrder.newOrderDefaultFlg = 1;
    ShopOrderStatus inProgress = status(4, QStringLiteral("Dup"), QStringLiteral("#123456"));
    inProgress.startingServiceFlg = 1;
    const ShopOrderStatus plain = status(4, QStringLiteral("Plain"));
    ShopOrderStatus secondNew = status(7, QStringLiteral("Again"));
    secondNew.newOrderDefaultFlg = 1;
    const ShopOrderStatus pay = status(9, QStringLiteral("Pay"));
    const ShopOrderStatus own = status(20, QStringLiteral("Own"), QStringLiteral(""));
    ShopOrderStatus done = status(30, QStringLiteral("Done"), QStringLiteral("#00FF00"));
    done.defaultCompleteFlg = 1;
    const auto list =
        UnifiedOrderStatus::getList({newOrder, inProgress, plain, secondNew, pay, own, done});
    QList<std::int64_t> ids;
    for (const auto& s : list) ids.push_back(s.id);
    EXPECT_EQ(ids, (QList<std::int64_t>{0, 1, 7, 4, 12, 13, 6, 15, 9, 20, 30, 5}));
    EXPECT_EQ(list[2].name, QString::fromUtf8("Đơn mới"));
    EXPECT_EQ(list[2].color, Color(0xFF335CFF));
    EXPECT_TRUE(list[2].isNew);
    // The shop's in-progress status shares the id 4 of "available" and comes first: it stays.
    EXPECT_EQ(list[3].name, "Dup");
    EXPECT_TRUE(list[3].isInProgress);
    EXPECT_EQ(list[3].color, Color(0xFF123456));
    EXPECT_EQ(list[9].color, Color(0xFFF0F0F0));
    EXPECT_EQ(list[9].statusEnum, OrderStatusEnum::unsaved);
    EXPECT_TRUE(list[10].isCompleted);
    EXPECT_EQ(list[10].color, Color(0xFF00FF00));
}

TEST(WalletInfos, ReadProviderSettings) {
    const auto momo = MomoWalletInfo::fromJson(Json::parse(R"({"partner_code":"P"})"));
    EXPECT_EQ(momo.serviceNames, "MOMO_QR4");
    EXPECT_FALSE(momo.isQuickPay());
    EXPECT_TRUE(
        MomoWalletInfo::fromJson(Json::parse(R"({"service_names":"MOMO_QR4,MOMO_QUICKPAY"})"))
            .isQuickPay());
    EXPECT_EQ(NinePayWalletInfo::fromJson(Json::object()).paymentType, "QR");
    EXPECT_TRUE(
        NinePayWalletInfo::fromJson(Json::parse(R"({"soundbox_linked":"1"})")).soundboxLinked);

    const auto mpos = MposPushPaymentInfo::fromJson(Json::parse(R"({
        "merchantIdMpos":"12",
        "serviceNames":[{"key":"CARD","name":"Card"},{"key":"CREATE_QR","name":"QR"}],
        "QRTypes":[{"key":"VIETQR","name":"VietQR"},{"key":"MOMO","name":"MoMo"}]})"));
    EXPECT_EQ(mpos.merchantIdMpos, 12);
    ASSERT_EQ(mpos.serviceNames.size(), 2);
    EXPECT_EQ(mpos.serviceNames[0].serviceName, "CARD");
    ASSERT_EQ(mpos.serviceNames[1].subServices.size(), 2);
    EXPECT_EQ(mpos.serviceNames[1].subServices[0].key, "VIETQR");
    EXPECT_EQ(mpos.serviceNames[1].subServices[0].serviceName, "CREATE_QR");
    const auto withoutQr = MposPushPaymentInfo::fromJson(
        Json::parse(R"({"serviceNames":[{"key":"CARD"}],"QRTypes":[{"key":"X"}]})"));
    EXPECT_TRUE(withoutQr.serviceNames[0].subServices.isEmpty());

    const auto payon = PayonWalletInfo::fromJson(Json::parse(R"({"merchantId":"m","appId":5})"));
    EXPECT_EQ(payon.appId, "5");
    EXPECT_EQ(payon.toJson().dump(),
              R"({"merchantId":"m","appId":"5","mcAuthUser":"","mcAuthPass":"","mcSecretKey":""})");
    EXPECT_EQ(
        AcbWalletInfo::fromJson(Json::parse(R"({"beneficiary_branch":"12"})")).beneficiaryBranch,
        12);
    EXPECT_EQ(ZaloWalletInfo::fromJson(Json::parse("[]")).appId, 0);
}
