#pragma once

class ServiceLocator;

// Registers the e-invoice and provider-link remotes (`EInvoiceRemote`, `IntegrationRemote`).
void registerEInvoiceSources(ServiceLocator& locator);
void unregisterEInvoiceSources(ServiceLocator& locator);
