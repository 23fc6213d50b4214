#pragma once

class ServiceLocator;

void registerCustomerSources(ServiceLocator& locator);
void unregisterCustomerSources(ServiceLocator& locator);
