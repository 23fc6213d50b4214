#pragma once

class ServiceLocator;

// The branch and agency sources and their repository, as lazy singletons.
void registerShopBranchSources(ServiceLocator& locator);
void unregisterShopBranchSources(ServiceLocator& locator);
