#include "fnb/fnb_home_page.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls/images/c_avatar.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/layout/fixed_grid_view.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "common/utils/text_ref.h"
#include "data/entities/shop/shop_options.h"
#include "home/component_icon_mark.h"
#include "data/entities/shop/shop_options_ext.h"
#include "data/order/order_repository.h"
#include "domain/setting_use_case.h"
#include "fnb/fnb_composite_routes.h"
#include "fnb/fnb_home_bloc.h"
#include "fnb/fnb_home_support.h"
#include "home/assistant_float_button_manager.h"
#include "home/component_navigator.h"
#include "home/home_banner_carousel.h"
#include "home/home_bloc.h"
#include "home/home_left_menu_animated_leading.h"
#include "initializer/app_bloc.h"
#include "initializer/app_di_config.h"
#include "initializer/language_code.h"

namespace {

User fnbHomeUser() {
    if (auto account = UserManager::instance().userAs<SignedInUser>()) return account->user();
    return User{};
}

// A tappable widget that runs an action on release.
class FnbHomeTap : public QWidget {
public:
    explicit FnbHomeTap(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

void fnbHomePush(QWidget* context, const QString& route, QVariant args = {}) {
    Navigator* nav = context ? Navigator::maybeOf(context) : nullptr;
    if (!nav) return;
    runGuarded([](QPointer<Navigator> nav, QString route, QVariant args) -> QCoro::Task<void> {
        if (nav) co_await nav->pushNamed(route, args);
    }(nav, route, args), "FnbHomePage.push");
}

// A language's flag picture, drawn sharp at the screen's pixel ratio.
QLabel* fnbHomeFlag(LanguageCode language, QWidget* screenOf) {
    const qreal ratio = screenOf ? screenOf->devicePixelRatioF() : 1.0;
    const QSize size(27, 18);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer flag(language_code::flagImage(language));
    QPainter painter(&pixmap);
    flag.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    label->setFixedSize(size);
    label->setToolTip(language_code::title(language));
    return label;
}

// The language action: the current language's flag; a tap lists the five languages.
QWidget* fnbHomeLanguage() {
    auto appBloc = ServiceLocator::instance().getOrNull<AppBloc>();
    // Without the application's state machine (a tool, a test) the texts' language is shown.
    const LanguageCode current = appBloc ? appBloc->state().language
                                         : language_code::orDefault(Texts::language());
    auto* tap = new FnbHomeTap({});
    auto* row = new QHBoxLayout(tap);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(fnbHomeFlag(current, tap));
    QPointer<FnbHomeTap> guard(tap);
    tap->setOnTap([guard] {
        Navigator* nav = guard ? Navigator::maybeOf(guard) : nullptr;
        if (!nav) return;
        auto* menu = new QWidget;
        menu->setAttribute(Qt::WA_StyledBackground);
        menu->setObjectName(QStringLiteral("fnbLanguageMenu"));
        menu->setStyleSheet(QStringLiteral("#fnbLanguageMenu { background: white; border-radius: 8px; }"));
        auto* column = new QVBoxLayout(menu);
        auto holder = std::make_shared<QPointer<Route>>();
        QPointer<Navigator> navGuard(nav);
        for (LanguageCode language : language_code::kValues) {
            auto* entry = new FnbHomeTap([language, holder, navGuard] {
                if (navGuard && *holder) navGuard->removeRoute(*holder);
                // Choosing the language in use still sends the change (and stores it).
                if (auto bloc = ServiceLocator::instance().getOrNull<AppBloc>()) bloc->add(AppLanguageChanged{language, true});
            });
            auto* line = new QHBoxLayout(entry);
            line->setContentsMargins(12, 6, 12, 6);
            line->setSpacing(10);
            line->addWidget(fnbHomeFlag(language, entry));
            line->addWidget(CText::body(language_code::title(language)), 1);
            column->addWidget(entry);
        }
        menu->setFixedWidth(200);
        const QPoint origin = guard->mapTo(nav, QPoint(0, guard->height()));
        *holder = nav->openPopup(menu, {.anchor = QRect(origin, QSize(guard->width(), 1))});
    });
    return tap;
}

// The first-run set-up card: the steps done of the three, a way to each step and a close.
QWidget* fnbSetupProgress(FnbHomeBloc* bloc) {
    const auto& status = bloc->state().onboardingStatus;
    auto* card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    card->setObjectName(QStringLiteral("fnbSetupProgress"));
    card->setStyleSheet(QStringLiteral(
        "#fnbSetupProgress { background: #FFF4EC; border: 1px solid #FFD9C2; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 12, 12);
    row->addWidget(CText::body(QStringLiteral("%1/%2").arg(status.currentStep()).arg(status.stepsLength()),
                               {.fontWeight = 700, .color = AppColors::current().primary}));
    row->addWidget(CText::body(Texts::text({"setupProgress", "Tiến độ thiết lập"}), {.fontWeight = 500}), 1);
    QPointer<FnbHomeBloc> guard(bloc);
    auto* close = new FnbHomeTap([guard] {
        if (guard) guard->add(OnCloseSetupProgress{});
    });
    auto* closeRow = new QHBoxLayout(close);
    closeRow->setContentsMargins(0, 0, 0, 0);
    closeRow->addWidget(new CIcon(CIconSpec::glyph(0xe5cd, 18, QColor(0x56, 0x56, 0x56))));
    row->addWidget(close);
    return card;
}

}  // namespace

FnbHomeItem::FnbHomeItem(ComponentItem item, QWidget* parent)
    : QWidget(parent), item_(std::move(item)) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(100);
    setToolTip(item_.titleText());
}

void FnbHomeItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xEB, 0xEB, 0xEB)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QRectF circle(width() / 2.0 - 22, 14, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(item_.color.isValid() ? item_.color : AppColors::current().primary);
    p.drawEllipse(circle);
    const QString title = item_.titleText();
    paintComponentIconMark(p, item_, circle, 24, 18, font());
    QFont f = font();
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QColor(0x1F, 0x1F, 0x1F));
    p.drawText(QRectF(6, 64, width() - 12, height() - 68), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               title);
    if (item_.isNew) {
        const QRectF badge(width() - 40, 6, 34, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF7, 0x62, 0x62));
        p.drawRoundedRect(badge, 8, 8);
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, QStringLiteral("New"));
    }
}

void FnbHomeItem::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) return;
    runGuarded(ComponentNavigator::onTapComponent(this, item_), "FnbHomeItem.tap");
}

QString FnbHomePage::unsyncedBadge(std::int64_t count) {
    if (count < 1) return {};
    return count >= 10 ? QStringLiteral("9+") : QString::number(count);
}

FnbHomePage::FnbHomePage(QWidget* parent) : QWidget(parent) {
    const auto home = HomeBloc::current();
    auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
    const auto options = settings ? settings->getShopOptionsLocalNullable() : std::nullopt;
    OnboardingStatusDto status = options ? ShopOptionsExt::onboardingStatusDto(*options) : OnboardingStatusDto{};
    if (status.steps.isEmpty()) status = OnboardingStatusDto::initial();
    std::weak_ptr<SettingUseCase> weakSettings = settings;
    bloc_ = new FnbHomeBloc(
        [weakSettings](const OnboardingStatusDto& s) {
            auto useCase = weakSettings.lock();
            if (!useCase) return;
            Json change = Json::object();
            change["onboarding_status"] = Json{{"steps", s.toJson()}};
            runGuarded([](std::shared_ptr<SettingUseCase> u, Json c) -> QCoro::Task<void> {
                try {
                    co_await u->updateShopOptions(std::move(c));
                } catch (...) {
                    // The page keeps the new status for this run; the next start reads the shop.
                }
            }(useCase, std::move(change)), "FnbHomePage.onboarding");
        },
        fnbHomeUser(), status, home ? home->state().branch : ShopBranch{}, this);
    connect(&UserManager::instance(), &UserManager::userChanged, this, [this] {
        if (!bloc_->isClosed()) bloc_->add(OnUpdateUser{fnbHomeUser()});
    });
    configComponent_.icon = QStringLiteral("assets/svg/more.svg");
    configComponent_.title = [] { return Texts::text({"more", "Thêm"}); };
    configComponent_.component = Component::more;
    configComponent_.routeName = [] { return QStringLiteral("/fnb-home-config"); };
    configComponent_.color = AppColors::current().primary;

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xF8));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = buildAppBar();
    column->addWidget(appBar_);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("fnbHomeBody"));
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(16, 16, 16, 16);
    body_->setSpacing(12);
    body_->addWidget(FnbCompositeRoutes::makeWarningBanners(content));
    progress_ = new QWidget;
    body_->addWidget(progress_);
    body_->addWidget(new HomeBannerCarousel({.placeholder = [] {
                                                 auto* gap = new QWidget;
                                                 gap->setFixedHeight(16);
                                                 return gap;
                                             },
                                             .placement = BannerPlacement::home}));
    grid_ = new QWidget;
    body_->addWidget(grid_);
    body_->addSpacing(16);
    body_->addStretch(1);
    body_->addWidget(new FnbHomeSupport);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    rebuildProgress();
    rebuildGrid();
    bloc_->listen(this, [this](const FnbHomeState& s) {
        if (s.rebuildSetupProgress) rebuildProgress();
    });
    if (home) home->listen(this, [this](const HomeState&) { rebuildGrid(); });
    assistant_ = new AssistantFloatButtonManager(AssistantDisplayMode::home, this);
    QPointer<FnbHomePage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->assistant_->insertFloatWidget(self);
    });
}

FnbHomePage::~FnbHomePage() {
    assistant_->dispose();
    bloc_->close();
}

QWidget* FnbHomePage::buildAppBar() {
    auto* bar = new QWidget;
    bar->setFixedHeight(56);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setObjectName(QStringLiteral("fnbHomeAppBar"));
    bar->setStyleSheet(QStringLiteral("#fnbHomeAppBar { background: %1; }")
                           .arg(AppColors::current().primary.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    row->addWidget(new HomeLeftMenuSlot(Component::more));
    const User& user = bloc_->state().user;
    auto* avatar = new FnbHomeTap([bar] {
        fnbHomePush(bar, QStringLiteral("/setting_page/account_setting"));
    });
    auto* avatarRow = new QHBoxLayout(avatar);
    avatarRow->setContentsMargins(0, 0, 0, 0);
    avatarRow->addWidget(new CAvatar({.url = user.avatar, .size = 36,
                                      .defaultImage = QStringLiteral("assets/svg/person_circle.svg")}));
    row->addWidget(avatar);
    row->addWidget(CText::title(user.fullName.value_or(QString()),
                                {.fontWeight = 600, .color = Qt::white, .maxLines = 1}),
                   1);
    if (CommonFunc::isCashier()) {
        auto repo = ServiceLocator::instance().getOrNull<OrderRepository>();
        const QString badge =
            unsyncedBadge(repo ? repo->countNotSyncedOrdersOlderThan(std::chrono::seconds(300)) : 0);
        if (!badge.isEmpty()) {
            auto* sync = new FnbHomeTap([bar] { fnbHomePush(bar, QStringLiteral("/order_history"), 1); });
            auto* syncRow = new QHBoxLayout(sync);
            syncRow->setContentsMargins(4, 0, 4, 0);
            syncRow->addWidget(new CIcon(CIconSpec::glyph(0xe627, 22, Qt::white)));
            syncRow->addWidget(CText::caption(badge, {.fontWeight = 700, .color = Qt::white}));
            sync->setToolTip(Texts::text({"unsyncedOrders", "Đơn chưa đồng bộ"}));
            row->addWidget(sync);
        }
    }
    row->addWidget(fnbHomeLanguage());
    return bar;
}

void FnbHomePage::rebuildProgress() {
    QWidget* next = FnbHomeBloc::showsSetupProgress(bloc_->state().onboardingStatus, bloc_->state().branch)
                        ? fnbSetupProgress(bloc_)
                        : new QWidget;
    if (!FnbHomeBloc::showsSetupProgress(bloc_->state().onboardingStatus, bloc_->state().branch)) {
        next->setFixedHeight(0);
    }
    body_->replaceWidget(progress_, next);
    progress_->deleteLater();
    progress_ = next;
}

void FnbHomePage::rebuildGrid() {
    const auto home = HomeBloc::current();
    std::vector<ComponentItem> items = home ? home->state().visibleComponents : std::vector<ComponentItem>{};
    items.push_back(configComponent_);
    const int columns = AppDimen::current().isTablet() ? 4 : 2;
    auto* next = new FixedGridView(columns, 12, 12, [items](double width) {
        std::vector<QWidget*> tiles;
        for (const ComponentItem& item : items) {
            auto* tile = new FnbHomeItem(item);
            tile->setFixedSize(int(width), 108);
            tiles.push_back(tile);
        }
        return tiles;
    });
    body_->replaceWidget(grid_, next);
    grid_->deleteLater();
    grid_ = next;
}
