#pragma once

class ServiceLocator;

// The shop settings' local and remote sources and their repository, as lazy singletons.
void registerSettingSources(ServiceLocator& locator);
void unregisterSettingSources(ServiceLocator& locator);
