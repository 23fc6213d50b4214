#include "linking_einvoice/linking_einvoice_blocs.h"

#include <QCoro/QCoroTask>

#include "common/services/log_utils.h"
#include "resources/s.h"

using namespace ListEinvoiceEvents;
using namespace LinkingEinvoiceEvents;
using namespace SelectTemplateEvents;

namespace {

std::int64_t linkingProviderId(const std::optional<IntegrationDto>& provider) {
    return provider && provider->id ? *provider->id : 0;
}

Json linkingQuery(const char* status) {
    return Json{{"status", status}, {"category_id", 3}};
}

}  // namespace

// ---- the linked providers ----

ListEinvoiceBloc::ListEinvoiceBloc(LinkingEinvoiceEnvironment environment, QObject* parent)
    : Bloc<ListEinvoiceState>(ListEinvoiceState{}, parent), env_(std::move(environment)) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OnLoadListEinvoice>(
        [this](const OnLoadListEinvoice&, Emitter<ListEinvoiceState>& emitter) -> QCoro::Task<void> {
            try {
                QList<IntegrationDto> linked = co_await env_.getListIntegration(linkingQuery("connected"));
                emitter(ListEinvoiceState{false, std::move(linked)});
            } catch (...) {
                if (env_.logError) env_.logError(std::current_exception());
            }
        },
        BlocConcurrency::restartable());
    on<OnSetDefaultEinvoice>([this](const OnSetDefaultEinvoice& event, Emitter<ListEinvoiceState>& emitter)
                                 -> QCoro::Task<void> {
        if (env_.isGranted && !env_.isGranted(Permission::addEditIntegration)) co_return;
        const std::int64_t id = event.provider.id.value_or(0);
        if (env_.showLoading) env_.showLoading();
        try {
            Json body = Json::object();
            body["status"] = 1;
            co_await env_.updateIntegration(id, std::move(body));
            ListEinvoiceState next = state();
            for (IntegrationDto& provider : next.integrations) provider.status = provider.id == id ? 1 : 0;
            emitter(std::move(next));
            if (env_.syncEInvoiceSetting) co_await env_.syncEInvoiceSetting();
        } catch (...) {
            if (env_.logError) env_.logError(std::current_exception());
        }
        if (env_.closeLoading) env_.closeLoading();
    });
    on<OnUnlinkEinvoice>([this](const OnUnlinkEinvoice& event, Emitter<ListEinvoiceState>& emitter)
                             -> QCoro::Task<void> {
        if (env_.isGranted && !env_.isGranted(Permission::deleteIntegration)) co_return;
        if (!env_.confirmUnlink || !co_await env_.confirmUnlink(event.provider.name.value_or(QString()))) co_return;
        const std::int64_t id = event.provider.id.value_or(0);
        if (env_.showLoading) env_.showLoading();
        try {
            co_await env_.unregisterIntegration(id);
            ListEinvoiceState next = state();
            next.integrations.removeIf([id](const IntegrationDto& provider) { return provider.id == id; });
            emitter(std::move(next));
            if (env_.syncEInvoiceSetting) co_await env_.syncEInvoiceSetting();
        } catch (...) {
            if (env_.logError) env_.logError(std::current_exception());
        }
        if (env_.closeLoading) env_.closeLoading();
    });
}

QCoro::Task<std::optional<QList<IntegrationDto>>> ListEinvoiceBloc::findByCode(QString code) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) co_return std::nullopt;
    try {
        if (env_.showLoading) env_.showLoading();
        QList<IntegrationDto> found = co_await env_.getListIntegrationByPartnerKey(trimmed, linkingQuery("all"));
        if (env_.closeLoading) env_.closeLoading();
        found.removeIf([](const IntegrationDto& provider) {
            return provider.partnerShopId && !provider.partnerShopId->isEmpty();
        });
        if (found.isEmpty() && env_.toastError) env_.toastError(S::current().unitAlreadyIntegrated());
        co_return found;
    } catch (...) {
        if (env_.closeLoading) env_.closeLoading();
        if (env_.logError) env_.logError(std::current_exception());
    }
    co_return std::nullopt;
}

// ---- the linking form ----

bool LinkingEinvoiceState::isHasTaxCode() const {
    return linkingProviderId(currentIntegration) != 30;
}

bool LinkingEinvoiceState::isShowUserAndPassword() const {
    const std::int64_t id = linkingProviderId(currentIntegration);
    return id != 27 && id != 30;
}

bool LinkingEinvoiceState::isShowTemplateEinvoice() const {
    const std::int64_t id = linkingProviderId(currentIntegration);
    return id != 28 && id != 9 && id != 33 && id != 48;
}

LinkingEinvoiceBloc::LinkingEinvoiceBloc(LinkingEinvoiceEnvironment environment, QObject* parent)
    : Bloc<LinkingEinvoiceState>(LinkingEinvoiceState{}, parent), env_(std::move(environment)) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OnInitLinkingEinvoice>([this](const OnInitLinkingEinvoice& event, Emitter<LinkingEinvoiceState>& emitter) {
        LinkingEinvoiceState next = state();
        next.isInit = false;
        next.currentIntegration = event.provider;
        emitter(std::move(next));
    });
    on<OnChangeListSerialPatternTemplate>(
        [this](const OnChangeListSerialPatternTemplate& event, Emitter<LinkingEinvoiceState>& emitter) {
            LinkingEinvoiceState next = state();
            next.listSerialPatternTemplateSelected = event.patterns;
            next.formKeys = event.formKeys;
            emitter(std::move(next));
        });
    // A second tap while the link request runs would link twice.
    on<OnLinkingEinvoice>(
        [this](const OnLinkingEinvoice& event, Emitter<LinkingEinvoiceState>&) -> QCoro::Task<void> {
            if (!validateForm()) co_return;
            if (state().isShowTemplateEinvoice() && state().formKeys.contains(false)) {
                if (env_.toastError) env_.toastError(S::current().pleaseFillAllInvoiceTemplates());
                co_return;
            }
            // The provider's passwords are the shop's accounts at the provider: they go to the
            // shop's server over TLS or not at all.
            if (env_.isSecureTransport && !env_.isSecureTransport()) {
                if (env_.toastError) env_.toastError(S::current().errorDefault());
                co_return;
            }
            if (env_.showLoading) env_.showLoading();
            try {
                Json body = Json::object();
                body["external_app_identify_id"] = linkingProviderId(state().currentIntegration);
                body["options"] = linkOptions();
                body["partner_shop_id"] = env_.shopId ? env_.shopId() : 0;
                const IntegrationDto linked = co_await env_.registerIntegration(std::move(body));
                if (env_.syncEInvoiceSetting) co_await env_.syncEInvoiceSetting();
                if (env_.closeLoading) env_.closeLoading();
                if (event.callback) event.callback(linked, state().isShowTemplateEinvoice());
                if (env_.toastSuccess) env_.toastSuccess(S::current().linkEinvoiceSuccess());
                co_return;
            } catch (...) {
                if (env_.closeLoading) env_.closeLoading();
                if (env_.toastError) env_.toastError(LogUtils::getMessage(std::current_exception()));
            }
        },
        BlocConcurrency::droppable());
}

bool LinkingEinvoiceBloc::validateForm() const {
    const LinkingEinvoiceState& current = state();
    const std::int64_t id = linkingProviderId(current.currentIntegration);
    auto filled = [](const QString& text) { return !text.trimmed().isEmpty(); };
    if (current.isHasTaxCode() && !filled(fields.taxCode)) return false;
    if (current.isShowUserAndPassword() && (!filled(fields.userName) || !filled(fields.password))) return false;
    if (id == 27 && !filled(fields.guid)) return false;
    if (id == 30 && (!filled(fields.userNameAdmin) || !filled(fields.passwordAdmin) || !filled(fields.userNamePortal) ||
                     !filled(fields.passwordPortal))) {
        return false;
    }
    if ((id == 30 || id == 26) && !filled(fields.url)) return false;
    return true;
}

Json LinkingEinvoiceBloc::linkOptions() const {
    const LinkingEinvoiceState& current = state();
    const std::int64_t id = linkingProviderId(current.currentIntegration);
    Json options = Json::object();
    if (current.isHasTaxCode()) options["tax_code"] = fields.taxCode.trimmed().toStdString();
    if (current.isShowUserAndPassword()) {
        options["username"] = fields.userName.trimmed().toStdString();
        options["password"] = fields.password.toStdString();
    }
    if (id == 27) options["guid"] = fields.guid.trimmed().toStdString();
    if (id == 30) {
        options["username_portal"] = fields.userNamePortal.trimmed().toStdString();
        options["password_portal"] = fields.passwordPortal.toStdString();
        options["username_admin"] = fields.userNameAdmin.trimmed().toStdString();
        options["password_admin"] = fields.passwordAdmin.toStdString();
        options["url"] = fields.url.trimmed().toStdString();
    }
    Json patterns = Json::array();
    if (current.isShowTemplateEinvoice() && !current.listSerialPatternTemplateSelected.isEmpty()) {
        for (const SerialPatternTemplateDto& pattern : current.listSerialPatternTemplateSelected) {
            patterns.push_back(SerialPatternInput::fromTemplate(pattern).toJson());
        }
    } else {
        patterns.push_back(SerialPatternInput::fresh().toJson());
    }
    options["list_serial_pattern"] = std::move(patterns);
    return options;
}

// ---- templates and release type ----

SelectTemplateBloc::SelectTemplateBloc(LinkingEinvoiceEnvironment environment, QObject* parent)
    : Bloc<SelectTemplateState>(SelectTemplateState{}, parent), env_(std::move(environment)) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<OnInitSelectTemplate>([this](const OnInitSelectTemplate& event, Emitter<SelectTemplateState>& emitter) {
        SelectTemplateState next = state();
        next.integrationDto = event.provider;
        next.listSerialPatternTemplate =
            event.provider.options ? event.provider.options->listSerialPattern : QList<SerialPatternTemplateDto>{};
        emitter(std::move(next));
    });
    on<OnChangeSerialPatternTemplate>(
        [this](const OnChangeSerialPatternTemplate& event, Emitter<SelectTemplateState>& emitter) {
            SelectTemplateState next = state();
            next.serialPatternTemplateSelected = event.pattern;
            emitter(std::move(next));
        });
    on<OnSelectEinvoiceSendSign>([this](const OnSelectEinvoiceSendSign& event, Emitter<SelectTemplateState>& emitter) {
        SelectTemplateState next = state();
        next.einvoiceSendSign = event.value;
        emitter(std::move(next));
    });
    on<OnSelectEinvoiceFrom>([this](const OnSelectEinvoiceFrom& event, Emitter<SelectTemplateState>& emitter) {
        SelectTemplateState next = state();
        next.einvoiceFrom = event.value;
        emitter(std::move(next));
    });
    on<OnUpdateSerialPatternTemplate>(
        [this](const OnUpdateSerialPatternTemplate& event, Emitter<SelectTemplateState>&) -> QCoro::Task<void> {
            const std::optional<SerialPatternTemplateDto>& chosen = state().serialPatternTemplateSelected;
            if (!chosen) {
                if (env_.toastError) env_.toastError(S::current().pleaseChooseTemplatePattern());
                co_return;
            }
            const QString symbol = chosen->khhdon.value_or(QString());
            SerialPatternInput entry;
            entry.id = chosen->id && !chosen->id->isEmpty() ? *chosen->id : SerialPatternInput::fresh().id;
            entry.pattern = symbol.isEmpty() ? QStringLiteral("1") : symbol.left(1);
            entry.serial = symbol.size() > 1 ? symbol.mid(1) : QStringLiteral("1");
            entry.isDefault = 1;
            if (env_.showLoading) env_.showLoading();
            try {
                Json body = Json::object();
                body["options"] = updateOptions(entry);
                co_await env_.updateIntegration(linkingProviderId(state().integrationDto), std::move(body));
                if (event.callback) event.callback({entry});
            } catch (...) {
                if (env_.logError) env_.logError(std::current_exception());
            }
            if (env_.closeLoading) env_.closeLoading();
        },
        BlocConcurrency::droppable());
}

Json SelectTemplateBloc::updateOptions(const SerialPatternInput& entry) const {
    const EinvoiceSendSignEnum sendSign = state().einvoiceSendSign;
    Json options = Json::object();
    if (linkingProviderId(state().integrationDto) != 28) {
        options["is_send"] = sendSign == EinvoiceSendSignEnum::signAndSend ? 1 : 0;
    }
    options["is_sign"] = sendSign == EinvoiceSendSignEnum::onlyRelease ? 0 : 1;
    options["is_invoice_cash_register"] = state().einvoiceFrom == EinvoiceFromEnum::cashRegister ? 1 : 0;
    options["list_serial_pattern"] = Json::array({entry.toJson()});
    return options;
}
