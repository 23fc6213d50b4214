#pragma once

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "home/home_event.h"
#include "home/home_page_agrs.h"
#include "home/home_state.h"

class QWidget;

// The home shell's state machine and the application's shared home state. Each home page makes
// its own; the newest live one is the one the container hands out (see registerCurrent), so a
// home page opened after another never talks to a machine whose page is gone.
class HomeBloc : public Bloc<HomeState> {
    Q_OBJECT
public:
    // What the machine reads and starts outside itself; tests replace each part.
    struct Environment {
        std::function<QStringList()> switchedOnUtilityKeys;  // shop option "utilities"
        std::function<std::int64_t()> displaySalesScreen;    // shop option "display_sales_screen"
        std::function<bool()> hasLoginDevice;
        std::function<bool()> isTablet;
        std::function<std::optional<std::int64_t>()> userRole;
        std::function<void()> fetchOrders;  // started, never awaited
        std::function<QCoro::Task<std::vector<BannerDto>>()> getListBanners;
        std::function<void(const QString& name)> publishMenuComponentChanged;
        std::function<std::optional<QStringList>()> savedComponentNames;  // "fnbComponents"
        std::function<std::vector<ShopBranch>()> storedBranches;
        std::function<std::optional<std::int64_t>()> shopId;
        std::function<ShopBranch()> branchFromUser;
    };
    static Environment standardEnvironment();

    HomeBloc(const HomePageAgrs& args, Environment environment, QObject* parent = nullptr);

    // Order-taking components need this computer signed in as a shop device: without one the
    // device selection starts and the caller must stop (true).
    bool needLoginDevice(QWidget* context, const QString& componentName) const;
    static bool componentNeedsLoginDevice(const QString& componentName);
    // The left-menu button belongs on the context's page: first route, the shown component, tablet.
    bool isShowLeftMenu(const QWidget* context, Component component) const;
    // The left-menu button for a feature page's app bar, or null where it does not belong.
    static QWidget* getAppBarLeading(QWidget* context, std::optional<Component> component,
                                     std::function<QCoro::Task<bool>()> onWillChange = {});
    void setSecondaryEventHandler() const;

    // The machine of the newest open home page; null when none.
    static std::shared_ptr<HomeBloc> current();
    // Makes `bloc` the one current() gives, replacing an earlier one.
    static void registerCurrent(std::shared_ptr<HomeBloc> bloc);
    // Forgets `bloc` when it is the current one (its page is closing).
    static void unregisterIfCurrent(const HomeBloc* bloc);

    static ShopBranch chooseBranch(const std::vector<ShopBranch>& stored,
                                   std::optional<std::int64_t> shopId,
                                   const std::function<ShopBranch()>& fromUser);

private:
    void onHomePageInit(const HomePageInit&, Emitter<HomeState>& emitter);
    void onHomePageChanged(const HomePageChanged& event, Emitter<HomeState>& emitter);
    void onChangeDateFilterOption(const HomeChangeDateFilterOption& event,
                                  Emitter<HomeState>& emitter);
    void onChangeSelectedComponents(const OnChangeSelectedComponents& event,
                                    Emitter<HomeState>& emitter);
    void onHideBanner(const OnHideBanner& event, Emitter<HomeState>& emitter);
    QCoro::Task<void> onGetBanners(const OnGetBanners&, Emitter<HomeState>& emitter);
    void onChangeMenuPage(const OnChangeComponentPage& event, Emitter<HomeState>& emitter);
    void onChangeComponentFromUtility(const OnChangeComponentFromUtility& event,
                                      Emitter<HomeState>& emitter);

    Environment environment_;
    std::vector<ComponentItem> sourceComponents_;
    std::function<void(QWidget*)> onSelectDevice_;
    std::function<void()> setSecondaryEventHandler_;
};
