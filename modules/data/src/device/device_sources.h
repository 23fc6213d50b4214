#pragma once

class ServiceLocator;

// The shop-device sources and their repository, as lazy singletons.
void registerDeviceSources(ServiceLocator& locator);
void unregisterDeviceSources(ServiceLocator& locator);
