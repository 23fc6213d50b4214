#pragma once

#include "data/entities/shop/setting_e_invoice_dto.h"

class AppPreferences;

// The process-wide holder of the shop's e-invoice setting, which payment, invoice issuing and
// printing read. Replaced as a whole by each e-invoice sync; at start it takes the copy the
// last sync kept in the preference "eInvoiceSetting".
class EInvoiceManager {
public:
    static EInvoiceManager& instance();

    // The held setting, or the default one (nothing configured).
    const SettingEInvoiceDto& setting() const { return setting_; }
    void setSetting(const SettingEInvoiceDto& setting) { setting_ = setting; }
    // Takes the stored copy when it holds a non-empty object; leaves the setting otherwise.
    void init(const AppPreferences& preferences);

private:
    SettingEInvoiceDto setting_;
};
