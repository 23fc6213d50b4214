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
    const HomeState& start = bloc_->state();
    lastBranchKey_ = QStringLiteral("%1/%2").arg(start.branch.id).arg(start.branch.shopId);
    lastManyBranches_ = start.keyManyBranches();
    lastIndex_ = start.currentIndex;
    bloc_->listen(this, [this](const HomeState& s) {
        followTabs(s);
        rebuild();
    });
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

// The old layout leaves at once (so two never share the page), and goes once its events are done.
void HomePage::retireShown() {
    if (!shown_) return;
    layout()->removeWidget(shown_);
    shown_->hide();
    shown_->deleteLater();
    shown_ = nullptr;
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
        retireShown();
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
    retireShown();
    shown_ = new QWidget;
    auto* column = new QVBoxLayout(shown_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    std::vector<LazyIndexedStack::PageBuilder> pages;
    std::vector<CBottomNavBarItem> barItems;
    for (const NavbarItem& item : s.selectedNavbarItems) {
        // A holder per tab, named by the tab's key when built, so that one tab can start afresh
        // while the others keep their state.
        const int tab = int(pages.size());
        pages.push_back([this, tab, page = item.page] {
            auto* holder = new QWidget;
            holder->setObjectName(tabVersions_.key(tab));
            auto* box = new QVBoxLayout(holder);
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(page ? page() : new QWidget);
            return holder;
        });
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

void HomePage::followTabs(const HomeState& s) {
    std::vector<int> ids;
    for (const NavbarItem& item : s.selectedNavbarItems) ids.push_back(item.id);
    const QString branchKey = QStringLiteral("%1/%2").arg(s.branch.id).arg(s.branch.shopId);
    if (branchKey != lastBranchKey_) tabVersions_.onBranchChanged(ids, lastIndex_);
    if (s.keyManyBranches() != lastManyBranches_) tabVersions_.onManyBranchesChanged(ids, lastIndex_);
    lastBranchKey_ = branchKey;
    lastManyBranches_ = s.keyManyBranches();
    if (s.currentIndex == lastIndex_) return;
    lastIndex_ = s.currentIndex;
    tabVersions_.onIndexChanged(s.currentIndex);
    if (!stack_ || s.currentIndex < 0 || s.currentIndex >= int(s.selectedNavbarItems.size())) return;
    QWidget* holder = stack_->pageAt(s.currentIndex);
    const QString key = tabVersions_.key(s.currentIndex);
    if (!holder || !holder->layout() || holder->objectName() == key) return;
    holder->setObjectName(key);
    // The key changed while the tab was away: its page starts afresh.
    if (QLayoutItem* old = holder->layout()->takeAt(0)) {
        if (QWidget* w = old->widget()) w->deleteLater();
        delete old;
    }
    const auto& page = s.selectedNavbarItems[std::size_t(s.currentIndex)].page;
    holder->layout()->addWidget(page ? page() : new QWidget);
}
