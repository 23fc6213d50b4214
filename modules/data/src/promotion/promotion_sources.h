#pragma once

class ServiceLocator;

// The promotion sources, their repository and the two mappers, as lazy singletons.
void registerPromotionSources(ServiceLocator& locator);
void unregisterPromotionSources(ServiceLocator& locator);
