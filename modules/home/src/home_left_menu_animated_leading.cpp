#include "home/home_left_menu_animated_leading.h"

#include <QCoro/QCoroTask>
#include <QMouseEvent>
#include <QPainter>
#include <QHBoxLayout>
#include <QScrollArea>

#include "common/controls/layout/fixed_grid_view.h"
#include "common/controls/menus/c_menu_item_card.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "home/home_bloc.h"

HomeLeftMenuAnimatedLeading::HomeLeftMenuAnimatedLeading(
    Component component, std::function<QCoro::Task<bool>()> onWillChange, QWidget* parent)
    : QWidget(parent), component_(component), onWillChange_(std::move(onWillChange)) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
}

HomeLeftMenuAnimatedLeading::~HomeLeftMenuAnimatedLeading() { closeMenu(); }

void HomeLeftMenuAnimatedLeading::paintEvent(QPaintEvent*) {
    // Three white bars that turn into a cross while the menu is open.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = rect().center();
    if (isOpen()) {
        p.drawLine(c + QPointF(-7, -7), c + QPointF(7, 7));
        p.drawLine(c + QPointF(-7, 7), c + QPointF(7, -7));
    } else {
        for (int dy : {-6, 0, 6}) p.drawLine(c + QPointF(-9, dy), c + QPointF(9, dy));
    }
}

void HomeLeftMenuAnimatedLeading::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) toggle();
}

void HomeLeftMenuAnimatedLeading::toggle() {
    if (isOpen()) {
        closeMenu();
    } else {
        open();
    }
}

void HomeLeftMenuAnimatedLeading::open() {
    const auto home = HomeBloc::current();
    Navigator* navigator = Navigator::maybeOf(this);
    if (!home || !navigator) return;
    std::vector<ComponentItem> items = home->state().visibleComponents;
    items.push_back(home->state().moreComponent);
    QPointer<HomeLeftMenuAnimatedLeading> self(this);
    auto* grid = new FixedGridView(4, 8, 8, [items, self](double width) {
        std::vector<QWidget*> cards;
        for (const ComponentItem& item : items) {
            const QString name = item.name();
            cards.push_back(new CMenuItemCard(
                {.onTap =
                     [self, name] {
                         if (!self) return;
                         self->closeMenu();
                         runGuarded(self->choose(name), "HomeLeftMenu.choose");
                     },
                 .icon = item.icon,
                 .color = item.color,
                 .label = item.titleText(),
                 .width = width}));
        }
        return cards;
    });
    auto* scroll = new QScrollArea;
    scroll->setWidget(grid);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background: white; border-radius: 8px;"));
    const int height = int(navigator->height() * 0.7);
    scroll->setFixedSize(376, std::min(height, int(grid->heightForWidth(376)) + 16));
    content_ = scroll;
    const QPoint origin = mapTo(navigator, QPoint(0, 0));
    menu_ = navigator->openPopup(scroll, {.anchor = QRect(origin, size())});
    if (menu_) {
        connect(menu_.data(), &QObject::destroyed, this, [this] { update(); });
    }
    update();
}

void HomeLeftMenuAnimatedLeading::closeMenu() {
    if (menu_) {
        if (Navigator* navigator = Navigator::maybeOf(this)) navigator->removeRoute(menu_);
    }
    menu_ = nullptr;
    update();
}

QCoro::Task<void> HomeLeftMenuAnimatedLeading::choose(QString name) {
    QPointer<HomeLeftMenuAnimatedLeading> self(this);
    const std::string_view own = enumName(component_);
    const bool leaving = name != QString::fromLatin1(own.data(), qsizetype(own.size()));
    if (onWillChange_ && leaving) {
        const bool allowed = co_await onWillChange_();
        if (!allowed) co_return;
    }
    if (!self) co_return;
    if (const auto home = HomeBloc::current()) home->add(OnChangeComponentPage{self.data(), name});
}

QWidget* HomeBloc::getAppBarLeading(QWidget* context, std::optional<Component> component,
                                    std::function<QCoro::Task<bool>()> onWillChange) {
    const auto home = current();
    if (!home || !component || !home->isShowLeftMenu(context, *component)) return nullptr;
    return new HomeLeftMenuAnimatedLeading(*component, std::move(onWillChange));
}

HomeLeftMenuSlot::HomeLeftMenuSlot(Component component, QWidget* parent)
    : QWidget(parent), component_(component) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFixedWidth(0);
}

void HomeLeftMenuSlot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!button_) refresh();
}

void HomeLeftMenuSlot::refresh() {
    if (button_) button_->deleteLater();
    button_ = HomeBloc::getAppBarLeading(this, component_);
    if (button_) {
        layout()->addWidget(button_);
        setFixedWidth(button_->sizeHint().width());
    } else {
        setFixedWidth(0);
    }
}
