#include "domain/e_invoice_manager.h"

#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"

EInvoiceManager& EInvoiceManager::instance() {
    static EInvoiceManager manager;
    return manager;
}

void EInvoiceManager::init(const AppPreferences& preferences) {
    const std::optional<QString> stored =
        preferences.getString(QString::fromLatin1(PrefKeys::kEInvoiceSetting));
    if (!stored) return;
    const std::optional<Json> map = ParseUtils::getMap(Json(stored->toStdString()));
    if (map && !map->empty()) setting_ = SettingEInvoiceDto::fromJson(*map);
}
