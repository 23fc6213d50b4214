#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "common/json.h"
#include "data/e_invoice/integration_dto.h"
#include "delivery/delivery_dtos.h"

// The delivery partners' requests and the screens' outside parts. `standard()` binds the cloud
// service and the application's dialogs; tests fill it by hand.
struct DeliveryPartnerEnvironment {
    std::function<QCoro::Task<QList<IntegrationDto>>()> getListIntegration;
    // The server's error code, 0 on success.
    std::function<QCoro::Task<std::int64_t>(std::int64_t id, std::int64_t shopId)> removeLinkingDelivery;
    std::function<QCoro::Task<ServiceDeliveryDto>(QString address, std::int64_t id, QString shopId)>
        getServiceDelivery;
    std::function<QCoro::Task<IntegrationDto>(std::int64_t id, Json options, QString partnerShopId,
                                              std::int64_t shopId)>
        addLinkingDelivery;
    std::function<QCoro::Task<std::int64_t>(std::int64_t id, Json options, std::int64_t shopId)>
        updateLinkingDelivery;
    std::function<std::int64_t()> shopId;
    std::function<bool(Permission)> checkAndNoti;
    // Asks before a partner is unlinked; true to go on.
    std::function<QCoro::Task<bool>(QString partnerName)> confirmUnlink;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;

    static DeliveryPartnerEnvironment standard();
};

// A partner counts as linked when it carries the shop's id at the partner.
bool isDeliveryPartnerLinked(const IntegrationDto& partner);

struct IntegrationDeliveryState {
    bool isInit = true;
    std::optional<QList<IntegrationDto>> integrations;
};

namespace IntegrationDeliveryEvents {
struct OnInitLinkingDelivery {};
struct OnLinkingDeliveryRemove {
    std::int64_t id = 0;
};
struct OnUpdateIntegration {
    IntegrationDto integration;
};
}  // namespace IntegrationDeliveryEvents

// The partner list: loads the partners with their link state, unlinks one (with its right and
// the user's confirmation), and takes over a partner record the link form changed.
class IntegrationDeliveryBloc : public Bloc<IntegrationDeliveryState> {
public:
    explicit IntegrationDeliveryBloc(DeliveryPartnerEnvironment environment, QObject* parent = nullptr);

private:
    DeliveryPartnerEnvironment env_;
};

struct IntegrationDetailState {
    bool isInit = false;
    QList<ServiceDelivery> servicesSelected;  // a set by service id, in the order chosen
    ServiceDeliveryDto serviceDelivery;
    QString storeName;
    QString phone;
    QString email;
    QString address;
    QString promotionCode;

    bool isValidInfoLinkingDelivery() const;
    // The option set both connect and update send.
    Json optionSet() const;
};

namespace IntegrationDetailEvents {
struct OnInitIntegrationDetail {};
struct OnLoadServiceDelivery {
    std::int64_t id = 0;
    QString address;
    bool clearSelected = false;
};
struct OnChangeShopName { QString text; };
struct OnChangePhone { QString text; };
struct OnChangeEmail { QString text; };
struct OnChangeAddress { QString text; };
struct OnChangePromotion { QString text; };
struct OnChangeSelectedService {
    ServiceDelivery service;
};
struct OnConnectIntegration {
    std::function<void(IntegrationDto)> onDone;
};
struct OnUpdateIntegration {
    std::function<void(IntegrationDto)> onDone;
};
}  // namespace IntegrationDetailEvents

// The link form of one partner: the shop's name, phone, e-mail and pick-up address for the
// partner, the partner's services chosen, a shipping promotion code; connects or updates.
class IntegrationDetailBloc : public Bloc<IntegrationDetailState> {
public:
    IntegrationDetailBloc(DeliveryPartnerEnvironment environment, IntegrationDto partner,
                          QObject* parent = nullptr);
    const IntegrationDto& partner() const { return partner_; }

private:
    DeliveryPartnerEnvironment env_;
    IntegrationDto partner_;
};
