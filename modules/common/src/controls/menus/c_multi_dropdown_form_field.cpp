#include "common/controls/menus/c_multi_dropdown_form_field.h"

#include "common/controls/fields/input_decoration.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/menus/c_dropdown.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "decoration/rounded_box.h"
#include "dialogs/dialog_routes.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr char32_t kMultiArrowDown = 0xe313;
constexpr double kMultiRowHeight = 44;
constexpr double kMultiLabelBand = 18;

// One row of the list: its label and, when chosen, the check.
class MultiSelectRow : public QWidget {
public:
    MultiSelectRow(const QString& label, bool chosen, std::function<void()> onTap)
        : onTap_(std::move(onTap)), chosen_(chosen) {
        setFixedHeight(int(kMultiRowHeight));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 12, 0);
        auto* text = CText::body(label, {.overflow = TextOverflow::ellipsis});
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1);
        if (chosen_) {
            auto* check =
                new CIcon(CIconSpec::glyph(MaterialIcons::check, 20, AppColors::current().primary));
            check->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(check);
        }
    }
    bool isChosen() const { return chosen_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) {
            const auto cb = onTap_;
            cb();
        }
    }

private:
    std::function<void()> onTap_;
    bool chosen_;
};
}  // namespace

// ---- MultiSelectList -------------------------------------------------------------------------

MultiSelectList::MultiSelectList(QStringList labels, std::vector<bool> chosen,
                                 std::function<void(std::vector<bool>)> onChanged,
                                 RowBuilder rowBuilder, SelectAllBuilder selectAllBuilder,
                                 QWidget* parent)
    : QWidget(parent),
      labels_(std::move(labels)),
      chosen_(std::move(chosen)),
      onChanged_(std::move(onChanged)),
      rowBuilder_(std::move(rowBuilder)),
      selectAllBuilder_(std::move(selectAllBuilder)) {
    chosen_.resize(std::size_t(labels_.size()), false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 4, 1, 4);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The list's own white shows through.
    QPalette clear = scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    scroll->setPalette(clear);
    scroll->viewport()->setPalette(clear);
    inner_ = new QWidget;
    new QVBoxLayout(inner_);
    inner_->layout()->setContentsMargins(0, 0, 0, 0);
    inner_->layout()->setSpacing(0);
    scroll->setWidget(inner_);
    outer->addWidget(scroll);
    rebuild();
    const double height = std::min(300.0, 8 + (labels_.size() + 1) * kMultiRowHeight);
    setFixedHeight(int(std::ceil(height)));
    setMinimumWidth(200);
}

bool MultiSelectList::allChosen() const {
    return !chosen_.empty() &&
           std::all_of(chosen_.begin(), chosen_.end(), [](bool b) { return b; });
}

QString MultiSelectList::selectAllText() const {
    return allChosen() ? KitInputTexts::deselectAll() : KitInputTexts::all();
}

void MultiSelectList::toggle(int index) {
    if (index < 0 || index >= int(chosen_.size())) return;
    chosen_[std::size_t(index)] = !chosen_[std::size_t(index)];
    rebuild();
    if (onChanged_) onChanged_(chosen_);
}

void MultiSelectList::toggleAll() {
    const bool all = !allChosen();
    std::fill(chosen_.begin(), chosen_.end(), all);
    rebuild();
    if (onChanged_) onChanged_(chosen_);
}

void MultiSelectList::rebuild() {
    auto* layout = static_cast<QVBoxLayout*>(inner_->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QWidget* all = selectAllBuilder_
                       ? selectAllBuilder_(selectAllText(), allChosen(), [this] { toggleAll(); })
                       : new MultiSelectRow(selectAllText(), allChosen(), [this] { toggleAll(); });
    layout->addWidget(all);
    for (int i = 0; i < labels_.size(); ++i) {
        QWidget* row = rowBuilder_ ? rowBuilder_(i, [this, i] { toggle(i); })
                                   : new MultiSelectRow(labels_[i], chosen_[std::size_t(i)],
                                                        [this, i] { toggle(i); });
        layout->addWidget(row);
    }
    layout->addStretch(1);
}

void MultiSelectList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    fillRoundedBox(&p, QRectF(rect()), 8, Qt::white, QColor(0, 0, 0, 0x24));
}

// ---- CMultiDropdownView ----------------------------------------------------------------------

CMultiDropdownView::CMultiDropdownView(Look look, QWidget* parent)
    : CFormFieldBase(parent), look_(std::move(look)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QString CMultiDropdownView::hintText() const {
    return cDropdownHintText(look_.hintText, look_.title);
}

QString CMultiDropdownView::shownText() const {
    QStringList out;
    for (int i = 0; i < labels_.size(); ++i) {
        if (chosen_[std::size_t(i)]) out << labels_[i];
    }
    return out.join(look_.selectionStyle.separator);
}

void CMultiDropdownView::setOptions(QStringList labels, std::vector<bool> chosen) {
    labels_ = std::move(labels);
    chosen_ = std::move(chosen);
    chosen_.resize(std::size_t(labels_.size()), false);
    update();
}

void CMultiDropdownView::setChosen(std::vector<bool> chosen) {
    chosen.resize(std::size_t(labels_.size()), false);
    chosen_ = std::move(chosen);
    update();
    choiceChanged();
}

void CMultiDropdownView::clearChoice() {
    setChosen(std::vector<bool>(std::size_t(labels_.size()), false));
}

bool CMultiDropdownView::showsClearButton() const {
    return look_.showClearButton &&
           std::any_of(chosen_.begin(), chosen_.end(), [](bool b) { return b; });
}

QRectF CMultiDropdownView::contentBox() const {
    const EdgeInsets pad = look_.alignEnd
                               ? EdgeInsets::symmetric(0, 10)
                               : look_.contentPadding.value_or(EdgeInsets::only(0, 13, 0, 7));
    const double top = std::max(pad.top, look_.title ? kMultiLabelBand : 0.0);
    const double line = std::ceil(QFontMetricsF(CTextStyle::body().font()).height()) + 2;
    return QRectF(pad.left, top, width() - pad.horizontal(), line);
}

QRectF CMultiDropdownView::clearButtonRect() const {
    const QRectF box = contentBox();
    const double s = AppDimen::current().isTablet() ? 20 : 16;
    return QRectF(box.right() - s, box.center().y() - s / 2, s, s);
}

QSize CMultiDropdownView::sizeHint() const {
    const EdgeInsets pad = look_.alignEnd
                               ? EdgeInsets::symmetric(0, 10)
                               : look_.contentPadding.value_or(EdgeInsets::only(0, 13, 0, 7));
    double h = contentBox().bottom() + pad.bottom;
    if (hasError()) h += 4 + std::ceil(QFontMetricsF(CTextStyle::caption().font()).height());
    return QSize(220, int(std::ceil(h)));
}

void CMultiDropdownView::errorChanged() {
    setFixedHeight(sizeHint().height());
    update();
}

void CMultiDropdownView::open() {
    if (list_ || labels_.isEmpty()) return;
    Navigator* nav = navigatorFor(this);
    if (!nav) return;
    auto* list = new MultiSelectList(
        labels_, chosen_, [this](std::vector<bool> chosen) { setChosen(std::move(chosen)); },
        rowBuilder(), selectAllBuilder());
    list->setFixedWidth(std::max(200, width()));
    list_ = list;
    PopupRouteOptions po;
    po.anchor = QRect(nav->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
    nav->openPopup(list, po);
}

void CMultiDropdownView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (!rect().contains(pos.toPoint())) return;
    if (showsClearButton() && clearButtonRect().adjusted(-6, -6, 6, 6).contains(pos)) {
        clearChoice();
        return;
    }
    open();
}

void CMultiDropdownView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const AppColors& colors = AppColors::current();
    const QRectF box = contentBox();
    if (look_.title) {
        const TextStyle ls = CTextStyle::caption().withColor(colors.grey);
        p.setFont(ls.font());
        p.setPen(*ls.color);
        QRectF used;
        p.drawText(QRectF(box.left(), 0, width(), kMultiLabelBand),
                   int(Qt::AlignLeft | Qt::AlignTop), *look_.title, &used);
        if (look_.isRequired) {
            p.setPen(QColor::fromRgba(KitColors::errorRed));
            p.drawText(QRectF(used.right(), 0, width(), kMultiLabelBand),
                       int(Qt::AlignLeft | Qt::AlignTop), QStringLiteral(" *"));
        }
    }
    const double iconSize = showsClearButton() ? clearButtonRect().width() : 20;
    const QRectF textBox = box.adjusted(0, 0, -iconSize - 6, 0);
    const QFont body = CTextStyle::body().font();
    const QFontMetricsF fm(body);
    const QString shown = shownText();
    if (shown.isEmpty()) {
        const TextStyle hs = look_.hintStyle.value_or(CTextStyle::body().withColor(colors.grey));
        p.setFont(hs.font());
        p.setPen(hs.colorOr(colors.grey));
        p.drawText(
            textBox, int(Qt::AlignVCenter | Qt::AlignLeft),
            QFontMetricsF(hs.font()).elidedText(hintText(), Qt::ElideRight, textBox.width()));
    } else if (look_.chips) {
        p.setFont(body);
        double x = textBox.left();
        for (int i = 0; i < labels_.size(); ++i) {
            if (!chosen_[std::size_t(i)]) continue;
            const double w = fm.horizontalAdvance(labels_[i]) + 16;
            if (x + w > textBox.right()) break;
            const QRectF chip(x, textBox.top(), w, textBox.height());
            fillRoundedBox(&p, chip, look_.selectionStyle.radius, look_.selectionStyle.background);
            p.setPen(look_.color.value_or(QColor::fromRgba(KitColors::nearBlack)));
            p.drawText(chip, Qt::AlignCenter, labels_[i]);
            x += w + look_.selectionStyle.spacing;
        }
    } else {
        p.setFont(body);
        p.setPen(look_.color.value_or(QColor::fromRgba(KitColors::nearBlack)));
        const Qt::Alignment a =
            Qt::AlignVCenter | (look_.alignEnd ? Qt::AlignRight : Qt::AlignLeft);
        p.drawText(textBox, int(a), fm.elidedText(shown, Qt::ElideRight, textBox.width()));
    }
    if (showsClearButton()) {
        CIconSpec::glyph(MaterialIcons::close, clearButtonRect().width(),
                         look_.color.value_or(QColor::fromRgba(0xFF7F7F7F)))
            .paint(&p, clearButtonRect());
    } else {
        const QRectF arrow(box.right() - 20, box.center().y() - 10, 20, 20);
        CIconSpec::glyph(kMultiArrowDown, 20, look_.color.value_or(QColor::fromRgba(0xFF7F7F7F)))
            .paint(&p, arrow);
    }
    const double bottom =
        sizeHint().height() -
        (hasError() ? 4 + std::ceil(QFontMetricsF(CTextStyle::caption().font()).height()) : 0);
    if (look_.showUnderline || hasError()) {
        p.setPen(QPen(
            hasError() ? QColor::fromRgba(KitColors::errorRed) : QColor::fromRgba(0xFFD8D8D8), 1));
        p.drawLine(QPointF(0, bottom - 0.5), QPointF(width(), bottom - 0.5));
    }
    if (hasError() && !errorText()->isEmpty()) {
        p.setFont(CTextStyle::caption().font());
        p.setPen(QColor::fromRgba(KitColors::errorRed));
        p.drawText(QRectF(0, bottom + 4, width(), 20), int(Qt::AlignLeft | Qt::AlignTop),
                   *errorText());
    }
}
