#pragma once

class ServiceLocator;

// The shift data's remote and local sources and their repository, as lazy singletons.
void registerShiftSources(ServiceLocator& locator);
void unregisterShiftSources(ServiceLocator& locator);
