#include "home/home_page.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_bottom_nav_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/layout/lazy_indexed_stack.h"
#include "common/controls/theme/app_dimen.h"
#include "common/services/log_utils.h"
#include "home/assistant_float_button_manager.h"
#include "home/home_left_menu_animated_leading.h"

HomePage::HomePage(HomePageAgrs args, HomeBloc::Environment environment, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    isTablet_ = environment.isTablet ? environment.isTablet() : AppDimen::current().isTablet();
    // Handlers may outlive the page; the machine goes once its last handler has returned.
    bloc_ = std::shared_ptr<HomeBloc>(new HomeBloc(args_, std::move(environment)),
                                      [](HomeBloc* b) { b->closeAndDeleteLater(); });
    HomeBloc::registerCurrent(bloc_);
    bloc_->add(HomePageInit{});
    assistant_ = new AssistantFloatButtonManager(AssistantDisplayMode::all, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bloc_->listen(this, [this](const HomeState&) { rebuild(); });
    rebuild();
    QPointer<HomePage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (self->args_.onInit) runGuarded(self->args_.onInit(self), "HomePage.onInit");
        self->assistant_->insertFloatWidget(self);
    });
}

HomePage::~HomePage() {
    assistant_->dispose();
    HomeBloc::unregisterIfCurrent(bloc_.get());
    bloc_->close();
}

QWidget* HomePage::emptyComponentPage(const ComponentItem& item) {
    CAppBarFields bar;
    bar.title = item.titleText();
    bar.leading = new HomeLeftMenuSlot(item.component);
    return new CScaffold({.body = new QWidget, .appBar = new CAppBar(bar)});
}

QWidget* HomePage::buildTabletPage(const ComponentItem& item) {
    if (item.pageBuilder) {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* empty = emptyComponentPage(item);
        layout->addWidget(empty);
        QPointer<QWidget> guard(holder);
        runGuarded(
            [](QPointer<QWidget> guard, QWidget* empty, ComponentItem item) -> QCoro::Task<void> {
                QWidget* page = co_await item.pageBuilder();
                if (!guard) {
                    delete page;
                    co_return;
                }
                if (!page) co_return;
                guard->layout()->replaceWidget(empty, page);
                empty->deleteLater();
            }(guard, empty, item),
            "HomePage.pageBuilder");
        return holder;
    }
    if (item.page) {
        if (QWidget* page = item.page()) return page;
    }
    return emptyComponentPage(item);
}

void HomePage::rebuild() {
    const HomeState& s = bloc_->state();
    const bool tablet = isTablet_ && !s.visibleComponents.empty();
    std::vector<Component> components;
    for (const ComponentItem& i : s.visibleComponents) components.push_back(i.component);
    const bool sameShape = tablet == tabletLayout_ && components == builtComponents_ && shown_;
    if (tablet) {
        if (sameShape && builtPage_ == s.currentPage) return;
        tabletLayout_ = true;
        builtComponents_ = components;
        builtPage_ = s.currentPage;
        if (shown_) shown_->deleteLater();
        stack_ = nullptr;
        bar_ = nullptr;
        const ComponentItem* item = s.shownItem();
        shown_ = item ? buildTabletPage(*item) : new QWidget;
        layout()->addWidget(shown_);
        // After the layout settles, the page's app bar decides on the left menu again.
        return;
    }
    if (sameShape && stack_) {
        if (builtIndex_ != s.currentIndex) {
            builtIndex_ = s.currentIndex;
            stack_->setIndex(s.currentIndex);
            bar_->setCurrentIndex(s.currentIndex);
        }
        return;
    }
    tabletLayout_ = false;
    builtComponents_ = components;
    builtIndex_ = s.currentIndex;
    if (shown_) shown_->deleteLater();
    shown_ = new QWidget;
    auto* column = new QVBoxLayout(shown_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    std::vector<LazyIndexedStack::PageBuilder> pages;
    std::vector<CBottomNavBarItem> barItems;
    for (const NavbarItem& item : s.selectedNavbarItems) {
        pages.push_back([page = item.page] { return page ? page() : new QWidget; });
        barItems.push_back({item.icon, item.activeIcon, item.id, nullptr, item.title});
    }
    const int index = pages.empty() ? 0 : std::clamp(s.currentIndex, 0, int(pages.size()) - 1);
    stack_ = new LazyIndexedStack(index, std::move(pages));
    stack_->setObjectName(QStringLiteral("home-page-stack-%1").arg(barItems.size()));
    column->addWidget(stack_, 1);
    QPointer<HomePage> self(this);
    bar_ = new CBottomNavBar({.currentIndex = index,
                              .items = std::move(barItems),
                              .onTap = [self](int i) {
                                  if (self) self->bloc_->add(HomePageChanged{i});
                              }});
    column->addWidget(bar_);
    layout()->addWidget(shown_);
}
