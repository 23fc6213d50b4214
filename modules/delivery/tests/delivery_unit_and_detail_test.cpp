#include <QTemporaryDir>

#include "data/request_payload_extensions.h"
#include "delivery/delivery_detail_bloc.h"
#include "delivery/delivery_partner_blocs.h"
#include "delivery/delivery_unit_bloc.h"
#include "delivery_fixture.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"

namespace due = DeliveryUnitEvents;
namespace dde = DeliveryDetailEvents;

namespace {

Order unitOrder(std::optional<double> lat, std::optional<double> lng) {
    Order order(QStringLiteral("d1"), kDeliveryShop);
    order.type = 4;
    order.grandTotal = 200000;
    OrderDelivery record;
    record.receiverName = QStringLiteral("Khách");
    record.shippingAddress = QStringLiteral("12 Lê Lợi");
    record.isNewAddress = true;
    record.lat = lat;
    record.lng = lng;
    record.cod = 5;
    record.receiptAddress = QStringLiteral("cũ");
    order.orderDelivery = record.toString();
    return order;
}

EstimateFeesDto unitFee(std::optional<std::int64_t> partner, const char* service, double fee) {
    EstimateFeesDto dto;
    dto.deliveryPartnerId = partner;
    dto.serviceId = QString::fromLatin1(service);
    dto.serviceName = QString::fromLatin1(service);
    dto.estimateFee = fee;
    dto.estimateFeeOriginal = fee + 1000;
    return dto;
}

// The client's surroundings without waits.
class DeliveryNetworkEnvironment : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
};

// The standard bindings of the carrier and partner screens against local_cloud's fake carrier.
class DeliveryCloudTest : public ::testing::Test {
protected:
    DeliveryCloudTest() : cloud_(local_cloud::LocalCloud::Options{}) {}
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        ASSERT_TRUE(cloud_.start());
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it)
            if (it.key().rfind("api_host_", 0) == 0) overrides[it.key()] = cloud_.baseUrl().toStdString();
        RestApiClient::installInstance(std::make_unique<RestApiClient>(
            std::make_shared<DeliveryNetworkEnvironment>(), defaults.with(overrides)));
        const std::int64_t shop = cloud_.demoShopId();
        RequestPayloadExtensions::setSources([shop] { return std::optional<std::int64_t>(shop); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
    }
    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }

    local_cloud::LocalCloud cloud_;
};

TEST(DeliveryUnitBlocTest, EstimatesPreselectAndFlagTheShopsOwnDeliveryOnly) {
    const struct {
        const char* name;
        std::optional<double> lat;
        QList<DeliveryDto> answer;
        bool requested;
        bool ownOnly;
        std::optional<QString> selected;
    } cases[] = {
        {"no delivery point", std::nullopt, {}, false, false, std::nullopt},
        {"own delivery only", 10.77, {{2, QStringLiteral("Tự giao"), {unitFee(std::nullopt, "X", 0)}}}, true, true,
         std::nullopt},
        {"first estimate with the service id wins",
         10.77,
         {{5, QStringLiteral("A"), {unitFee(std::nullopt, "S1", 20000)}},
          {6, QStringLiteral("B"), {unitFee(std::nullopt, "S1", 30000)}}},
         true,
         false,
         QStringLiteral("S1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Json> bodies;
        DeliveryUnitEnvironment env;
        env.getListDelivery = [&](Json body) -> QCoro::Task<QList<DeliveryDto>> {
            bodies.push_back(body);
            co_return c.answer;
        };
        QStringList toasts;
        env.showToastError = [&](const QString& t) { toasts << t; };
        Order order = unitOrder(c.lat, c.lat ? std::optional<double>(106.7) : std::nullopt);
        order.deliveryExternalServiceId = QStringLiteral("S1");
        DeliveryUnitBloc bloc(env, order);
        bloc.add(due::OnGetDeliveries{});
        deliveryDrain(bloc);
        EXPECT_EQ(bodies.size(), c.requested ? 1u : 0u);
        EXPECT_TRUE(toasts.isEmpty());
        EXPECT_FALSE(bloc.state().isGettingDelivery);
        EXPECT_EQ(bloc.state().hasNoLinkedDeliveryUnit, c.ownOnly);
        EXPECT_EQ(bloc.state().deliveryUnitSelected ? bloc.state().deliveryUnitSelected->serviceId : std::nullopt,
                  c.selected);
        if (c.selected) EXPECT_EQ(bloc.state().deliveryUnitSelected->deliveryPartnerId, 5);
        if (!bodies.empty()) {
            const Json& package = bodies[0]["packages"][0];
            EXPECT_EQ(bodies[0]["packages"].size(), 1u);
            EXPECT_EQ(package["dimensions"]["weight"], 0);
            EXPECT_EQ(package["price"], 200000.0);
        }
    }
}

TEST(DeliveryUnitBlocTest, ConfirmingWritesTheCarrierFeeAndNoteIntoTheOrder) {
    const struct {
        const char* name;
        std::optional<std::int64_t> partner;
        std::optional<QString> branch;
        std::int64_t type;
        QString receipt;
    } cases[] = {
        {"own delivery", 2, QStringLiteral("Chi nhánh 1"), 4, QStringLiteral("Chi nhánh 1")},
        {"a partner without a stored branch", 5, std::nullopt, 5, QStringLiteral("cũ")},
        {"an estimate without a partner", std::nullopt, std::nullopt, 5, QStringLiteral("cũ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryUnitEnvironment env;
        env.branchAddress = [&] { return c.branch; };
        env.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0)); };
        DeliveryUnitBloc bloc(env, unitOrder(10.7, 106.7));
        bloc.add(due::OnSelectDeliveryUnit{unitFee(c.partner, "SV", 25000)});
        bloc.add(due::OnChangeShippingFee{18000});
        std::optional<Order> chosen;
        bloc.add(due::OnConfirm{[&](Order o) { chosen = o; }, QStringLiteral("gọi trước")});
        deliveryDrain(bloc);
        EXPECT_EQ(bloc.state().deliveryUnitSelected->estimateFeeOriginal, 26000);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->type, c.type);
        EXPECT_EQ(chosen->deliveryExternalServiceId, QStringLiteral("SV"));
        const OrderDelivery record = *chosen->getOrderDelivery();
        EXPECT_DOUBLE_EQ(record.shippingFee, 18000);
        EXPECT_DOUBLE_EQ(record.cod, 5);
        EXPECT_EQ(record.note, QStringLiteral("gọi trước"));
        EXPECT_EQ(record.receiptAddress, c.receipt);
        EXPECT_EQ(record.deliveryTime, QStringLiteral("2026-03-01 10:00:00"));
    }
}

TEST_F(DeliveryCloudTest, TheFakeCarrierQuotesTheLinkedPartnersByDistance) {
    DeliveryUnitEnvironment env = DeliveryUnitEnvironment::standard();
    env.loadSenderAddress = {};
    DeliveryUnitBloc near(env, unitOrder(10.7797, 106.6990));
    near.add(due::OnGetDeliveries{});
    deliveryDrain(near);
    ASSERT_EQ(near.state().deliveryPartners.size(), 2);  // own delivery and the linked partner
    EXPECT_EQ(near.state().deliveryPartners[0].deliveryPartnerId, 2);
    // The own-delivery service is preselected for an order that carries it.
    const QList<EstimateFeesDto>& fees = near.state().deliveryPartners[1].estimateFees;
    ASSERT_EQ(fees.size(), 2);
    EXPECT_EQ(fees[0].deliveryPartnerId, 5);
    const double nearFee = *fees[0].estimateFee;

    DeliveryUnitBloc far(env, unitOrder(10.8797, 106.6990));
    far.add(due::OnGetDeliveries{});
    deliveryDrain(far);
    ASSERT_EQ(far.state().deliveryPartners.size(), 2);
    EXPECT_GT(*far.state().deliveryPartners[1].estimateFees[0].estimateFee, nearFee + 40000);
    EXPECT_FALSE(far.state().hasNoLinkedDeliveryUnit);

    // Once the partner is unlinked only the shop's own delivery is left.
    DeliveryPartnerEnvironment partners = DeliveryPartnerEnvironment::standard();
    partners.confirmUnlink = [](QString) -> QCoro::Task<bool> { co_return true; };
    partners.checkAndNoti = [](Permission) { return true; };
    partners.showLoading = partners.closeLoading = {};
    QStringList toasts;
    partners.showToastError = partners.showToastSuccess = [&](const QString& t) { toasts << t; };
    IntegrationDeliveryBloc list(partners);
    list.add(IntegrationDeliveryEvents::OnInitLinkingDelivery{});
    deliveryDrain(list);
    ASSERT_EQ(list.state().integrations->size(), 2);
    list.add(IntegrationDeliveryEvents::OnLinkingDeliveryRemove{5});
    deliveryDrain(list);
    EXPECT_EQ(toasts.last(), S::current().updateSuccess());
    DeliveryUnitBloc after(env, unitOrder(10.7797, 106.6990));
    after.add(due::OnGetDeliveries{});
    deliveryDrain(after);
    EXPECT_TRUE(after.state().hasNoLinkedDeliveryUnit);
}

// The detail machine over a one-order store.
struct DetailWorld {
    std::optional<Order> stored;
    std::vector<Order> saves;
    bool saveFails = false;
    std::optional<Order> answer;  // the server's copy; the saved order when none
    QStringList toasts;
    std::vector<QUrl> opened;
    std::vector<TypePrint> prints;
    QSet<Permission> granted{Permission::cancelUnpaidOrder, Permission::editCancelOrderAfterPrintPayment};
    std::function<void(Order)> watcher;
    int cancels = 0;

    DeliveryDetailEnvironment environment() {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        DeliveryDetailEnvironment env;
        env.completedStatusId = [] { return std::optional<std::int64_t>(9); };
        env.loadOrder = [this](const QString&) { return stored; };
        env.watchOrder = [this](QString, std::function<void(Order)> changed) {
            watcher = std::move(changed);
            return std::make_unique<QObject>();
        };
        env.saveOrder = [this](Order order) -> QCoro::Task<SaveOrderResult> {
            saves.push_back(order);
            if (saveFails) co_return SaveOrderResult::failure(QStringLiteral("x"));
            co_return SaveOrderResult::success(answer.value_or(order));
        };
        env.isGranted = [this](Permission p) { return granted.contains(p); };
        env.confirmCancel = []() -> QCoro::Task<std::optional<DeliveryCancelChoice>> {
            co_return DeliveryCancelChoice{QStringLiteral("khách hủy"), true};
        };
        env.cancelOrder = [this](QString, QString, std::int64_t) -> QCoro::Task<std::optional<Order>> {
            ++cancels;
            co_return stored;
        };
        env.print = [this](Order, TypePrint kind) { prints.push_back(kind); };
        env.openTrackingLink = [this](const QUrl& url) { opened.push_back(url); };
        env.showToastError = [this](const QString& t) { toasts << t; };
        env.showToastSuccess = [this](const QString& t) { toasts << t; };
        return env;
    }
};

Order detailOrder(std::int64_t carrier, bool paid, double cod, const char* link = nullptr) {
    Order order(QStringLiteral("d9"), kDeliveryShop);
    order.status = 1;
    order.versionCode = 2;
    order.deliveryExternalAppIdentifyId = carrier;
    order.paymentStatus = paid ? 3 : 0;
    OrderDelivery record;
    record.shippingFee = 30000;
    record.cod = cod;
    if (link) record.sharedLink = QString::fromLatin1(link);
    order.orderDelivery = record.toString();
    return order;
}

TEST(DeliveryDetailBlocTest, SendingMarksDeliveringAndOpensOnlySecureTrackingLinks) {
    const struct {
        const char* name;
        std::int64_t carrier;
        bool paid;
        double cod;
        const char* link;
        bool shippingPayment;
        bool opened;
    } cases[] = {
        {"paid partner order", 5, true, 0, "https://track.example/abc", true, true},
        {"partner collecting cash", 5, true, 100, "http://track.example/abc", false, false},
        {"own delivery", 2, true, 0, "javascript:alert(1)", false, false},
        {"no link", 5, false, 0, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DetailWorld world;
        world.stored = detailOrder(c.carrier, c.paid, c.cod, c.link);
        DeliveryDetailBloc bloc(world.environment());
        bloc.add(dde::OnDeliveryDetailInit{*world.stored});
        bloc.add(dde::OnDeliveryDetailConfirmUnit{});
        deliveryDrain(bloc);
        ASSERT_EQ(world.saves.size(), 1u);
        EXPECT_EQ(world.saves[0].status, 6);
        EXPECT_EQ(world.saves[0].createShippingPayment.value_or(0) == 1, c.shippingPayment);
        EXPECT_EQ(world.opened.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(world.toasts.last(), S::current().deliveryUpdated());
    }
    EXPECT_FALSE(DeliveryDetailBloc::trackingUrl(QStringLiteral("https://")));
    EXPECT_FALSE(DeliveryDetailBloc::trackingUrl(QStringLiteral("file:///etc/passwd")));
}

TEST(DeliveryDetailBlocTest, TheWatchIgnoresCopiesWithTheSameVersionAndStatus) {
    DetailWorld world;
    const Order shown = detailOrder(2, false, 0);
    DeliveryDetailBloc bloc(world.environment());
    bloc.add(dde::OnDeliveryDetailInit{shown});
    deliveryDrain(bloc);
    ASSERT_TRUE(world.watcher);
    Order same = shown;
    same.note = QStringLiteral("khác");
    world.watcher(same);
    deliveryDrain(bloc);
    EXPECT_FALSE(bloc.state().order.note);
    Order newer = same;
    newer.versionCode = 3;
    world.watcher(newer);
    deliveryDrain(bloc);
    EXPECT_EQ(bloc.state().order.versionCode, 3);
}

TEST(DeliveryDetailBlocTest, CancellingChecksRightAndStatusAndPrintsTheCancelledBill) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    const struct {
        const char* name;
        std::int64_t status;
        bool granted;
        bool cancelled;
        QString toast;
    } cases[] = {
        {"delivering", 6, true, false, S::current().cannotCancelDeliveringOrder()},
        {"without the right", 1, false, false, S::current().noPermissionCancelOrder()},
        {"cancelled", 1, true, true, S::current().cancelOrderSuccess()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DetailWorld world;
        world.stored = detailOrder(2, false, 0);
        world.stored->status = c.status;
        if (!c.granted) world.granted.clear();
        DeliveryDetailBloc bloc(world.environment());
        bloc.add(dde::OnDeliveryDetailInit{*world.stored});
        bloc.add(dde::OnCancelOrder{});
        deliveryDrain(bloc);
        EXPECT_EQ(world.cancels, c.cancelled ? 1 : 0);
        EXPECT_EQ(world.toasts.last(), c.toast);
        if (c.cancelled) EXPECT_EQ(world.prints, std::vector<TypePrint>{TypePrint::cancelBill});
    }
}

TEST(DeliveryDetailBlocTest, ChangingTheCarrierMovesTheFeeBetweenTotalAndCash) {
    const struct {
        const char* name;
        std::int64_t carrier;
        bool paid;
        double shipping;
        double cod;
    } cases[] = {
        {"partner, nothing paid", 5, false, 0, 130000},
        {"partner, paid", 5, true, 0, 30000},
        {"own delivery", 2, false, 30000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Order order = detailOrder(c.carrier, c.paid, 999);
        OrderItem line(QStringLiteral("l1"), order.localId, kDeliveryShop, 10, 10, QStringLiteral("Món"));
        line.number = 1;
        line.price = 100000;
        line.productPrice = 100000;
        line.status = 1;
        order.orderItems.set({line});
        if (c.paid) order.shippingPrice = 0;
        const Order result = DeliveryDetailBloc::reCalculateOrder(order, OrderMoneyContext{});
        EXPECT_DOUBLE_EQ(result.shippingPrice, c.shipping);
        EXPECT_DOUBLE_EQ(result.getOrderDelivery()->cod, c.cod);
    }
}

}  // namespace
