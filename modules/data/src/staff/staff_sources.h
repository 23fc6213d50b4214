#pragma once

class ServiceLocator;

// The staff, staff-group and partner sources and their repositories, as lazy singletons.
void registerStaffSources(ServiceLocator& locator);
void unregisterStaffSources(ServiceLocator& locator);
