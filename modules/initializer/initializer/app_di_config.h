#pragma once

#include <memory>

class AppBloc;
namespace QCoro {
template <typename T>
class Task;
}

// The application package's registration in the ServiceLocator: AppBloc as a lazily made
// singleton, so every reader and writer of the language shares one instance.
class AppDiConfig {
public:
    static QCoro::Task<void> init();
    // The registered instance (made at the first call); throws when init has not run.
    static std::shared_ptr<AppBloc> appBloc();
};
