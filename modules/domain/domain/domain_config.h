#pragma once

#include <functional>

class ServiceLocator;

// The domain layer's start-up: runs, in the order they were added, the registrations of the use
// cases that the owning modules add (each registers its use cases in the container). Runs after
// the data layer's start-up, so every repository a use case asks for is there.
class DomainConfig {
public:
    using Registration = std::function<void(ServiceLocator&)>;

    static void addRegistration(Registration registration);
    // All registrations are made before it returns.
    static void init();
    // Forgets the registrations (tests only).
    static void reset();
};
