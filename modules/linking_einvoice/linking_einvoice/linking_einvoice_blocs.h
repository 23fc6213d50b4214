#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "data/e_invoice/integration_dto.h"

// What the provider pages reach; `standard()` wires the application's services.
struct LinkingEinvoiceEnvironment {
    std::function<QCoro::Task<QList<IntegrationDto>>(Json query)> getListIntegration;
    std::function<QCoro::Task<QList<IntegrationDto>>(QString validationKey, Json query)> getListIntegrationByPartnerKey;
    std::function<QCoro::Task<IntegrationDto>(Json body)> registerIntegration;
    std::function<QCoro::Task<void>(std::int64_t id, Json body)> updateIntegration;
    std::function<QCoro::Task<void>(std::int64_t id)> unregisterIntegration;
    // Fetches the shop's e-invoice setting again (the default provider moves with links).
    std::function<QCoro::Task<void>()> syncEInvoiceSetting;
    std::function<bool(Permission)> isGranted;
    std::function<std::int64_t()> shopId;
    // The shop's server is reached over TLS: provider passwords travel only then.
    std::function<bool()> isSecureTransport;
    std::function<QCoro::Task<bool>(const QString& providerName)> confirmUnlink;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> toastSuccess;
    std::function<void(const QString&)> toastError;
    std::function<void(std::exception_ptr)> logError;

    static LinkingEinvoiceEnvironment standard();
};

struct ListEinvoiceState {
    bool isInit = true;
    QList<IntegrationDto> integrations;
};

namespace ListEinvoiceEvents {
struct OnLoadListEinvoice {};
struct OnSetDefaultEinvoice { IntegrationDto provider; };
struct OnUnlinkEinvoice { IntegrationDto provider; };
}  // namespace ListEinvoiceEvents

// The linked providers. Making one default and unlinking one both move the shop's e-invoice
// setting on the server, so each is followed by fetching the setting again; unlinking asks
// first.
class ListEinvoiceBloc : public Bloc<ListEinvoiceState> {
public:
    explicit ListEinvoiceBloc(LinkingEinvoiceEnvironment environment, QObject* parent = nullptr);
    // The providers of the code that are not linked to a shop yet; throws nothing, answers
    // none when the lookup failed (logged).
    QCoro::Task<std::optional<QList<IntegrationDto>>> findByCode(QString code);

private:
    LinkingEinvoiceEnvironment env_;
};

// The fields of the linking form.
struct LinkingEinvoiceFields {
    QString userName;
    QString password;
    QString taxCode;
    QString userNamePortal;
    QString passwordPortal;
    QString userNameAdmin;
    QString passwordAdmin;
    QString url;
    QString guid;
};

struct LinkingEinvoiceState {
    bool isInit = true;
    std::optional<IntegrationDto> currentIntegration;
    QList<SerialPatternTemplateDto> listSerialPatternTemplateSelected;
    // One per pattern card: whether its form is complete.
    QList<bool> formKeys;

    bool isHasTaxCode() const;
    bool isShowUserAndPassword() const;
    bool isShowTemplateEinvoice() const;
};

namespace LinkingEinvoiceEvents {
struct OnInitLinkingEinvoice { IntegrationDto provider; };
struct OnChangeListSerialPatternTemplate {
    QList<SerialPatternTemplateDto> patterns;
    QList<bool> formKeys;
};
struct OnLinkingEinvoice { std::function<void(const IntegrationDto&, bool)> callback; };
}  // namespace LinkingEinvoiceEvents

// The linking form of one provider. The link request goes first; the setting is fetched after
// the link answered, so the fetched setting already knows the new provider.
class LinkingEinvoiceBloc : public Bloc<LinkingEinvoiceState> {
public:
    explicit LinkingEinvoiceBloc(LinkingEinvoiceEnvironment environment, QObject* parent = nullptr);

    LinkingEinvoiceFields fields;
    bool validateForm() const;
    // The "options" of the link request for the current provider.
    Json linkOptions() const;

private:
    LinkingEinvoiceEnvironment env_;
};

enum class EinvoiceSendSignEnum { onlyRelease, releaseAndSign, signAndSend, onlySign };
enum class EinvoiceFromEnum { normal, cashRegister };

struct SelectTemplateState {
    std::optional<IntegrationDto> integrationDto;
    QList<SerialPatternTemplateDto> listSerialPatternTemplate;
    std::optional<SerialPatternTemplateDto> serialPatternTemplateSelected;
    EinvoiceFromEnum einvoiceFrom = EinvoiceFromEnum::cashRegister;
    EinvoiceSendSignEnum einvoiceSendSign = EinvoiceSendSignEnum::onlyRelease;
};

namespace SelectTemplateEvents {
struct OnInitSelectTemplate { IntegrationDto provider; };
struct OnChangeSerialPatternTemplate { SerialPatternTemplateDto pattern; };
struct OnSelectEinvoiceSendSign { EinvoiceSendSignEnum value = EinvoiceSendSignEnum::onlyRelease; };
struct OnSelectEinvoiceFrom { EinvoiceFromEnum value = EinvoiceFromEnum::cashRegister; };
struct OnUpdateSerialPatternTemplate { std::function<void(const QList<SerialPatternInput>&)> callback; };
}  // namespace SelectTemplateEvents

// The template and release type of one provider.
class SelectTemplateBloc : public Bloc<SelectTemplateState> {
public:
    explicit SelectTemplateBloc(LinkingEinvoiceEnvironment environment, QObject* parent = nullptr);
    // The "options" that save the chosen template and release type.
    Json updateOptions(const SerialPatternInput& entry) const;

private:
    LinkingEinvoiceEnvironment env_;
};
