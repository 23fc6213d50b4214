// Renders the home shell on the offscreen platform with a signed-in demo user: the wide (tablet)
// and narrow (phone) layouts, in Vietnamese and English, and the wide layout with its left menu
// open, and the home configuration page in edit mode. Nothing is read from or sent to a server.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "common/controls/theme/kit_fonts.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/kit_timings.h"
#include "common/controls/theme/text_style.h"
#include "common/controls/theme/app_theme.h"
#include "common/session/user_manager.h"
#include "data/entities/user/user.h"
#include "fnb/app_runner.h"
#include "fnb/fnb_catalogues.h"
#include "fnb/fnb_config.h"
#include "fnb/home_page_args.h"
#include "home/fnb_home_config_page.h"
#include "home/home_left_menu_animated_leading.h"
#include "home/home_page.h"
#include "resources/s.h"

namespace {

void shotsSettle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

BannerDto shotsBanner() {
    BannerDto b;
    b.type = BannerType::content;
    b.visibility = BannerVisibility::visible;
    b.displayLocation = {enumId(BannerPlacement::home)};
    b.description2 = QStringLiteral("<b>Zentil FnB</b> — bán hàng nhanh, quản lý dễ");
    b.colorBackground = QStringLiteral("linear-gradient(90deg, #FF8A3D, #FC732B)");
    return b;
}

bool shotsRender(const QString& folder, const QString& name, bool wide, bool menuOpen,
                 bool configPage = false) {
    const int width = wide ? 1280 : 400;
    const int height = wide ? 800 : 820;
    AppDimen::setCurrent(AppDimen::fromSize(width, height));
    WindowHost host;
    host.resize(width, height);
    host.show();
    static FnbConfig config;
    HomePageArgsSources sources = HomePageArgsSources::standard();
    sources.hasLoginDevice = [] { return true; };
    sources.isCashier = [] { return true; };
    sources.savedList = [](const QString&) { return std::optional<QStringList>(); };
    sources.allComponents = [wide] { return getAllComponents({false, 0, wide, true}); };
    sources.utilities = [] { return getAllUtilities(false); };
    HomePageAgrs args = buildHomePageArgs(config, sources);
    args.onInit = {};  // no services to start here
    HomeBloc::Environment env;
    env.switchedOnUtilityKeys = [] { return QStringList{QStringLiteral("omniChannelSales")}; };
    env.displaySalesScreen = [] { return std::int64_t(2); };  // start on the edition's home
    env.hasLoginDevice = [] { return true; };
    env.isTablet = [wide] { return wide; };
    env.userRole = [] { return std::optional<std::int64_t>(1); };
    env.fetchOrders = [] {};
    env.getListBanners = []() -> QCoro::Task<std::vector<BannerDto>> { co_return {shotsBanner()}; };
    env.publishMenuComponentChanged = [](const QString&) {};
    env.savedComponentNames = [] { return std::optional<QStringList>(); };
    env.storedBranches = [] { return std::vector<ShopBranch>{}; };
    env.shopId = [] { return std::optional<std::int64_t>(1); };
    env.branchFromUser = [] { return ShopBranch::fromUser(1, 1, std::nullopt, QStringLiteral("Demo")); };
    auto* page = new HomePage(std::move(args), std::move(env));
    host.navigator()->push(page, RouteSettings{QStringLiteral("/home_page"), {}});
    shotsSettle();
    if (menuOpen) {
        const auto menuSlots = page->findChildren<HomeLeftMenuSlot*>();
        for (HomeLeftMenuSlot* slot : menuSlots) {
            slot->refresh();
            if (auto* button = qobject_cast<HomeLeftMenuAnimatedLeading*>(slot->button())) {
                button->toggle();
                break;
            }
        }
        shotsSettle();
    }
    FnbHomeConfigPage* configPageShown = nullptr;
    if (configPage) {
        configPageShown = new FnbHomeConfigPage;
        host.navigator()->push(configPageShown, RouteSettings{QStringLiteral("/fnb-home-config"), {}});
        shotsSettle();
        configPageShown->togglePanel();
        shotsSettle();
    }
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool ok = host.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    if (configPageShown) host.navigator()->removeRoute(Route::of(configPageShown));
    host.navigator()->removeRoute(Route::of(page));
    shotsSettle();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption out(QStringList{QStringLiteral("out")}, QStringLiteral("Folder for the PNG files."),
                           QStringLiteral("DIR"));
    parser.addOption(out);
    parser.process(app);
    const QString folder = parser.isSet(out) ? parser.value(out) : QStringLiteral("home-shots");
    if (!QDir().mkpath(folder)) return 1;

    KitTimings::setAllZero();
    KitFonts::ensureLoaded();
    radiantYellowTheme();
    CTextScaler::setWindow(CTextScaler::kFactor);
    AppRunner::installShellHooks();

    User demo;
    demo.accountId = 1;
    demo.shopId = 1;
    demo.role = 1;
    demo.fullName = QStringLiteral("Nguyễn Thị Demo");
    demo.shopName = QStringLiteral("Quán Demo");
    demo.permissionKeys = QStringList{QStringLiteral("basicInformation")};
    UserManager::instance().setUser(std::make_shared<SignedInUser>(demo));

    bool ok = true;
    for (const char* language : {"vi", "en"}) {
        S::load(AppLocale{QString::fromLatin1(language), std::nullopt});
        Texts::setLanguage(QString::fromLatin1(language));
        const QString l = QString::fromLatin1(language);
        ok &= shotsRender(folder, QStringLiteral("home-wide-") + l, true, false);
        ok &= shotsRender(folder, QStringLiteral("home-narrow-") + l, false, false);
        ok &= shotsRender(folder, QStringLiteral("home-wide-menu-") + l, true, true);
        ok &= shotsRender(folder, QStringLiteral("home-config-wide-") + l, true, false, true);
        ok &= shotsRender(folder, QStringLiteral("home-config-narrow-") + l, false, false, true);
    }
    return ok ? 0 : 1;
}
