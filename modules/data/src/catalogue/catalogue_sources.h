#pragma once

class ServiceLocator;

// The product, unit and category sources and their repositories, as lazy singletons.
void registerCatalogueSources(ServiceLocator& locator);
void unregisterCatalogueSources(ServiceLocator& locator);
