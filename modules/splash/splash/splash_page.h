#pragma once

#include <QWidget>

#include <memory>

#include "splash/splash_services.h"
#include "splash/splash_view.h"

class CText;
class DeviceTimeGuardPage;
class QStackedLayout;
class SplashStartup;

// The first page of the main window (route "/"): the product logo on the primary colour while the
// start-up decides where to go, or the blocking page while the device clock is not kept in sync.
class SplashPage : public QWidget, public SplashView {
    Q_OBJECT
public:
    explicit SplashPage(std::unique_ptr<SplashServices> services = nullptr,
                        QWidget* parent = nullptr);
    ~SplashPage() override;

    SplashStartup& startup() const { return *startup_; }
    bool showsBlockingPage() const;
    DeviceTimeGuardPage* blockingPage() const { return blockingPage_; }

    // SplashView
    bool isMounted() const override;
    void refresh() override;
    QCoro::Task<void> afterFrame() override;
    void openLogin(const LoginPageArgs& args) override;
    void openHome() override;
    void openSelectCashierThenHome(const SelectCashierPageArgs& args) override;
    void openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) override;
    QCoro::Task<void> showBrokenSessionDialog() override;
    QCoro::Task<void> showSessionEndedAndLogout() override;
    void showOpenSettingsFailed() override;

    static constexpr const char* kRouteName = "/";

private:
    QWidget* buildSplashScreen();
    class Navigator* navigator() const;

    std::unique_ptr<SplashServices> services_;
    SplashStartup* startup_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QWidget* splashScreen_ = nullptr;
    CText* intro_ = nullptr;
    DeviceTimeGuardPage* blockingPage_ = nullptr;
};
