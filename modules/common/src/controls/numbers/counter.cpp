#include "common/controls/numbers/counter.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/numbers/number_input_dialog.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/text_style.h"
#include "common/input/counter_steps.h"
#include "common/utils/double_text.h"
#include "common/utils/number_format_utils.h"
#include "decoration/rounded_box.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr char32_t kCounterRemoveGlyph = 0xe15b;

// One step button.
class CounterButton : public QWidget {
public:
    CounterButton(Counter* counter, bool plus) : QWidget(counter), counter_(counter), plus_(plus) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
            return;
        }
        plus_ ? counter_->tapPlus() : counter_->tapMinus();
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        if (isSkeletonLoading(this)) {
            fillRoundedBox(&p, box, 4, QColor::fromRgba(KitColors::skeletonBone));
            return;
        }
        fillRoundedBox(&p, box, 4, Qt::transparent, QColor::fromRgba(0xFFD8D8D8));
        const bool enabled = plus_ ? counter_->canIncrease() : counter_->canDecrease();
        const QColor color =
            enabled ? AppColors::current().primary : QColor::fromRgba(KitColors::disabledText);
        const double s = std::min(24.0, box.height() - 6);
        CIconSpec::glyph(plus_ ? MaterialIcons::add : kCounterRemoveGlyph, s, color)
            .paint(&p, QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s));
    }

private:
    Counter* counter_;
    bool plus_;
};

// The value, bold, with its underline.
class CounterValueView : public QWidget {
public:
    explicit CounterValueView(Counter* counter) : QWidget(counter), counter_(counter) {}
    double textWidth() const {
        return QFontMetricsF(CounterValueView::font16()).horizontalAdvance(counter_->valueText());
    }
    static QFont font16() { return CTextStyle::body().withWeight(700).withSize(16).font(); }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            counter_->tapNumber();
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Shifted one pixel down, two pixels of space above and below.
        const QRectF frame = QRectF(rect()).adjusted(0, 3, 0, -1);
        const bool skeleton = isSkeletonLoading(this);
        if (skeleton) {
            fillRoundedBox(&p, frame.adjusted(4, 2, -4, -2), 4,
                           QColor::fromRgba(KitColors::skeletonBone));
            return;
        }
        QFont font = font16();
        const QString text = counter_->valueText();
        const double w = QFontMetricsF(font).horizontalAdvance(text);
        if (counter_->fields().width && w > frame.width() && w > 0) {
            font.setPixelSize(std::max(6, int(font.pixelSize() * frame.width() / w)));  // scaled down to fit
        }
        p.setFont(font);
        p.setPen(AppColors::current().text);
        p.drawText(frame, Qt::AlignCenter,
                   QFontMetricsF(font).elidedText(text, Qt::ElideRight, frame.width()));
        if (counter_->fields().underline) {
            p.setPen(QPen(QColor::fromRgba(0xFF7F7F7F), 1));
            p.drawLine(QPointF(frame.left(), frame.bottom() - 0.5),
                       QPointF(frame.right(), frame.bottom() - 0.5));
        }
    }

private:
    Counter* counter_;
};
}  // namespace

Counter::Counter(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    minus_ = new CounterButton(this, false);
    valueView_ = new CounterValueView(this);
    plus_ = new CounterButton(this, true);
    rebuild();
}

Counter* Counter::make(std::function<void(double, CounterType)> onChanged,
                       std::optional<double> value, Args a) {
    Fields f;
    f.value = value;
    f.onChanged = std::move(onChanged);
    f.canInput = a.canInput;
    f.customDecimalType = a.customDecimalType;
    f.decimal = a.decimal;
    f.dialogTitle = a.dialogTitle;
    f.enable = a.enable;
    f.max = a.max;
    f.min = a.min;
    f.onlyIncIfZero = a.onlyIncIfZero;
    f.paddingNumber = a.paddingNumber;
    f.step = a.step;
    f.underline = a.underline;
    f.width = a.width;
    return new Counter(std::move(f));
}

Counter* Counter::integer(std::function<void(std::int64_t, CounterType)> onChanged,
                          std::int64_t value, IntegerArgs a) {
    Fields f;
    f.value = double(value);
    f.min = double(a.min);
    if (a.max) f.max = double(*a.max);
    f.decimal = false;
    if (onChanged) {
        f.onChanged = [cb = std::move(onChanged)](double v, CounterType type) {
            cb(DoubleText::truncateToInt(v).value_or(0), type);
        };
    }
    return new Counter(std::move(f));
}

Counter* Counter::nullable(std::function<void(double, CounterType)> onChanged,
                           std::function<void()> onTapNumber, std::optional<double> value) {
    Fields f;
    f.value = value;
    f.onChanged = std::move(onChanged);
    f.onTapNumber = std::move(onTapNumber);
    return new Counter(std::move(f));
}

Counter* Counter::nullableInteger(std::function<void(std::int64_t, CounterType)> onChanged,
                                  std::optional<std::int64_t> value, std::optional<double> width) {
    Fields f;
    if (value) f.value = double(*value);
    f.max = 500;
    f.decimal = false;
    f.width = width;
    if (onChanged) {
        f.onChanged = [cb = std::move(onChanged)](double v, CounterType type) {
            cb(DoubleText::truncateToInt(v).value_or(0), type);
        };
    }
    return new Counter(std::move(f));
}

void Counter::setValue(std::optional<double> value) {
    f_.value = value;
    rebuild();
}

double Counter::incTarget() const {
    return CounterSteps::increment(f_.value, f_.step);
}

double Counter::decTarget() const {
    return CounterSteps::decrement(f_.value, f_.step);
}

bool Counter::canIncrease() const {
    return CounterSteps::isAllowed(incTarget(), f_.min, f_.max, f_.enable);
}

bool Counter::canDecrease() const {
    return CounterSteps::isAllowed(decTarget(), f_.min, f_.max, f_.enable);
}

bool Counter::onlyInc() const {
    return f_.onlyIncIfZero && f_.value && *f_.value == 0;
}

double Counter::buttonSize() {
    return AppDimen::current().isTablet() ? 40 : 30;
}

QString Counter::valueText() const {
    if (!f_.value) return QStringLiteral(" ");
    return NumberFormatUtils::format(
        *f_.value,
        {.isCurrency = false, .showUnit = false, .customDecimalType = f_.customDecimalType});
}

void Counter::tapPlus() {
    const double target = incTarget();
    if (!CounterSteps::isAllowed(target, f_.min, f_.max, f_.enable)) return;
    KitActivity::track(ActivityType::tap, QStringLiteral("Counter.inc"),
                       DoubleText::shortest(target));
    if (f_.onChanged) {
        const auto cb = f_.onChanged;
        cb(target, CounterType::increase);
    }
}

void Counter::tapMinus() {
    const double target = decTarget();
    if (!CounterSteps::isAllowed(target, f_.min, f_.max, f_.enable)) return;
    KitActivity::track(ActivityType::tap, QStringLiteral("Counter.dec"),
                       DoubleText::shortest(target));
    if (f_.onChanged) {
        const auto cb = f_.onChanged;
        cb(target, CounterType::decrease);
    }
}

void Counter::tapNumber() {
    if (f_.onTapNumber) {
        const auto cb = f_.onTapNumber;
        cb();
        return;
    }
    if (!f_.canInput) return;
    QPointer<Counter> self(this);
    NumberInputDialog::open(this, {.title = f_.dialogTitle,
                                   .value = f_.value.value_or(0),
                                   .decimal = f_.decimal,
                                   .onConfirm = [self](double n) {
                                       if (self) self->submitted(n);
                                   }});
}

void Counter::submitted(double typed) {
    if (!CounterSteps::isAllowed(typed, f_.min, f_.max, f_.enable)) return;
    KitActivity::track(ActivityType::submitted, QStringLiteral("Counter.dialog"),
                       DoubleText::shortest(typed));
    if (f_.onChanged) {
        const auto cb = f_.onChanged;
        cb(typed, CounterType::input);
    }
}

void Counter::rebuild() {
    const bool only = onlyInc();
    minus_->setVisible(!only);
    valueView_->setVisible(!only);
    for (QWidget* w : {static_cast<QWidget*>(this), minus_, valueView_, plus_}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents, !f_.enable);
    }
    const QSize hint = sizeHint();
    setFixedSize(hint);
    place();
    update();
    minus_->update();
    plus_->update();
    valueView_->update();
}

QSize Counter::sizeHint() const {
    const double b = buttonSize();
    if (f_.width) return QSize(int(std::ceil(*f_.width)), int(b));
    if (onlyInc()) return QSize(int(b), int(b));
    const EdgeInsets pad = f_.paddingNumber.value_or(EdgeInsets::symmetric(16, 0));
    const double valueW =
        std::max(30.0, static_cast<const CounterValueView*>(valueView_)->textWidth()) +
        pad.horizontal();
    return QSize(int(std::ceil(2 * b + valueW)), int(b));
}

void Counter::resizeEvent(QResizeEvent*) {
    place();
}

void Counter::place() {
    const double b = buttonSize();
    const double w = width();
    if (onlyInc()) {
        plus_->setGeometry(QRectF(w - b, 0, b, b).toRect());  // at the end of the row
        return;
    }
    minus_->setGeometry(QRectF(0, 0, b, b).toRect());
    plus_->setGeometry(QRectF(w - b, 0, b, b).toRect());
    const EdgeInsets pad = f_.width ? EdgeInsets::symmetric(6, 0)
                                    : f_.paddingNumber.value_or(EdgeInsets::symmetric(16, 0));
    const double x = b + pad.left;
    const double valueW = std::max(30.0, w - 2 * b - pad.horizontal());
    valueView_->setGeometry(QRectF(x, pad.top, valueW, b - pad.vertical()).toRect());
}
