#include "common/controls/menus/c_dropdown.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/menus/dropdown_menu_entry.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/tooltips/c_tooltip.h"
#include "common/services/log_utils.h"
#include "decoration/rounded_box.h"
#include "dialogs/dialog_routes.h"

#include <QCoro/QCoroTask>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr char32_t kDropdownExpandMore = 0xe5cf;
constexpr char32_t kDropdownArrowDown = 0xe313;
constexpr double kDropdownEntryHeight = 48;
constexpr double kDropdownLabelBand = 18;
}  // namespace

namespace dropdown_detail {
QCoro::Task<void> dropdownAwaitChoice(QPointer<CDropdownView> view, Route* route) {
    const QVariant v = co_await route->result();
    if (view && v.typeId() == QMetaType::Int) view->chooseEntry(v.toInt());
}
}  // namespace dropdown_detail

QString cDropdownHintText(const std::optional<QString>& hintText,
                          const std::optional<QString>& title) {
    if (hintText) return *hintText;
    if (title) return KitInputTexts::select() + QLatin1Char(' ') + title->toLower();
    return KitInputTexts::select();
}

QString cDropdownAllText() {
    return KitInputTexts::all();
}

QString cDropdownNoneText() {
    return KitInputTexts::none();
}

// ---- DropdownMenuList ------------------------------------------------------------------------

DropdownMenuList::DropdownMenuList(const std::vector<QWidget*>& entries, Options options,
                                   QWidget* parent)
    : QWidget(parent), entries_(entries), options_(options) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 6, 1, 6);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // The list's own white shows through.
    QPalette clear = scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    scroll->setPalette(clear);
    scroll->viewport()->setPalette(clear);
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    double width = options_.minWidth;
    for (QWidget* e : entries_) {
        e->setMinimumHeight(int(kDropdownEntryHeight));
        e->setCursor(Qt::PointingHandCursor);
        e->installEventFilter(this);
        for (QWidget* c : e->findChildren<QWidget*>())
            c->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(e);
        width = std::max(width, double(e->sizeHint().width()));
    }
    if (options_.maxEntryWidth) width = std::min(width, *options_.maxEntryWidth);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    double height = 12 + entries_.size() * kDropdownEntryHeight;
    if (options_.maxHeight) height = std::min(height, *options_.maxHeight);
    setFixedSize(int(std::ceil(width + 2)), int(std::ceil(height)));
}

void DropdownMenuList::choose(int index) {
    closeRouteOf(this, index);
}

bool DropdownMenuList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i] == watched) {
                choose(int(i));
                return true;
            }
        }
    }
    return false;
}

void DropdownMenuList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillRoundedBox(&p, QRectF(rect()), options_.radius, Qt::white, QColor(0, 0, 0, 0x30));
}

// ---- CDropdownView ---------------------------------------------------------------------------

CDropdownView::CDropdownView(Look look, QWidget* parent)
    : CFormFieldBase(parent), look_(std::move(look)) {
    setSizePolicy(look_.isExpanded ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    setAccessibleName(look_.identifier);
    if (canOpen()) setCursor(Qt::PointingHandCursor);
}

CDropdownView::~CDropdownView() = default;

void CDropdownView::setEntries(std::vector<Entry> entries, int selected) {
    entries_ = std::move(entries);
    selected_ = selected >= 0 && selected < int(entries_.size()) ? selected : -1;
    // An open tooltip closes when the field changes: it is made anew.
    delete tooltip_;
    tooltip_ = nullptr;
    if (selected_ >= 0 && entries_[std::size_t(selected_)].tooltip) {
        CTooltipFields tf;
        tf.child = new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/info.svg"), 15, 15,
                                            AppColors::current().primary));
        tf.message = *entries_[std::size_t(selected_)].tooltip;
        tooltip_ = new CTooltip(std::move(tf), this);
        tooltip_->show();
    }
    updateGeometry();
    placeTooltip();
    update();
}

QString CDropdownView::shownText() const {
    if (selected_ >= 0) return entries_[std::size_t(selected_)].label;
    return look_.hint.value_or(QString());
}

bool CDropdownView::showsHint() const {
    return selected_ < 0;
}

bool CDropdownView::canOpen() const {
    return look_.enabled && !entries_.empty();
}

double CDropdownView::iconSize() const {
    if (look_.kind == DropdownLook::formField) return AppDimen::current().isTablet() ? 24 : 20;
    return 24;
}

QRectF CDropdownView::contentBox() const {
    if (look_.kind == DropdownLook::outline) return QRectF(rect()).adjusted(0, 4, 0, -4);
    if (look_.kind == DropdownLook::formField) {
        const EdgeInsets pad = look_.contentPadding.value_or(AppDimen::current().isTablet()
                                                                 ? EdgeInsets::symmetric(0, 10)
                                                                 : EdgeInsets::only(0, 13, 0, 7));
        const double top = std::max(pad.top, look_.title ? kDropdownLabelBand : 0.0);
        const double line = std::ceil(QFontMetricsF(CTextStyle::body().font()).height()) + 2;
        return QRectF(pad.left, top, width() - pad.horizontal(), line);
    }
    return QRectF(rect()).adjusted(0, 0, 0, -1);
}

QSize CDropdownView::sizeHint() const {
    const QFontMetricsF fm(CTextStyle::body().font());
    double widest = fm.horizontalAdvance(look_.hint.value_or(QString()));
    for (const Entry& e : entries_) widest = std::max(widest, fm.horizontalAdvance(e.label));
    const double line = std::ceil(fm.height());
    switch (look_.kind) {
        case DropdownLook::button:
            return QSize(int(std::ceil(widest + 8 + 4 + iconSize())),
                         int(std::max(36.0, line + 12)));
        case DropdownLook::outline:
            return QSize(int(std::ceil(widest + 20 + iconSize() + 5)), 56);
        case DropdownLook::formField: {
            const EdgeInsets pad = look_.contentPadding.value_or(
                AppDimen::current().isTablet() ? EdgeInsets::symmetric(0, 10)
                                               : EdgeInsets::only(0, 13, 0, 7));
            const double top = std::max(pad.top, look_.title ? kDropdownLabelBand : 0.0);
            double h = top + line + 2 + pad.bottom;
            if (hasError())
                h += 4 + std::ceil(QFontMetricsF(CTextStyle::caption().font()).height());
            return QSize(200, int(std::ceil(h)));
        }
    }
    return QSize(200, 40);
}

void CDropdownView::placeTooltip() {
    if (!tooltip_) return;
    const QRectF box = contentBox();
    const QFontMetricsF fm(CTextStyle::body().font());
    const double room = box.width() - iconSize() - 4 - 25;
    const double textW = std::min(room, fm.horizontalAdvance(shownText()));
    double x = box.left() + textW + 10;
    if (look_.textAlign == TextAlign::center) x = box.left() + (room + textW) / 2 + 10;
    if (look_.textAlign == TextAlign::right || look_.textAlign == TextAlign::end) {
        x = box.left() + room + 10;
    }
    tooltip_->setGeometry(QRectF(x, box.center().y() - 7.5, 15, 15).toRect());
}

void CDropdownView::resizeEvent(QResizeEvent*) {
    placeTooltip();
}

std::optional<QString> CDropdownView::runValidator() const {
    return validator_ ? validator_() : std::nullopt;
}

void CDropdownView::errorChanged() {
    setFixedHeight(sizeHint().height());
    updateGeometry();
    update();
}

void CDropdownView::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    event->accept();
}

void CDropdownView::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (pressed_ && inside) open();
    pressed_ = false;
}

void CDropdownView::open() {
    if (!canOpen() || list_) return;
    Navigator* nav = navigatorFor(this);
    if (!nav) return;
    std::vector<QWidget*> widgets;
    const bool expanded = look_.kind != DropdownLook::button || look_.isExpanded;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        widgets.push_back(
            cMenuItemDropdown(expanded, entries_[i].label,
                              {.secondary = entries_[i].secondary, .value = QVariant(int(i))}));
    }
    DropdownMenuList::Options o;
    o.minWidth = width();
    if (look_.kind == DropdownLook::button) o.maxEntryWidth = ViewUtils::getScreenWidth(this) * 0.5;
    if (look_.kind == DropdownLook::formField) o.maxHeight = AppDimen::current().height * 0.7;
    if (look_.kind == DropdownLook::outline) o.radius = 10;
    if (o.maxEntryWidth && o.minWidth > *o.maxEntryWidth) o.minWidth = *o.maxEntryWidth;
    auto* list = new DropdownMenuList(widgets, o);
    list_ = list;
    connect(list, &QObject::destroyed, this, [this] { list_ = nullptr; });
    PopupRouteOptions po;
    po.anchor = QRect(nav->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
    Route* route = nav->openPopup(list, po);
    runGuarded(dropdown_detail::dropdownAwaitChoice(QPointer<CDropdownView>(this), route),
               "CDropdownView.open");
}

void CDropdownView::chooseEntry(int index) {
    entryChosen(index);
}

void CDropdownView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const AppColors& colors = AppColors::current();
    const bool skeleton = isSkeletonLoading(this);
    const QRectF box = contentBox();
    const double icon = iconSize();
    const QFont body = CTextStyle::body().font();
    const QFontMetricsF fm(body);
    p.setFont(body);

    const auto drawIcon = [&](char32_t glyph, const QColor& color, const QRectF& at) {
        if (skeleton) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(KitColors::skeletonBone));
            p.drawEllipse(QRectF(at.center().x() - 8, at.center().y() - 8, 16, 16));
            return;
        }
        CIconSpec::glyph(glyph, icon, color).paint(&p, at);
    };

    switch (look_.kind) {
        case DropdownLook::button: {
            const QRectF iconBox(box.right() - icon, box.center().y() - icon / 2, icon, icon);
            QRectF textBox = box.adjusted(0, 0, -icon, 0);
            if (!look_.isExpanded) textBox.adjust(8, 0, -4, 0);
            if (showsHint()) {
                p.setPen(QColor::fromRgba(0xFF686868));
                p.drawText(textBox, int(Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap),
                           shownText());
            } else {
                p.setPen(colors.secondary);
                const Qt::Alignment a =
                    look_.isExpanded ? Qt::AlignCenter : (Qt::AlignVCenter | Qt::AlignRight);
                p.drawText(textBox, int(a),
                           fm.elidedText(shownText(), Qt::ElideRight, textBox.width()));
            }
            drawIcon(kDropdownExpandMore, colors.secondary, iconBox);
            if (look_.showUnderline) {
                p.setPen(QPen(QColor::fromRgba(0xFF979797), 0.5));
                p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
            }
            break;
        }
        case DropdownLook::outline: {
            QColor shadow = QColor::fromRgba(0xFF7F7F7F);
            shadow.setAlphaF(0.2);
            fillRoundedBox(&p, box.adjusted(-1, -2, 1, 0), 10, shadow);
            fillRoundedBox(&p, box, 10, Qt::white);
            const QRectF iconBox(box.right() - icon - 5, box.center().y() - icon / 2, icon, icon);
            const QRectF textBox = box.adjusted(10, 0, -icon - 10, 0);
            p.setPen(QColor::fromRgba(KitColors::nearBlack));
            p.drawText(textBox, int(Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap),
                       shownText());
            drawIcon(kDropdownExpandMore, QColor::fromRgba(KitColors::nearBlack), iconBox);
            break;
        }
        case DropdownLook::formField: {
            const InputDecoration deco = look_.decoration.value_or(TextFieldThemes::underline());
            if (look_.title) {
                const TextStyle ls = deco.floatingLabelStyle;
                p.setFont(ls.font());
                p.setPen(ls.colorOr(colors.grey));
                QRectF used;
                p.drawText(QRectF(box.left(), 0, width(), kDropdownLabelBand),
                           int(Qt::AlignLeft | Qt::AlignTop), *look_.title, &used);
                if (look_.isRequired) {
                    p.setPen(QColor::fromRgba(KitColors::errorRed));
                    p.drawText(QRectF(used.right(), 0, width(), kDropdownLabelBand),
                               int(Qt::AlignLeft | Qt::AlignTop), QStringLiteral(" *"));
                }
                p.setFont(body);
            }
            const QRectF iconBox(box.right() - icon, box.center().y() - icon / 2, icon, icon);
            const double tooltipRoom = tooltip_ ? 25 : 0;
            const QRectF textBox = box.adjusted(0, 0, -icon - 4 - tooltipRoom, 0);
            Qt::Alignment a = Qt::AlignVCenter | Qt::AlignLeft;
            if (look_.textAlign == TextAlign::center) a = Qt::AlignCenter;
            if (look_.textAlign == TextAlign::right || look_.textAlign == TextAlign::end) {
                a = Qt::AlignVCenter | Qt::AlignRight;
            }
            const bool secondary =
                showsHint() || (selected_ >= 0 && entries_[std::size_t(selected_)].secondary);
            p.setPen(secondary ? QColor::fromRgba(0xFF686868) : colors.text);
            p.drawText(textBox, int(a),
                       fm.elidedText(shownText(), Qt::ElideRight, textBox.width()));
            drawIcon(kDropdownArrowDown, QColor::fromRgba(look_.enabled ? 0xFF7F7F7F : 0xFFD0D0D0),
                     iconBox);
            const EdgeInsets pad = look_.contentPadding.value_or(
                AppDimen::current().isTablet() ? EdgeInsets::symmetric(0, 10)
                                               : EdgeInsets::only(0, 13, 0, 7));
            const QRectF field(0, 0, width(), box.bottom() + pad.bottom);
            deco.borderFor(false, hasError()).paint(&p, field);
            if (hasError() && !errorText()->isEmpty()) {
                p.setFont(deco.errorStyle.font());
                p.setPen(deco.errorStyle.colorOr(QColor::fromRgba(KitColors::errorRed)));
                p.drawText(QRectF(0, field.bottom() + 4, width(), 20),
                           int(Qt::AlignLeft | Qt::AlignTop), *errorText());
            }
            break;
        }
    }
}
