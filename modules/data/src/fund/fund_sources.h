#pragma once

class ServiceLocator;

// The fund sources and their repository, as lazy singletons.
void registerFundSources(ServiceLocator& locator);
void unregisterFundSources(ServiceLocator& locator);
