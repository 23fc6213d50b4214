#include "delivery/delivery_partner_blocs.h"

#include "delivery_fixture.h"

namespace ide = IntegrationDeliveryEvents;

namespace {

IntegrationDto partnerRecord(std::int64_t id, bool linked, Json options = Json::object()) {
    IntegrationDto p;
    p.id = id;
    p.name = QStringLiteral("Đối tác %1").arg(id);
    p.categoryId = 2;
    if (linked) p.partnerShopId = QStringLiteral("090%1").arg(id);
    if (!options.empty()) p.options = IntegrationOptionDto::fromJson(options);
    return p;
}

struct PartnerWorld {
    QStringList calls;
    QStringList toasts;
    bool granted = true;
    bool confirm = true;
    std::int64_t unlinkCode = 0;
    QList<IntegrationDto> partners{partnerRecord(1, true), partnerRecord(2, true), partnerRecord(3, true)};

    DeliveryPartnerEnvironment environment() {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        DeliveryPartnerEnvironment env;
        env.getListIntegration = [this]() -> QCoro::Task<QList<IntegrationDto>> { co_return partners; };
        env.removeLinkingDelivery = [this](std::int64_t id, std::int64_t shop) -> QCoro::Task<std::int64_t> {
            calls << QStringLiteral("unlink %1 %2").arg(id).arg(shop);
            co_return unlinkCode;
        };
        env.getServiceDelivery = [this](QString address, std::int64_t id, QString shop) -> QCoro::Task<ServiceDeliveryDto> {
            calls << QStringLiteral("services %1 %2 %3").arg(address).arg(id).arg(shop);
            ServiceDeliveryDto dto;
            dto.services = {{QStringLiteral("A"), QStringLiteral("Xe máy")}, {QStringLiteral("B"), QStringLiteral("Xe tải")}};
            dto.lat = 10.5;
            dto.lng = 106.5;
            co_return dto;
        };
        env.addLinkingDelivery = [this](std::int64_t id, Json options, QString partnerShop,
                                        std::int64_t) -> QCoro::Task<IntegrationDto> {
            calls << QStringLiteral("link %1 %2 %3").arg(id).arg(partnerShop, QString::fromStdString(options.dump()));
            co_return partnerRecord(id, true, options);
        };
        env.updateLinkingDelivery = [this](std::int64_t id, Json, std::int64_t) -> QCoro::Task<std::int64_t> {
            calls << QStringLiteral("update %1").arg(id);
            co_return 0;
        };
        env.shopId = [] { return std::int64_t{7}; };
        env.checkAndNoti = [this](Permission p) {
            if (p == Permission::deleteIntegration && !granted) {
                toasts << QStringLiteral("denied");
                return false;
            }
            return true;
        };
        env.confirmUnlink = [this](QString name) -> QCoro::Task<bool> {
            calls << QStringLiteral("confirm ") + name;
            co_return confirm;
        };
        env.showToastError = [this](const QString& t) { toasts << t; };
        env.showToastSuccess = [this](const QString& t) { toasts << t; };
        return env;
    }
};

QList<std::int64_t> partnerIds(const IntegrationDeliveryState& state) {
    QList<std::int64_t> ids;
    for (const IntegrationDto& p : state.integrations.value_or(QList<IntegrationDto>())) ids << p.id.value_or(0);
    return ids;
}

TEST(IntegrationDeliveryBlocTest, UnlinkingNeedsTheRightAndAConfirmationThenMovesThePartnerLast) {
    const struct {
        const char* name;
        bool granted;
        bool confirm;
        std::int64_t code;
        QList<std::int64_t> ids;
        bool unlinked;
    } cases[] = {
        {"without the right", false, true, 0, {1, 2, 3}, false},
        {"not confirmed", true, false, 0, {1, 2, 3}, false},
        {"refused by the server", true, true, 9, {1, 2, 3}, false},
        {"done", true, true, 0, {2, 3, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PartnerWorld world;
        world.granted = c.granted;
        world.confirm = c.confirm;
        world.unlinkCode = c.code;
        IntegrationDeliveryBloc bloc(world.environment());
        bloc.add(ide::OnInitLinkingDelivery{});
        deliveryDrain(bloc);
        ASSERT_FALSE(bloc.state().isInit);
        bloc.add(ide::OnLinkingDeliveryRemove{1});
        deliveryDrain(bloc);
        EXPECT_EQ(partnerIds(bloc.state()), c.ids);
        EXPECT_EQ(world.calls.contains(QStringLiteral("unlink 1 7")), c.granted && c.confirm);
        EXPECT_EQ(world.calls.contains(QStringLiteral("confirm Đối tác 1")), c.granted);
        if (c.unlinked) {
            EXPECT_FALSE(isDeliveryPartnerLinked(bloc.state().integrations->last()));
            EXPECT_EQ(world.toasts.last(), S::current().updateSuccess());
        }
        if (c.code != 0) EXPECT_EQ(world.toasts.last(), S::current().failed());
    }
}

TEST(IntegrationDeliveryBlocTest, AChangedRecordReplacesItsCardInPlaceOnly) {
    PartnerWorld world;
    world.partners = {partnerRecord(1, false), partnerRecord(2, false)};
    IntegrationDeliveryBloc bloc(world.environment());
    bloc.add(ide::OnInitLinkingDelivery{});
    bloc.add(IntegrationDeliveryEvents::OnUpdateIntegration{partnerRecord(9, true)});
    deliveryDrain(bloc);
    EXPECT_EQ(partnerIds(bloc.state()), (QList<std::int64_t>{1, 2}));
    bloc.add(IntegrationDeliveryEvents::OnUpdateIntegration{partnerRecord(1, true)});
    deliveryDrain(bloc);
    EXPECT_EQ(partnerIds(bloc.state()), (QList<std::int64_t>{1, 2}));
    EXPECT_TRUE(isDeliveryPartnerLinked(bloc.state().integrations->first()));
}

TEST(IntegrationDetailBlocTest, ALinkedPartnerLoadsItsServicesAndKeepsItsChoice) {
    using namespace IntegrationDetailEvents;
    PartnerWorld world;
    const Json stored{{"name", "Quán"}, {"phone", "0901"}, {"email", "a@b.c"}, {"address", "1 Lê Lợi"},
                      {"services", Json::array({{{"service_id", "A"}, {"service_name", "Xe máy"}}})}};
    IntegrationDetailBloc bloc(world.environment(), partnerRecord(5, true, stored));
    bloc.add(OnInitIntegrationDetail{});
    deliveryDrain(bloc);
    EXPECT_TRUE(world.calls.contains(QStringLiteral("services 1 Lê Lợi 5 7")));
    EXPECT_EQ(bloc.state().servicesSelected.size(), 1);
    EXPECT_TRUE(bloc.state().isValidInfoLinkingDelivery());

    // Choosing the chosen service again removes it; the form is then invalid.
    bloc.add(OnChangeSelectedService{{QStringLiteral("A"), QStringLiteral("Xe máy")}});
    deliveryDrain(bloc);
    EXPECT_FALSE(bloc.state().isValidInfoLinkingDelivery());
    bloc.add(OnChangeSelectedService{{QStringLiteral("B"), QStringLiteral("Xe tải")}});
    // A new address reloads the services and clears the choice.
    bloc.add(OnLoadServiceDelivery{5, QStringLiteral("2 Hai Bà Trưng"), true});
    deliveryDrain(bloc);
    EXPECT_TRUE(bloc.state().servicesSelected.isEmpty());

    bloc.add(OnChangeSelectedService{{QStringLiteral("B"), QStringLiteral("Xe tải")}});
    std::optional<IntegrationDto> updated;
    bloc.add(IntegrationDetailEvents::OnUpdateIntegration{[&](IntegrationDto p) { updated = p; }});
    deliveryDrain(bloc);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->partnerShopId, QStringLiteral("0901"));
    EXPECT_EQ(updated->options->raw["services"][0]["service_id"], "B");
    EXPECT_EQ(updated->options->raw["lat"], 10.5);
}

TEST(IntegrationDetailBlocTest, ANewPartnerStartsEmptyAndConnectsWithThePhoneAsItsShopId) {
    using namespace IntegrationDetailEvents;
    PartnerWorld world;
    IntegrationDetailBloc bloc(world.environment(), partnerRecord(6, false));
    bloc.add(OnInitIntegrationDetail{});
    deliveryDrain(bloc);
    EXPECT_TRUE(world.calls.isEmpty());
    EXPECT_FALSE(bloc.state().isValidInfoLinkingDelivery());
    bloc.add(OnChangeShopName{QStringLiteral("Quán")});
    bloc.add(OnChangePhone{QStringLiteral("0909")});
    bloc.add(OnChangeEmail{QStringLiteral("q@x.vn")});
    bloc.add(OnChangeAddress{QStringLiteral("3 Pasteur")});
    bloc.add(OnChangeSelectedService{{QStringLiteral("A"), QStringLiteral("Xe máy")}});
    deliveryDrain(bloc);
    EXPECT_TRUE(bloc.state().isValidInfoLinkingDelivery());
    std::optional<IntegrationDto> linked;
    bloc.add(OnConnectIntegration{[&](IntegrationDto p) { linked = p; }});
    deliveryDrain(bloc);
    ASSERT_TRUE(linked);
    ASSERT_FALSE(world.calls.isEmpty());
    EXPECT_TRUE(world.calls.last().startsWith(QStringLiteral("link 6 0909")));
    EXPECT_FALSE(world.calls.last().contains(QStringLiteral("\"lat\"")));
}

}  // namespace
