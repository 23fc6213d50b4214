#pragma once

class ServiceLocator;

// The area and table sources and their repositories, as lazy singletons.
void registerTableSources(ServiceLocator& locator);
void unregisterTableSources(ServiceLocator& locator);
