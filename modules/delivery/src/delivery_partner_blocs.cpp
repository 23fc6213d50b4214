#include "delivery/delivery_partner_blocs.h"

#include <QCoro/QCoroTask>

#include "common/services/log_utils.h"
#include "resources/s.h"


namespace {

QString partnerOption(const std::optional<IntegrationOptionDto>& options, const char* key) {
    if (!options || !options->raw.is_object() || !options->raw.contains(key) || !options->raw[key].is_string())
        return QString();
    return QString::fromStdString(options->raw[key].get<std::string>());
}

}  // namespace

bool isDeliveryPartnerLinked(const IntegrationDto& partner) {
    return partner.partnerShopId && !partner.partnerShopId->isEmpty();
}

IntegrationDeliveryBloc::IntegrationDeliveryBloc(DeliveryPartnerEnvironment environment, QObject* parent)
    : Bloc<IntegrationDeliveryState>(IntegrationDeliveryState{}, parent), env_(std::move(environment)) {
    using namespace IntegrationDeliveryEvents;
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OnInitLinkingDelivery>([this](const OnInitLinkingDelivery&, Emitter<IntegrationDeliveryState>& emitter)
                                  -> QCoro::Task<void> {
        try {
            QList<IntegrationDto> partners = co_await env_.getListIntegration();
            emitter(IntegrationDeliveryState{false, std::move(partners)});
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
    });
    on<OnLinkingDeliveryRemove>([this](const OnLinkingDeliveryRemove& event,
                                       Emitter<IntegrationDeliveryState>& emitter) -> QCoro::Task<void> {
        // Unlinking stops the partner's deliveries for the shop: it needs its right and a
        // second thought, never a single tap.
        if (env_.checkAndNoti && !env_.checkAndNoti(Permission::deleteIntegration)) co_return;
        QString name;
        for (const IntegrationDto& p : state().integrations.value_or(QList<IntegrationDto>()))
            if (p.id == event.id && name.isEmpty()) name = p.name.value_or(QString());
        if (!env_.confirmUnlink || !co_await env_.confirmUnlink(name)) co_return;
        if (env_.showLoading) env_.showLoading();
        try {
            const std::int64_t code =
                co_await env_.removeLinkingDelivery(event.id, env_.shopId ? env_.shopId() : 0);
            if (code != 0) {
                if (env_.showToastError) env_.showToastError(S::current().failed());
            } else {
                QList<IntegrationDto> list = state().integrations.value_or(QList<IntegrationDto>());
                const auto found = std::find_if(list.begin(), list.end(),
                                                [&](const IntegrationDto& p) { return p.id == event.id; });
                if (found != list.end()) {
                    IntegrationDto unlinked = *found;
                    unlinked.options = IntegrationOptionDto{};
                    unlinked.partnerShopId.reset();
                    list.removeIf([&](const IntegrationDto& p) { return p.id == event.id; });
                    list << unlinked;
                }
                IntegrationDeliveryState next = state();
                next.integrations = list;
                emitter(std::move(next));
                if (env_.showToastSuccess) env_.showToastSuccess(S::current().updateSuccess());
            }
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
        if (env_.closeLoading) env_.closeLoading();
    });
    on<OnUpdateIntegration>([this](const OnUpdateIntegration& event, Emitter<IntegrationDeliveryState>& emitter) {
        QList<IntegrationDto> list = state().integrations.value_or(QList<IntegrationDto>());
        for (IntegrationDto& p : list) {
            if (p.id == event.integration.id) {
                p = event.integration;
                IntegrationDeliveryState next = state();
                next.integrations = list;
                emitter(std::move(next));
                return;
            }
        }
    });
}

bool IntegrationDetailState::isValidInfoLinkingDelivery() const {
    return !storeName.isEmpty() && !email.isEmpty() && !phone.isEmpty() && !address.isEmpty() &&
           !servicesSelected.isEmpty();
}

Json IntegrationDetailState::optionSet() const {
    Json services = Json::array();
    for (const ServiceDelivery& service : servicesSelected) services.push_back(service.toJson());
    Json options{{"name", storeName.toStdString()},
                 {"phone", phone.toStdString()},
                 {"email", email.toStdString()},
                 {"address", address.toStdString()},
                 {"services", services}};
    if (serviceDelivery.lat) options["lat"] = *serviceDelivery.lat;
    if (serviceDelivery.lng) options["lng"] = *serviceDelivery.lng;
    options["ship_promotion_code"] = promotionCode.toStdString();
    return options;
}

IntegrationDetailBloc::IntegrationDetailBloc(DeliveryPartnerEnvironment environment, IntegrationDto partner,
                                             QObject* parent)
    : Bloc<IntegrationDetailState>(IntegrationDetailState{}, parent),
      env_(std::move(environment)),
      partner_(std::move(partner)) {
    using namespace IntegrationDetailEvents;
    setDefaultTransformer(BlocConcurrency::concurrent());
    using S_ = IntegrationDetailState;
    on<OnInitIntegrationDetail>([this](const OnInitIntegrationDetail&, Emitter<S_>& emitter) {
        const std::optional<IntegrationOptionDto>& options = partner_.options;
        IntegrationDetailState next = state();
        if (options && options->raw.is_object() && options->raw.contains("services") &&
            options->raw["services"].is_array()) {
            next.servicesSelected.clear();
            for (const Json& s : options->raw["services"]) {
                const ServiceDelivery service = ServiceDelivery::fromJson(s);
                const bool known = std::any_of(next.servicesSelected.begin(), next.servicesSelected.end(),
                                               [&](const ServiceDelivery& x) { return x.serviceId == service.serviceId; });
                if (!known) next.servicesSelected << service;
            }
        }
        next.storeName = partnerOption(options, "name");
        next.phone = partnerOption(options, "phone");
        next.email = partnerOption(options, "email");
        next.address = partnerOption(options, "address");
        next.promotionCode = partnerOption(options, "ship_promotion_code");
        const QString address = next.address;
        emitter(std::move(next));
        if (!address.isEmpty()) add(OnLoadServiceDelivery{partner_.id.value_or(0), address, false});
    });
    on<OnLoadServiceDelivery>([this](const OnLoadServiceDelivery& event, Emitter<S_>& emitter) -> QCoro::Task<void> {
        IntegrationDetailState busy = state();
        busy.isInit = true;
        emitter(std::move(busy));
        try {
            const std::int64_t shop = env_.shopId ? env_.shopId() : 0;
            ServiceDeliveryDto answer = co_await env_.getServiceDelivery(event.address, event.id, QString::number(shop));
            IntegrationDetailState next = state();
            next.isInit = false;
            next.serviceDelivery = std::move(answer);
            if (event.clearSelected) next.servicesSelected.clear();
            emitter(std::move(next));
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
    });
    on<OnChangeShopName>([this](const OnChangeShopName& e, Emitter<S_>& emitter) {
        S_ next = state();
        next.storeName = e.text;
        emitter(std::move(next));
    });
    on<OnChangePhone>([this](const OnChangePhone& e, Emitter<S_>& emitter) {
        S_ next = state();
        next.phone = e.text;
        emitter(std::move(next));
    });
    on<OnChangeEmail>([this](const OnChangeEmail& e, Emitter<S_>& emitter) {
        S_ next = state();
        next.email = e.text;
        emitter(std::move(next));
    });
    on<OnChangeAddress>([this](const OnChangeAddress& e, Emitter<S_>& emitter) {
        S_ next = state();
        next.address = e.text;
        emitter(std::move(next));
    });
    on<OnChangePromotion>([this](const OnChangePromotion& e, Emitter<S_>& emitter) {
        S_ next = state();
        next.promotionCode = e.text;
        emitter(std::move(next));
    });
    on<OnChangeSelectedService>([this](const OnChangeSelectedService& e, Emitter<S_>& emitter) {
        S_ next = state();
        const qsizetype removed = next.servicesSelected.removeIf(
            [&](const ServiceDelivery& s) { return s.serviceId == e.service.serviceId; });
        if (removed == 0) next.servicesSelected << e.service;
        emitter(std::move(next));
    });
    on<OnConnectIntegration>([this](const OnConnectIntegration& event, Emitter<S_>&) -> QCoro::Task<void> {
        if (env_.showLoading) env_.showLoading();
        try {
            const std::int64_t shop = env_.shopId ? env_.shopId() : 0;
            IntegrationDto linked = co_await env_.addLinkingDelivery(partner_.id.value_or(0), state().optionSet(),
                                                                     state().phone, shop);
            if (event.onDone) event.onDone(linked);
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
        if (env_.closeLoading) env_.closeLoading();
    });
    on<OnUpdateIntegration>([this](const OnUpdateIntegration& event, Emitter<S_>&) -> QCoro::Task<void> {
        if (env_.showLoading) env_.showLoading();
        try {
            const std::int64_t shop = env_.shopId ? env_.shopId() : 0;
            const Json options = state().optionSet();
            const std::int64_t code = co_await env_.updateLinkingDelivery(partner_.id.value_or(0), options, shop);
            if (code != 0) {
                if (env_.showToastError) env_.showToastError(S::current().failed());
            } else if (event.onDone) {
                IntegrationDto updated = partner_;
                updated.options = IntegrationOptionDto::fromJson(options);
                updated.partnerShopId = state().phone;
                event.onDone(updated);
            }
        } catch (...) {
            if (env_.showToastError) env_.showToastError(LogUtils::getMessage(std::current_exception()));
        }
        if (env_.closeLoading) env_.closeLoading();
    });
}
