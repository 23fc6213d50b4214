#include "common/controls/bars/c_app_bar_action.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/kit/kit_bar_texts.h"
#include "common/controls/menus/c_menu_item.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/toggles/c_checkbox.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace {
constexpr char32_t kAppBarGlyphMoreVert = 0xe5d4;
constexpr char32_t kAppBarGlyphAdd = 0xe145;
constexpr char32_t kAppBarGlyphNotifications = 0xe7f4;
constexpr char32_t kAppBarGlyphArrowDown = 0xe313;

// An ink area: the pressed (and hovered) highlight in its shape, a tap on release.
class AppBarInk : public QWidget {
public:
    AppBarInk(double radius, QColor splash, std::function<void()> onTap)
        : radius_(radius), splash_(splash), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!pressed_ && !hovered_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = splash_;
        c.setAlphaF(splash_.alphaF() * (pressed_ ? 1.0 : 0.4));
        const QRectF r(rect());
        const double radius = std::min(radius_, std::min(r.width(), r.height()) / 2);
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        p.fillPath(path, c);
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = e->button() == Qt::LeftButton;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool tap = pressed_ && rect().contains(e->position().toPoint());
        pressed_ = false;
        update();
        if (tap && onTap_) {
            const auto action = onTap_;
            action();
        }
    }
    void enterEvent(QEnterEvent*) override {
        hovered_ = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        hovered_ = false;
        update();
    }

private:
    double radius_;
    QColor splash_;
    std::function<void()> onTap_;
    bool pressed_ = false;
    bool hovered_ = false;
};

// The icon, drawn centred in the 38-wide box. Its badge and red dot are children of the box's
// parent (the ink area), so that a badge wider than the icon's corner is not cut at the icon box:
// the box places them over its icon's top right whenever it moves.
class AppBarIconBox : public QWidget {
public:
    AppBarIconBox(const CIconSpec& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
        setFixedSize(38, int(std::max(24.0, icon_.size().height())));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QRectF iconRect() const {
        const QSizeF s = icon_.size();
        return QRectF((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(),
                      s.height());
    }
    void setMarks(QWidget* badge, QWidget* redDot) {
        badge_ = badge;
        redDot_ = redDot;
        placeMarks();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        icon_.paint(&p, iconRect());
    }
    void moveEvent(QMoveEvent*) override { placeMarks(); }
    void resizeEvent(QResizeEvent*) override { placeMarks(); }

private:
    // The badge starts just right of the icon's middle and 6 above it; a long count slides left
    // rather than run out of the ink area, which would cut it.
    void placeMarks() {
        const QRectF icon = iconRect().translated(pos());
        if (badge_) {
            badge_->adjustSize();
            const int room = parentWidget() ? parentWidget()->width() : width();
            const int x = std::min(int(icon.center().x() + 2), room - badge_->width());
            badge_->move(std::max(0, x), std::max(0, int(icon.top()) - 6));
            badge_->raise();
        }
        if (redDot_) {
            redDot_->move(int(icon.right() - 6), int(icon.top()));
            redDot_->raise();
        }
    }

    CIconSpec icon_;
    QPointer<QWidget> badge_;
    QPointer<QWidget> redDot_;
};

// A red pill with the badge text (size 11, white).
class AppBarBadge : public QWidget {
public:
    AppBarBadge(const QString& text, QWidget* parent) : QWidget(parent) {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(4, 0, 4, 0);
        label_ = CText::body(
            text, {.fontSize = 11, .color = QColor(Qt::white), .textAlign = TextAlign::center});
        l->addWidget(label_);
        setFixedHeight(16);
        setMinimumWidth(16);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        adjustSize();
    }
    CText* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, QColor::fromRgba(KitColors::errorRed));
    }

private:
    CText* label_;
};

class AppBarRedDot : public QWidget {
public:
    explicit AppBarRedDot(QWidget* parent) : QWidget(parent) {
        setFixedSize(6, 6);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(KitColors::errorRed));
        p.drawEllipse(rect());
    }
};

// The tablet selection box: white, 42 high, corner radius 4.
class AppBarSelectionBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 4, 4);
        p.fillPath(path, Qt::white);
    }
};

QString appBarSelectedTitles(const QList<SelectModel>& entries) {
    QStringList titles;
    for (const SelectModel& e : entries) {
        if (e.isSelected) titles << e.title;
    }
    return titles.join(QStringLiteral(", "));
}

// The forms that hand on one entry: the first selected one, else the first one.
std::function<void(const QList<SelectModel>&)> appBarSingleChoice(
    const QString& target, std::function<void(const SelectModel&)> onSelected) {
    return [target, onSelected](const QList<SelectModel>& entries) {
        if (entries.isEmpty()) return;
        SelectModel chosen = entries.first();
        for (const SelectModel& e : entries) {
            if (e.isSelected) {
                chosen = e;
                break;
            }
        }
        KitActivity::track(ActivityType::select, target, chosen.title);
        if (onSelected) onSelected(chosen);
    };
}

// The forms that hand on the whole list.
std::function<void(const QList<SelectModel>&)> appBarListChoice(
    const QString& target, std::function<void(const QList<SelectModel>&)> onSelected) {
    return [target, onSelected](const QList<SelectModel>& entries) {
        KitActivity::track(ActivityType::select, target, appBarSelectedTitles(entries));
        if (onSelected) onSelected(entries);
    };
}

std::function<void()> appBarTracked(const QString& target, std::function<void()> onTap) {
    if (!onTap) return {};
    return [target, onTap] {
        KitActivity::track(ActivityType::tap, target);
        onTap();
    };
}

QCoro::Task<void> appBarRunMenu(QPointer<CAppBarAction> action, std::vector<QWidget*> entries,
                                CPopupMenuOptions options) {
    const QVariant chosen = co_await CPopupMenu::show(action, entries, options);
    if (!action || !chosen.isValid()) co_return;
    action->choose(chosen.toString());
}

QCoro::Task<void> appBarRunMultiChoice(QPointer<CAppBarAction> action) {
    if (!action || !action->fields().options) co_return;
    // Step 1: one slot per title, in list order, dividers skipped.
    const QList<SelectModel> entries = action->fields().options();
    auto flags = std::make_shared<std::vector<std::pair<QString, bool>>>();
    for (const SelectModel& e : entries) {
        if (e.isDivider) continue;
        auto it = std::find_if(flags->begin(), flags->end(),
                               [&](const auto& p) { return p.first == e.title; });
        if (it == flags->end()) {
            flags->push_back({e.title, e.isSelected});
        } else {
            it->second = e.isSelected;
        }
    }
    auto* column = new QWidget;
    auto* cl = new QVBoxLayout(column);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    for (std::size_t i = 0; i < flags->size(); ++i) {
        // The tile reports the proposed value; the dialog keeps the state and redraws the tile.
        auto tileRef = std::make_shared<QPointer<CCheckboxListTile>>();
        auto* tile = new CCheckboxListTile({.value = (*flags)[i].second,
                                            .onChanged =
                                                [flags, i, tileRef](bool v) {
                                                    (*flags)[i].second = v;
                                                    if (*tileRef) (*tileRef)->setValue(v);
                                                },
                                            .title = (*flags)[i].first});
        *tileRef = tile;
        cl->addWidget(tile);
    }
    auto route = std::make_shared<QPointer<Route>>();
    auto confirmed = std::make_shared<bool>(false);
    CDialog::Fields f;
    f.content = column;
    f.contentPadding = EdgeInsets::only(15, 10, 15, 20);
    f.actions = {CButton::cancel(), CButton::confirm([route, confirmed] {
                     *confirmed = true;
                     if (*route && (*route)->navigator())
                         (*route)->navigator()->removeRoute(*route);
                 })};
    auto* dialog = new CDialog(f);
    Navigator* nav = Navigator::maybeOf(action);
    if (!nav) {
        WindowHost* host = WindowHost::resolve(action);
        nav = host ? host->navigator() : nullptr;
    }
    if (!nav) {
        delete dialog;
        co_return;
    }
    DialogRouteOptions o;
    o.insets = dialog->effectiveMargin();
    *route = nav->openDialog(dialog, o);
    co_await (*route)->result();
    if (!*confirmed || !action) co_return;
    QList<SelectModel> out;
    for (const SelectModel& e : entries) {
        const auto it = std::find_if(flags->begin(), flags->end(),
                                     [&](const auto& p) { return p.first == e.title; });
        out.push_back(e.copyWith(it != flags->end() && it->second));
    }
    if (action->fields().onSelected) action->fields().onSelected(out);
}
}  // namespace

// ---- element ---------------------------------------------------------------------------------

CAppBarElement::CAppBarElement(CAppBarElementFields element, QWidget* parent)
    : QWidget(parent), element_(std::move(element)) {
    if (element_.identifier) {
        setObjectName(*element_.identifier);
        setAccessibleName(*element_.identifier);
    }
}

QWidget* CAppBarElement::withTooltip(QWidget* view) {
    if (!element_.tooltip && !element_.tooltipWidget) return view;
    return new CTooltip({.child = view,
                         .message = element_.tooltip,
                         .content = element_.tooltipWidget,
                         .position = CTooltipPosition::bottomLeft,
                         .triggerMode = element_.triggerMode,
                         .backgroundColor = QColor(Qt::white)});
}

// ---- action ----------------------------------------------------------------------------------

CAppBarAction::CAppBarAction(CAppBarActionFields fields, QWidget* parent)
    : CAppBarElement({fields.tooltip, fields.tooltipWidget, fields.triggerMode, fields.identifier},
                     parent),
      f_(std::move(fields)) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // With options the caption is left out (the menu or dialog button).
    QWidget* plain = buildPlainButton(!f_.options);
    l->addWidget(plain, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QWidget* CAppBarAction::buildPlainButton(bool withCaption) {
    const auto onTap = [this] { tap(); };
    if (f_.isTablet && f_.options) {
        auto* box = new AppBarSelectionBox;
        box->setFixedHeight(42);
        if (f_.barWidth) box->setFixedWidth(int(*f_.barWidth));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(10, 0, 5, 0);
        row->setSpacing(0);
        auto* text =
            CText::body(appBarSelectedTitles(f_.options()), {.overflow = TextOverflow::ellipsis});
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(text, 1);
        row->addWidget(
            new CIcon(CIconSpec::glyph(kAppBarGlyphArrowDown, 24, QColor::fromRgba(0xFF7F7F7F))));
        auto* ink = new AppBarInk(4, QColor(0, 0, 0, 0x1F), onTap);
        auto* il = new QHBoxLayout(ink);
        il->setContentsMargins(0, 0, 0, 0);
        il->addWidget(box);
        auto* outer = new QWidget;
        auto* ol = new QHBoxLayout(outer);
        ol->setContentsMargins(6, 0, 0, 0);
        ol->addWidget(ink);
        button_ = ink;
        return outer;
    }
    if (f_.label) {
        const QColor color = f_.color.value_or(QColor(Qt::white));
        QColor splash = color;
        splash.setAlphaF(0.3);
        auto* ink = new AppBarInk(6, splash, onTap);
        auto* il = new QHBoxLayout(ink);
        il->setContentsMargins(10, 0, 10, 0);
        il->addWidget(
            CText::body(*f_.label,
                        {.fontWeight = 700, .color = color, .textAlign = TextAlign::center}),
            0, Qt::AlignCenter);
        ink->setFixedHeight(36);
        button_ = ink;
        tooltip_ = qobject_cast<CTooltip*>(withTooltip(ink));
        QWidget* wrapped = tooltip_ ? static_cast<QWidget*>(tooltip_) : ink;
        auto* box = new QWidget;
        box->setFixedHeight(36);
        auto* bl = new QHBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(wrapped);
        return box;
    }
    if (f_.icon) {
        CIconSpec desc = *f_.icon;
        const QColor color = desc.color.value_or(AppColors::current().white);
        desc.color = color;
        QColor splash = color;
        splash.setAlphaF(0.3);
        auto* ink = new AppBarInk(10000, splash, onTap);
        auto* col = new QVBoxLayout(ink);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto* iconBox = new AppBarIconBox(desc, ink);
        col->addStretch(1);
        col->addWidget(iconBox, 0, Qt::AlignHCenter);
        if (f_.badge) badge_ = new AppBarBadge(*f_.badge, ink);
        if (f_.redDot) redDot_ = new AppBarRedDot(ink);
        iconBox->setMarks(badge_, redDot_);
        const bool caption = withCaption && f_.title;
        if (caption) {
            auto* text =
                CText::caption(*f_.title, {.color = color, .textAlign = TextAlign::center});
            auto* tb = new QWidget;
            auto* tl = new QHBoxLayout(tb);
            tl->setContentsMargins(2, 0, 2, 0);
            tl->addWidget(text);
            col->addWidget(tb, 0, Qt::AlignHCenter);
        }
        col->addStretch(1);
        ink->setFixedHeight(38);
        if (!caption) ink->setFixedWidth(38);
        button_ = ink;
        tooltip_ = qobject_cast<CTooltip*>(withTooltip(ink));
        return tooltip_ ? static_cast<QWidget*>(tooltip_) : ink;
    }
    auto* empty = new QWidget;
    empty->setFixedSize(0, 0);
    return empty;
}

void CAppBarAction::tap() {
    if (f_.options && f_.multiselect) {
        openMultiChoiceDialog();
        return;
    }
    if (f_.onTap) {
        const auto action = f_.onTap;
        action();
        return;
    }
    if (f_.options) openMenu();
}

void CAppBarAction::openMenu() {
    if (!f_.options) return;
    std::vector<QWidget*> entries;
    for (const SelectModel& e : f_.options()) {
        if (e.isDivider) {
            entries.push_back(new CPopupMenuDivider);
            continue;
        }
        entries.push_back(CMenuItem::popup(e.title, {.enabled = e.enabled,
                                                     .icon = menuIconFromVariant(e.icon),
                                                     .isSelected = e.isSelected,
                                                     .value = QVariant(e.id)}));
    }
    CPopupMenuOptions o;
    if (f_.shape) o.borderRadius = *f_.shape;
    appBarRunMenu(this, std::move(entries), o);
}

void CAppBarAction::openMultiChoiceDialog() {
    appBarRunMultiChoice(this);
}

void CAppBarAction::choose(const QString& id) {
    if (!f_.options) return;
    QList<SelectModel> entries = SelectModel::deselectAll(f_.options());
    for (SelectModel& e : entries) {
        if (!e.isDivider && e.id == id) {
            e = e.copyWith(true);
            break;
        }
    }
    if (f_.onSelected) f_.onSelected(entries);
}

// ---- ready-made forms ------------------------------------------------------------------------

CAppBarAction* CAppBarAction::setup(std::function<void()> onTap) {
    return new CAppBarAction(
        {.tooltip = KitBarTexts::setup(),
         .icon = CIconSpec::svg(QStringLiteral("assets/svg/setting.svg"), 24, 24),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.setup"), std::move(onTap))});
}

CAppBarAction* CAppBarAction::icon(const CIconSpec& icon, std::function<void()> onTap,
                                   IconArgs args) {
    return new CAppBarAction(
        {.tooltip = args.tooltip,
         .identifier = args.identifier,
         .icon = icon,
         .onTap = appBarTracked(QStringLiteral("CAppBarAction ") + icon.name(), std::move(onTap)),
         .color = icon.color,
         .badge = args.badge,
         .title = args.title});
}

CAppBarAction* CAppBarAction::filter(FilterArgs args) {
    return new CAppBarAction(
        {.tooltip = KitBarTexts::filter(),
         .icon = CIconSpec::svg(QStringLiteral("assets/svg/filter.svg"), std::nullopt, 20),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.filter"), std::move(args.onTap)),
         .options = std::move(args.options),
         .onSelected =
             appBarListChoice(QStringLiteral("CAppBarAction.filter"), std::move(args.onSelected)),
         .isTablet = args.isTablet,
         .barWidth = args.barWidth,
         .redDot = args.redDot});
}

CAppBarAction* CAppBarAction::search(std::function<void()> onTap) {
    return new CAppBarAction(
        {.tooltip = KitBarTexts::search(),
         .icon = CIconSpec::svg(QStringLiteral("assets/svg/search.svg"), 18, 18),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.search"), std::move(onTap))});
}

CAppBarAction* CAppBarAction::more(std::function<void(const SelectModel&)> onSelected,
                                   std::function<QList<SelectModel>()> options, MoreArgs args) {
    return new CAppBarAction({.tooltip = KitBarTexts::more(),
                              .icon = CIconSpec::glyph(kAppBarGlyphMoreVert, 24, args.color),
                              .color = args.color,
                              .options = std::move(options),
                              .onSelected = appBarSingleChoice(QStringLiteral("CAppBarAction.more"),
                                                               std::move(onSelected)),
                              .shape = args.shape});
}

CAppBarAction* CAppBarAction::label(const QString& label, std::function<void()> onTap) {
    return new CAppBarAction(
        {.label = label,
         .onTap = appBarTracked(QStringLiteral("CAppBarAction ") + label, std::move(onTap))});
}

CAppBarAction* CAppBarAction::save(std::function<void()> onTap) {
    return new CAppBarAction(
        {.tooltip = KitTexts::save(),
         .label = KitTexts::save(),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.save"), std::move(onTap))});
}

CAppBarAction* CAppBarAction::print(PrintArgs args) {
    std::function<void(const QList<SelectModel>&)> choice;
    if (args.onSelected) {
        choice =
            appBarSingleChoice(QStringLiteral("CAppBarAction.print"), std::move(args.onSelected));
    }
    return new CAppBarAction(
        {.tooltip = KitBarTexts::print(),
         .icon = CIconSpec::svg(QStringLiteral("assets/svg/print.svg"), 18, 18),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.print"), std::move(args.onTap)),
         .options = std::move(args.options),
         .onSelected = std::move(choice)});
}

CAppBarAction* CAppBarAction::config(ConfigArgs args) {
    return new CAppBarAction(
        {.tooltip = KitBarTexts::setup(),
         .icon = CIconSpec::svg(QStringLiteral("assets/svg/config.svg"), 18, 18),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.config"), std::move(args.onTap)),
         .options = std::move(args.options),
         .onSelected =
             appBarListChoice(QStringLiteral("CAppBarAction.config"), std::move(args.onSelected)),
         .multiselect = args.multiselect});
}

CAppBarAction* CAppBarAction::delete_(std::function<void()> onTap) {
    return new CAppBarAction(
        {.tooltip = KitTexts::delete_(),
         .icon = CIconSpec::svg(QStringLiteral("assets/svg/trash.svg"), 18, 18),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.delete"), std::move(onTap))});
}

CAppBarAction* CAppBarAction::create(std::function<void()> onTap) {
    return new CAppBarAction(
        {.tooltip = KitBarTexts::create(),
         .icon = CIconSpec::glyph(kAppBarGlyphAdd, 24),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.create"), std::move(onTap))});
}

CAppBarAction* CAppBarAction::info(InfoArgs args) {
    const bool hasTap = bool(args.onTap);
    return new CAppBarAction(
        {.tooltipWidget = args.tooltipWidget,
         .triggerMode = hasTap ? CTooltipTriggerMode::longPress : CTooltipTriggerMode::tap,
         .icon = CIconSpec::svg(QStringLiteral("assets/svg/info.svg"), 18, 18),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.info"), std::move(args.onTap))});
}

CAppBarAction* CAppBarAction::notification(const std::optional<QString>& badge,
                                           std::function<void()> onTap) {
    return new CAppBarAction(
        {.tooltip = KitBarTexts::notification(),
         .icon = CIconSpec::glyph(kAppBarGlyphNotifications, 24),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.notification"), std::move(onTap)),
         .badge = badge});
}

CAppBarAction* CAppBarAction::scan(std::function<void()> onTap) {
    return new CAppBarAction(
        {.tooltip = KitBarTexts::scan(),
         .icon = CIconSpec::svg(QStringLiteral("assets/svg/qr_scan_line.svg"), 24),
         .onTap = appBarTracked(QStringLiteral("CAppBarAction.scan"), std::move(onTap))});
}

// ---- builder ---------------------------------------------------------------------------------

CAppBarBuilder::CAppBarBuilder(std::function<QWidget*()> builder, QWidget* parent)
    : CAppBarElement({}, parent), builder_(std::move(builder)) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void CAppBarBuilder::rebuild() {
    delete built_;
    built_ = builder_ ? builder_() : nullptr;
    if (built_) layout()->addWidget(built_);
}
