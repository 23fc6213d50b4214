#include "home/fnb_home_config_page.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"
#include "home/component_icon_mark.h"
#include "home/component_navigator.h"
#include "home/home_bloc.h"
#include "home/home_left_menu_animated_leading.h"

namespace {

constexpr int kFnbHomeConfigHoldMs = 500;
constexpr int kFnbHomeConfigMoveMs = 200;
const QColor kFnbHomeConfigGrey(0xBD, 0xBD, 0xBD);

QFrame* fnbHomeConfigCard(QWidget* parent = nullptr) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("fnbHomeConfigCard"));
    card->setStyleSheet(QStringLiteral(
        "#fnbHomeConfigCard { background: white; border: 1px solid #EBEBEB; border-radius: 8px; }"));
    return card;
}

QLabel* fnbHomeConfigLabel(const QString& text, int pixelSize, bool bold,
                           QColor color = QColor(0x1F, 0x1F, 0x1F)) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

void fnbHomeConfigPaintBadge(QPainter& p, const QRectF& r, FnbHomeConfigTile::Badge badge) {
    QColor fill;
    switch (badge) {
    case FnbHomeConfigTile::Badge::remove: fill = QColor(0xF7, 0x62, 0x62); break;
    case FnbHomeConfigTile::Badge::add: fill = AppColors::current().primary; break;
    case FnbHomeConfigTile::Badge::tick: fill = QColor(0x2E, 0xB5, 0x5B); break;
    case FnbHomeConfigTile::Badge::none: return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(r);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = r.center();
    const double h = r.width() * 0.25;
    if (badge == FnbHomeConfigTile::Badge::tick) {
        p.drawPolyline(QPolygonF{{c.x() - h, c.y()}, {c.x() - h / 3, c.y() + h * 0.7},
                                 {c.x() + h, c.y() - h * 0.6}});
        return;
    }
    p.drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
    if (badge == FnbHomeConfigTile::Badge::add) {
        p.drawLine(QPointF(c.x(), c.y() - h), QPointF(c.x(), c.y() + h));
    }
}

}  // namespace

// --- tile

FnbHomeConfigTile::FnbHomeConfigTile(ComponentItem item, Badge badge, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), badge_(badge) {
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("fnbHomeConfigTile_") + item_.name());
    setToolTip(item_.titleText());
}

FnbHomeConfigTile* FnbHomeConfigTile::saveTile(bool active, QWidget* parent) {
    ComponentItem item;
    item.title = [] { return Texts::text({"save", "Lưu"}); };
    auto* tile = new FnbHomeConfigTile(std::move(item), Badge::none, parent);
    tile->saveTile_ = true;
    tile->active_ = active;
    tile->setObjectName(QStringLiteral("save_button"));
    tile->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return tile;
}

void FnbHomeConfigTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xEB, 0xEB, 0xEB)));
    p.setBrush(pressed_ ? QColor(0xF5, 0xF6, 0xF8) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QRectF circle(width() / 2.0 - 20, 12, 40, 40);
    QColor color = item_.color.isValid() ? item_.color : AppColors::current().primary;
    if (saveTile_ && !active_) color = kFnbHomeConfigGrey;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(circle);
    const QString title = item_.titleText();
    if (saveTile_) {
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = circle.center();
        p.drawPolyline(QPolygonF{{c.x() - 8, c.y()}, {c.x() - 2, c.y() + 6}, {c.x() + 9, c.y() - 6}});
    } else {
        paintComponentIconMark(p, item_, circle, 22, 17, font());
    }
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(saveTile_ && !active_ ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x1F, 0x1F, 0x1F));
    p.drawText(QRectF(4, 56, width() - 8, height() - 58),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
    fnbHomeConfigPaintBadge(p, QRectF(width() - 22, 4, 18, 18), badge_);
}

void FnbHomeConfigTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
}

void FnbHomeConfigTile::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    update();
    if (!wasPressed || !rect().contains(event->position().toPoint())) return;
    emit tapped();
}

// --- wrap

FnbHomeConfigWrap::FnbHomeConfigWrap(int columns, bool reorderable, QWidget* parent)
    : QWidget(parent), columns_(std::max(1, columns)), reorderable_(reorderable) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    hold_ = new QTimer(this);
    hold_->setSingleShot(true);
    hold_->setInterval(kFnbHomeConfigHoldMs);
    connect(hold_, &QTimer::timeout, this, [this] {
        if (!pressedTile_) return;
        dragging_ = true;
        pressedTile_->raise();
    });
}

void FnbHomeConfigWrap::setTiles(const std::vector<FnbHomeConfigTile*>& tiles, int fixedTail) {
    hold_->stop();
    dragging_ = false;
    pressedTile_ = nullptr;
    // The old tiles may be the ones whose tap led here: they go once the tap is over.
    for (FnbHomeConfigTile* old : tiles_) {
        old->hide();
        old->deleteLater();
    }
    tiles_ = tiles;
    fixedTail_ = std::clamp(fixedTail, 0, int(tiles_.size()));
    for (size_t i = 0; i < tiles_.size(); ++i) {
        FnbHomeConfigTile* tile = tiles_[i];
        tile->setParent(this);
        if (reorderable_ && int(i) < int(tiles_.size()) - fixedTail_) tile->installEventFilter(this);
        tile->show();
    }
    place(false);
    updateGeometry();
}

int FnbHomeConfigWrap::tileWidth() const {
    return std::max(1, (width() - (columns_ - 1) * kSpacing) / columns_);
}

QRect FnbHomeConfigWrap::slotRect(int index, int) const {
    const int w = tileWidth();
    const int row = index / columns_;
    const int col = index % columns_;
    return {col * (w + kSpacing), row * (kTileHeight + kSpacing), w, kTileHeight};
}

int FnbHomeConfigWrap::heightForWidth(int) const {
    const int count = int(tiles_.size());
    if (count == 0) return 0;
    const int rows = (count + columns_ - 1) / columns_;
    return rows * kTileHeight + (rows - 1) * kSpacing;
}

QSize FnbHomeConfigWrap::sizeHint() const {
    return {columns_ * 100 + (columns_ - 1) * kSpacing, heightForWidth(width())};
}

int FnbHomeConfigWrap::slotAt(const QPoint& point) const {
    const int count = int(tiles_.size());
    if (count == 0) return -1;
    int best = 0;
    qint64 bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const QRect r = slotRect(i, width());
        if (r.contains(point)) return i;
        const QPoint d = r.center() - point;
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void FnbHomeConfigWrap::place(bool animated) {
    for (size_t i = 0; i < tiles_.size(); ++i) {
        FnbHomeConfigTile* tile = tiles_[i];
        const QRect target = slotRect(int(i), width());
        tile->resize(target.size());
        if (animated && tile->pos() != target.topLeft()) {
            auto* move = new QPropertyAnimation(tile, "pos", tile);
            move->setDuration(kFnbHomeConfigMoveMs);
            move->setEndValue(target.topLeft());
            move->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            tile->move(target.topLeft());
        }
    }
}

void FnbHomeConfigWrap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(false);
}

bool FnbHomeConfigWrap::eventFilter(QObject* watched, QEvent* event) {
    auto* tile = qobject_cast<FnbHomeConfigTile*>(watched);
    if (!tile) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        pressedTile_ = tile;
        grabOffset_ = mouse->position().toPoint();
        dragging_ = false;
        hold_->start();
        return false;
    }
    case QEvent::MouseMove: {
        if (!dragging_ || tile != pressedTile_) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        tile->move(tile->mapToParent(mouse->position().toPoint()) - grabOffset_);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        hold_->stop();
        if (!dragging_ || tile != pressedTile_) {
            pressedTile_ = nullptr;
            return false;
        }
        dragging_ = false;
        pressedTile_ = nullptr;
        const auto it = std::find(tiles_.begin(), tiles_.end(), tile);
        const int from = int(it - tiles_.begin());
        const int to = slotAt(tile->geometry().center());
        // Back to its slot until the page's state says otherwise.
        place(true);
        if (it != tiles_.end() && to >= 0 && to != from) emit reorderRequested(from, to);
        return true;
    }
    default:
        return false;
    }
}

// --- page

FnbHomeConfigPage::Hooks FnbHomeConfigPage::standardHooks() {
    Hooks h;
    h.isMobile = [] { return !AppDimen::current().isTablet(); };
    h.openComponent = [](QWidget* context, const ComponentItem& item) {
        runGuarded(ComponentNavigator::onTapComponent(context, item), "FnbHomeConfigPage.open");
    };
    h.showError = [](const QString& message) { ViewUtils::showToastError(message); };
    h.close = [](QWidget* page) {
        if (Navigator* nav = Navigator::maybeOf(page)) nav->maybePop();
    };
    return h;
}

FnbHomeConfigPage::FnbHomeConfigPage(QWidget* parent)
    : FnbHomeConfigPage(FnbHomeConfigBloc::standardEnvironment(), standardHooks(),
                        HomeBloc::current(), parent) {}

FnbHomeConfigPage::FnbHomeConfigPage(FnbHomeConfigBloc::Environment environment, Hooks hooks,
                                     std::shared_ptr<HomeBloc> home, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)), home_(std::move(home)) {
    setObjectName(QStringLiteral("FnbHomeConfigPage"));
    bloc_ = new FnbHomeConfigBloc(std::move(environment));

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xF8));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CAppBarFields bar;
    bar.title = Texts::text({"customizeFeature", "Tùy chỉnh chức năng"});
    // The left-menu button of the "more" component, decided when the page is shown (it needs the
    // page's place among the routes).
    if (home_) bar.leading = new HomeLeftMenuSlot(Component::more);
    column->addWidget(new CAppBar(std::move(bar)));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("fnbHomeConfigBody"));
    content_ = new QVBoxLayout(content);
    content_->setContentsMargins(16, 16, 16, 16);
    content_->setSpacing(12);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    // The pinned-features panel.
    auto* panel = fnbHomeConfigCard();
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(12, 12, 12, 12);
    panelColumn->setSpacing(10);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(fnbHomeConfigLabel(
        Texts::text({"pinnedFeatures", "Tính năng được ghim"}), 15, true));
    titles->addWidget(fnbHomeConfigLabel(
        Texts::text({"pinCommonFeatures", "Cố định tính năng thường dùng"}), 12, false,
        QColor(0x75, 0x75, 0x75)));
    header->addLayout(titles, 1);
    toggle_ = new QToolButton;
    toggle_->setObjectName(QStringLiteral("fnbHomeConfigToggle"));
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setCursor(Qt::PointingHandCursor);
    toggle_->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #D0D5DD; border-radius: 14px; padding: 4px 10px; }"));
    connect(toggle_, &QToolButton::clicked, this, [this] { togglePanel(); });
    header->addWidget(toggle_, 0, Qt::AlignVCenter);
    panelColumn->addLayout(header);
    panelBody_ = new QWidget;
    auto* bodyColumn = new QVBoxLayout(panelBody_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(10);
    tip_ = fnbHomeConfigLabel(
        Texts::text({"tipMoveComponentItems",
                     "Mẹo nhỏ: Bạn hãy nhấn giữ để thay đổi vị trí nhé. Lưu ý: Trên máy tính "
                     "bảng, mục đầu tiên sẽ tự động mở."}),
        12, false, QColor(0x75, 0x75, 0x75));
    tip_->setWordWrap(true);
    // Five lines at most.
    tip_->setMaximumHeight(tip_->fontMetrics().lineSpacing() * 5);
    bodyColumn->addWidget(tip_);
    pinnedWrap_ = new FnbHomeConfigWrap(columns(), true);
    connect(pinnedWrap_, &FnbHomeConfigWrap::reorderRequested, this,
            [this](int from, int to) { requestReorder(from, to); });
    bodyColumn->addWidget(pinnedWrap_);
    panelColumn->addWidget(panelBody_);
    content_->addWidget(panel);

    // One card per section, in the map's order; made in rebuild.
    sectionsHost_ = new QWidget;
    auto* sections = new QVBoxLayout(sectionsHost_);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(12);
    content_->addWidget(sectionsHost_);
    content_->addStretch(1);

    bloc_->listen(this, [this](const FnbHomeConfigState&) { rebuild(); });
    if (home_) {
        lastHomeVisible_ = home_->state().visibleComponents;
        home_->listen(this, [this](const HomeState& s) {
            if (s.visibleComponents == lastHomeVisible_) return;
            lastHomeVisible_ = s.visibleComponents;
            bloc_->add(OnUpdateAllMapItems{});
        });
    }
    rebuild();
}

FnbHomeConfigPage::~FnbHomeConfigPage() {
    bloc_->closeAndDeleteLater();
}

int FnbHomeConfigPage::columns() const {
    return hooks_.isMobile && hooks_.isMobile() ? 3 : 6;
}

void FnbHomeConfigPage::rebuild() {
    const FnbHomeConfigState& s = bloc_->state();
    toggle_->setText(s.expanded ? Texts::text({"collapse", "Thu gọn"})
                                : Texts::text({"edit", "Chỉnh sửa"}));
    toggle_->setArrowType(s.expanded ? Qt::UpArrow : Qt::DownArrow);
    panelBody_->setVisible(s.expanded);

    std::vector<FnbHomeConfigTile*> pinned;
    for (const ComponentItem& item : s.visibleComponents) {
        auto* tile = new FnbHomeConfigTile(
            item, s.expanded ? FnbHomeConfigTile::Badge::remove : FnbHomeConfigTile::Badge::none);
        connect(tile, &FnbHomeConfigTile::tapped, this, [this, item] { tapTile(item); });
        pinned.push_back(tile);
    }
    auto* save = FnbHomeConfigTile::saveTile(s.hasChanges());
    connect(save, &FnbHomeConfigTile::tapped, this, [this] { tapSave(); });
    pinned.push_back(save);
    pinnedWrap_->setTiles(pinned, 1);

    QStringList keys;
    for (const auto& entry : s.allMapItems) keys << entry.first.key;
    if (keys != sectionKeys_) {
        // Sections came or went: the cards are made again.
        sectionKeys_ = keys;
        for (FnbHomeConfigWrap* wrap : sectionWraps_) {
            wrap->parentWidget()->hide();
            wrap->parentWidget()->deleteLater();
        }
        sectionWraps_.clear();
        for (const auto& entry : s.allMapItems) {
            auto* card = fnbHomeConfigCard();
            auto* cardColumn = new QVBoxLayout(card);
            cardColumn->setContentsMargins(12, 12, 12, 12);
            cardColumn->setSpacing(10);
            if (entry.first.title) {
                cardColumn->addWidget(fnbHomeConfigLabel(entry.first.title(), 15, true));
            }
            auto* wrap = new FnbHomeConfigWrap(columns(), false);
            cardColumn->addWidget(wrap);
            sectionWraps_.push_back(wrap);
            sectionsHost_->layout()->addWidget(card);
        }
    }
    size_t index = 0;
    for (const auto& entry : s.allMapItems) {
        std::vector<FnbHomeConfigTile*> tiles;
        for (const ComponentItem& item : entry.second) {
            FnbHomeConfigTile::Badge badge = FnbHomeConfigTile::Badge::none;
            if (s.expanded) {
                badge = s.isPinned(item.component) ? FnbHomeConfigTile::Badge::tick
                                                   : FnbHomeConfigTile::Badge::add;
            }
            auto* tile = new FnbHomeConfigTile(item, badge);
            connect(tile, &FnbHomeConfigTile::tapped, this, [this, item] { tapTile(item); });
            tiles.push_back(tile);
        }
        sectionWraps_[index++]->setTiles(tiles);
    }
}

void FnbHomeConfigPage::togglePanel() {
    bloc_->add(ExpandedPressed{});
}

void FnbHomeConfigPage::tapTile(const ComponentItem& item) {
    if (bloc_->state().expanded) {
        bloc_->add(OnItemPressed{item});
        return;
    }
    if (hooks_.openComponent) hooks_.openComponent(this, item);
}

void FnbHomeConfigPage::requestReorder(int oldIndex, int newIndex) {
    const auto request =
        FnbHomeConfigBloc::reorderRequest(bloc_->state().visibleComponents, oldIndex, newIndex);
    if (request) bloc_->add(OnReorderItems{request->first, request->second});
}

void FnbHomeConfigPage::tapSave() {
    const FnbHomeConfigState& s = bloc_->state();
    if (!s.hasChanges()) return;
    if (s.visibleComponents.empty()) {
        if (hooks_.showError) {
            hooks_.showError(Texts::text(
                {"pleaseSelectAtLeastOneFeature", "Vui lòng chọn ít nhất 1 tính năng"}));
        }
        return;
    }
    if (s.expanded) bloc_->add(ExpandedPressed{});
    const bool mobile = hooks_.isMobile && hooks_.isMobile();
    std::weak_ptr<HomeBloc> home = home_;
    QPointer<FnbHomeConfigPage> self(this);
    auto close = hooks_.close;
    bloc_->add(OnSaveComponents{
        !mobile, [home, self, mobile, close](const std::vector<ComponentItem>& saved) {
            if (auto h = home.lock()) h->add(OnChangeSelectedComponents{saved});
            if (mobile && self && close) close(self.data());
        }});
}

FnbHomeConfigTile* FnbHomeConfigPage::sectionTile(Component component) const {
    for (FnbHomeConfigWrap* wrap : sectionWraps_) {
        for (FnbHomeConfigTile* tile : wrap->tiles()) {
            if (tile->item().component == component) return tile;
        }
    }
    return nullptr;
}

FnbHomeConfigTile* FnbHomeConfigPage::saveTile() const {
    const auto& tiles = pinnedWrap_->tiles();
    return tiles.empty() ? nullptr : tiles.back();
}
