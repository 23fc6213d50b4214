#include "printing/print_template/template_manager.h"

#include "common/di/service_locator.h"
#include "data/entities/printing/print_template_config.h"
#include "domain/print_template_config_use_case.h"
#include "printing/print_template/base_template.h"
#include "printing/print_template/template_config_normalizer.h"
#include "printing/print_template/templates/cancel_item_template.h"
#include "printing/print_template/templates/cancel_template.h"
#include "printing/print_template/templates/checking_kitchen_template.h"
#include "printing/print_template/templates/debt_template.h"
#include "printing/print_template/templates/delivery_template.h"
#include "printing/print_template/templates/food_ticket_template.h"
#include "printing/print_template/templates/gift_exchange_template.h"
#include "printing/print_template/templates/kitchen_sum_template.h"
#include "printing/print_template/templates/kitchen_template.h"
#include "printing/print_template/templates/laundry_ticket_template.h"
#include "printing/print_template/templates/merge_table_template.h"
#include "printing/print_template/templates/move_table_template.h"
#include "printing/print_template/templates/payment_grab_template.h"
#include "printing/print_template/templates/payment_template.h"
#include "printing/print_template/templates/payment_utop_template.h"
#include "printing/print_template/templates/payment_zalo_template.h"
#include "printing/print_template/templates/provisional_template.h"
#include "printing/print_template/templates/qr_payment_template.h"
#include "printing/print_template/templates/refund_template.h"
#include "printing/print_template/templates/return_order_items_template.h"
#include "printing/print_template/templates/return_order_template.h"
#include "printing/print_template/templates/service_ticket_template.h"
#include "printing/print_template/templates/ticket_template.h"
#include "printing/print_template/templates/top_up_template.h"

namespace {

StoredTemplateSource& storedTemplateSource() {
    static StoredTemplateSource source = StoredTemplateSource::standard();
    return source;
}

// Only these kinds have templates a shop can store; every other kind prints its defaults.
bool hasStoredTemplates(TypePrint type) {
    return type == TypePrint::payment || type == TypePrint::provisional ||
           type == TypePrint::kitchen || type == TypePrint::ticket;
}

}  // namespace

StoredTemplateSource StoredTemplateSource::standard() {
    StoredTemplateSource source;
    source.templatesOf = [](std::int64_t type) -> QList<PrintTemplateConfig> {
        auto useCase = ServiceLocator::instance().getOrNull<PrintTemplateConfigUseCase>();
        return useCase ? useCase->getConfigs(type) : QList<PrintTemplateConfig>();
    };
    source.defaultOf = [](std::int64_t type) -> std::optional<PrintTemplateConfig> {
        auto useCase = ServiceLocator::instance().getOrNull<PrintTemplateConfigUseCase>();
        return useCase ? useCase->getConfig(type) : std::nullopt;
    };
    return source;
}

StoredTemplateSource TemplateManager::setStoredTemplateSource(StoredTemplateSource source) {
    std::swap(storedTemplateSource(), source);
    return source;
}

std::unique_ptr<BaseTemplate> TemplateManager::templateOf(TypePrint type) {
    switch (type) {
        case TypePrint::provisional:
            return std::make_unique<ProvisionalTemplate>();
        case TypePrint::payment:
            return std::make_unique<PaymentTemplate>();
        case TypePrint::kitchen:
        case TypePrint::onlyKitchenNotStamp:
        case TypePrint::kdsPrintKitchen:
            return std::make_unique<KitchenTemplate>();
        case TypePrint::cancelItem:
            return std::make_unique<CancelItemTemplate>();
        case TypePrint::deliver:
            return std::make_unique<DeliveryTemplate>();
        case TypePrint::returnItem:
            return std::make_unique<ReturnOrderItemsTemplate>();
        case TypePrint::mergeTable:
            return std::make_unique<MergeTableTemplate>();
        case TypePrint::moveTable:
            return std::make_unique<MoveTableTemplate>();
        case TypePrint::cancelBill:
            return std::make_unique<CancelTemplate>();
        case TypePrint::debtBill:
            return std::make_unique<DebtTemplate>();
        case TypePrint::kitchenSum:
            return std::make_unique<KitchenSumTemplate>();
        case TypePrint::ticket:
            return std::make_unique<TicketTemplate>();
        case TypePrint::checkingKitchen:
            return std::make_unique<CheckingKitchenTemplate>();
        case TypePrint::exchangeGift:
            return std::make_unique<GiftExchangeTemplate>();
        case TypePrint::qrPayment:
            return std::make_unique<QrPaymentTemplate>();
        case TypePrint::topUp:
            return std::make_unique<TopUpTemplate>();
        case TypePrint::refund:
            return std::make_unique<RefundTemplate>();
        case TypePrint::returnOrder:
            return std::make_unique<ReturnOrderTemplate>();
        case TypePrint::paymentGrab:
            return std::make_unique<PaymentGrabTemplate>();
        case TypePrint::paymentUtop:
            return std::make_unique<PaymentUtopTemplate>();
        case TypePrint::paymentZalo:
            return std::make_unique<PaymentZaloTemplate>();
        case TypePrint::foodTicket:
            return std::make_unique<FoodTicketTemplate>();
        case TypePrint::serviceTicket:
            return std::make_unique<ServiceTicketTemplate>();
        case TypePrint::laundryTicket:
            return std::make_unique<LaundryTicketTemplate>();
        case TypePrint::shiftTransfer:
        case TypePrint::receiptVoucher:
        case TypePrint::paymentVoucher:
        case TypePrint::revenueSummary:
        case TypePrint::productBarcode:
            return nullptr;
    }
    return nullptr;
}

ConfigMap TemplateManager::userConfig(TypePrint type, const ConfigMap& defaults,
                                      std::optional<std::int64_t> selectedTemplateId) {
    if (!hasStoredTemplates(type)) return {};
    const StoredTemplateSource& source = storedTemplateSource();
    const std::int64_t typeId = type_print::id(type);
    std::optional<PrintTemplateConfig> candidate;
    if (selectedTemplateId && source.templatesOf) {
        for (const PrintTemplateConfig& stored : source.templatesOf(typeId)) {
            if (stored.templateConfigId == *selectedTemplateId) {
                candidate = stored;
                break;
            }
        }
    }
    if (!candidate && source.defaultOf) candidate = source.defaultOf(typeId);
    ConfigMap result;
    if (!candidate) return result;
    // A component stored twice: the later one wins.
    for (ComponentConfig& component : readStoredComponents(candidate->dataSetting, defaults)) {
        result.put(std::move(component));
    }
    return result;
}

ConfigMap TemplateManager::getConfig(TypePrint type,
                                     std::optional<std::int64_t> selectedTemplateId) {
    std::unique_ptr<BaseTemplate> layout = templateOf(type);
    if (!layout) return {};
    const ConfigMap defaults = layout->defaultConfig();
    ConfigMap configs = defaults;
    for (ComponentConfig& stored : userConfig(type, defaults, selectedTemplateId).values()) {
        configs.put(std::move(stored));
    }
    return TemplateConfigNormalizer::normalize(configs, defaults);
}

ConfigMap TemplateManager::getDefaultConfig(TypePrint type) {
    std::unique_ptr<BaseTemplate> layout = templateOf(type);
    return layout ? layout->defaultConfig() : ConfigMap();
}

ConfigMap TemplateManager::resolveConfigs(TypePrint type, const ConfigMap* customConfigs,
                                          std::optional<std::int64_t> selectedTemplateId) {
    if (customConfigs != nullptr) return normalizeConfigs(type, *customConfigs);
    return getConfig(type, selectedTemplateId);
}

ConfigMap TemplateManager::normalizeConfigs(TypePrint type, const ConfigMap& configs) {
    const ConfigMap defaults = getDefaultConfig(type);
    if (defaults.empty()) return configs;
    return TemplateConfigNormalizer::normalize(configs, defaults);
}

QList<ComponentId> TemplateManager::getLayoutOrder(TypePrint type, const ConfigMap& configs) {
    std::unique_ptr<BaseTemplate> layout = templateOf(type);
    return layout ? layout->layoutOrder(configs) : QList<ComponentId>();
}

QList<ComponentId> TemplateManager::getLayoutItems(TypePrint type, const ConfigMap* configs) {
    std::unique_ptr<BaseTemplate> layout = templateOf(type);
    return layout ? layout->layoutItems(configs) : QList<ComponentId>();
}
