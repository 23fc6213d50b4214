#include "domain/domain_config.h"

#include "common/di/service_locator.h"

#include <vector>

namespace {
std::vector<DomainConfig::Registration>& domainRegistrations() {
    static std::vector<DomainConfig::Registration> registrations;
    return registrations;
}
}  // namespace

void DomainConfig::addRegistration(Registration registration) {
    domainRegistrations().push_back(std::move(registration));
}

void DomainConfig::init() {
    ServiceLocator& locator = ServiceLocator::instance();
    for (const Registration& registration : domainRegistrations()) registration(locator);
}

void DomainConfig::reset() {
    domainRegistrations().clear();
}
