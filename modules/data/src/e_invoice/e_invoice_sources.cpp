#include "data/e_invoice/e_invoice_sources.h"

#include "common/di/service_locator.h"
#include "data/e_invoice/e_invoice_remote.h"
#include "data/e_invoice/integration_remote.h"

void registerEInvoiceSources(ServiceLocator& locator) {
    locator.registerLazySingleton<EInvoiceRemote>(
        []() -> std::shared_ptr<EInvoiceRemote> { return std::make_shared<EInvoiceRemoteImpl>(); });
    locator.registerLazySingleton<IntegrationRemote>(
        []() -> std::shared_ptr<IntegrationRemote> { return std::make_shared<IntegrationRemoteImpl>(); });
}

void unregisterEInvoiceSources(ServiceLocator& locator) {
    locator.unregister<EInvoiceRemote>();
    locator.unregister<IntegrationRemote>();
}
