#include "common/controls/text/c_text.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/theme/app_colors.h"
#include "text/kit_text_layout.h"

#include <QPainter>

#include <cmath>

CText* CText::body(const QString& text, const CTextOptions& options, QWidget* parent) {
    return new CText(text, CTextStyle::body(), options, parent);
}
CText* CText::callout(const QString& text, const CTextOptions& options, QWidget* parent) {
    return new CText(text, CTextStyle::callout(), options, parent);
}
CText* CText::title(const QString& text, const CTextOptions& options, QWidget* parent) {
    return new CText(text, CTextStyle::title(), options, parent);
}
CText* CText::caption(const QString& text, const CTextOptions& options, QWidget* parent) {
    return new CText(text, CTextStyle::caption(), options, parent);
}
CText* CText::headline(const QString& text, const CTextOptions& options, QWidget* parent) {
    return new CText(text, CTextStyle::headline(), options, parent);
}
CText* CText::display(const QString& text, const CTextOptions& options, QWidget* parent) {
    return new CText(text, CTextStyle::display(), options, parent);
}

CText::CText(const QString& text, const TextStyle& preset, const CTextOptions& options,
             QWidget* parent)
    : QWidget(parent), text_(text), layout_(std::make_unique<KitTextLayout>()) {
    if (options.style) {
        // The given style is the whole style: the single fields are ignored.
        style_ = *options.style;
    } else {
        style_ = preset;
        if (options.fontSize) style_.fontSize = *options.fontSize;
        if (options.fontWeight) style_.fontWeight = *options.fontWeight;
        style_.color = options.color ? *options.color : AppColors::current().text;
        if (options.fontStyle) style_.fontStyle = *options.fontStyle;
        if (options.height) style_.height = *options.height;
        if (options.decoration) style_.decoration = *options.decoration;
    }
    if (options.textAlign) align_ = *options.textAlign;
    if (options.maxLines) maxLines_ = *options.maxLines;
    if (options.overflow) overflow_ = *options.overflow;
    if (options.softWrap) softWrap_ = *options.softWrap;
    secret_ = options.secret;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    relayout();
}

CText::~CText() = default;

QString CText::shownText() const {
    return secret_ ? QString(text_.size(), QLatin1Char('*')) : text_;
}

void CText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void CText::setStyle(const TextStyle& style) {
    style_ = style;
    relayout();
}

void CText::setColor(const QColor& color) {
    style_.color = color;
    relayout();
}

void CText::setMaxLines(int maxLines) {
    maxLines_ = maxLines;
    relayout();
}

void CText::setScaleDown(bool scaleDown) {
    scaleDown_ = scaleDown;
    relayout();
}

void CText::relayout() {
    KitTextLayout::Options o;
    o.align = align_;
    o.maxLines = maxLines_;
    o.overflow = overflow_;
    o.softWrap = softWrap_ && !scaleDown_;
    o.scale = CTextScaler::window();
    o.defaultColor = AppColors::current().text;
    layout_->setContent({StyledSpan{shownText(), style_}}, o);
    updateGeometry();
    update();
}

int CText::lineCountAt(double width) const {
    return layout_->layout(width).lineCount;
}
bool CText::isCutAt(double width) const {
    return layout_->layout(width).exceeded;
}
QString CText::drawnTextAt(double width) const {
    return layout_->layout(width).shownText;
}

QSize CText::sizeHint() const {
    const QSizeF natural = layout_->layout(-1).size;
    return QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
}

QSize CText::minimumSizeHint() const {
    // Any width: a text that does not fit is wrapped, cut or scaled down, never overflowing.
    return QSize(0, sizeHint().height());
}

bool CText::hasHeightForWidth() const {
    return maxLines_ > 1 && softWrap_ && !scaleDown_;
}

int CText::heightForWidth(int width) const {
    return int(std::ceil(layout_->layout(width).size.height()));
}

void CText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (isSkeletonLoading(this)) {
        layout_->paintSkeleton(&p, rect());
        return;
    }
    layout_->paint(&p, rect(), scaleDown_);
}
