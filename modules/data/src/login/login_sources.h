#pragma once

class ServiceLocator;

// The sign-in data's local and remote sources and their repository, as lazy singletons.
void registerLoginSources(ServiceLocator& locator);
void unregisterLoginSources(ServiceLocator& locator);
