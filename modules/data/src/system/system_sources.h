#pragma once

class ServiceLocator;

// The system service's sources and repository, as lazy singletons.
void registerSystemSources(ServiceLocator& locator);
void unregisterSystemSources(ServiceLocator& locator);
