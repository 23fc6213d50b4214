#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "fnb/app_navigator_observer.h"
#include "fnb/composite_router.h"
#include "initializer/app_state.h"

class AppBloc;
class LocalizationScope;
class MultiLongPressDetector;
class WindowHost;

// The main window's root: the window host with the page stack (first route "/"), its navigator
// observers, the texts of the application state's language, the system notice banner over the
// pages, the alert silenced by any pointer-down, and the 2-second press of one still pointer
// that opens the developer console.
class MyApp : public QWidget {
    Q_OBJECT
public:
    MyApp(CompositeRouter router, PairSyncs pairSyncs, std::shared_ptr<AppBloc> bloc,
          QWidget* parent = nullptr);
    ~MyApp() override;

    WindowHost* host() const { return host_; }
    MultiLongPressDetector* longPress() const { return longPress_; }

    // Opens the developer console; the console module installs the opener. `fromDeviceSignIn`
    // is true on "/login_device", or on "/login" while no device is signed in.
    using ConsoleOpener = std::function<void(bool fromDeviceSignIn)>;
    static void setConsoleOpener(ConsoleOpener opener);
    // What the press does: reads the top route and the signed-in device.
    void openDeveloperConsole();

    // Silences a ringing alert. Every pointer-down in the window runs it, after the global tap
    // listeners, so any touch or click stops the alert. The background services install the
    // alert service's stop; until then the notification and announcement players are released.
    using SoundStopper = std::function<void()>;
    static void setSoundStopper(SoundStopper stopper);
    static void stopSound();

    // The system notice banner, laid over every page along the top of the window; the settings
    // module installs its builder. Without one there is no banner.
    using BannerBuilder = std::function<QWidget*()>;
    static void setEmergencyBannerBuilder(BannerBuilder builder);
    QWidget* emergencyBanner() const { return banner_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLanguage();
    void placeBanner();

    CompositeRouter router_;
    std::shared_ptr<AppBloc> bloc_;
    WindowHost* host_;
    LocalizationScope* scope_;
    AppNavigatorObserver observer_;
    MultiLongPressDetector* longPress_ = nullptr;
    QWidget* banner_ = nullptr;
};
