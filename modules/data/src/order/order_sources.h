#pragma once

class ServiceLocator;

// The order sources and their repository, as lazy singletons.
void registerOrderSources(ServiceLocator& locator);
void unregisterOrderSources(ServiceLocator& locator);
