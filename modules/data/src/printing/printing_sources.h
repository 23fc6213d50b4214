#pragma once

class ServiceLocator;

// The print template sources and their repository, as lazy singletons.
void registerPrintingSources(ServiceLocator& locator);
void unregisterPrintingSources(ServiceLocator& locator);
