#include "common/controls/text/c_text_scroll.h"

#include "common/clock.h"
#include "common/controls/theme/app_colors.h"

#include <QCoro/QCoroTask>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

CTextScroll::CTextScroll(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)), alive_(std::make_shared<bool>(true)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

CTextScroll::~CTextScroll() {
    *alive_ = false;
}

QString CTextScroll::shownText() const {
    return endlessText_.value_or(f_.text);
}

double CTextScroll::textWidth(const QString& text) const {
    return QFontMetricsF(f_.style.font()).horizontalAdvance(text);
}

double CTextScroll::contentWidth() const {
    return std::max<double>(width(), textWidth(shownText()));
}

double CTextScroll::maxScrollExtent() const {
    return std::max(0.0, contentWidth() - width());
}

qint64 CTextScroll::durationFor(double distance) const {
    if (f_.velocity == 0) return 0;
    return std::llround(distance * 1000.0 / f_.velocity);
}

bool CTextScroll::isTimerActive() const {
    return timer_ && timer_->isActive();
}

bool CTextScroll::onScreen() const {
    return *alive_ && isVisible() && width() > 0;
}

QSize CTextScroll::sizeHint() const {
    const QFontMetricsF fm(f_.style.font());
    return QSize(int(std::ceil(textWidth(f_.text))), int(std::ceil(fm.height())));
}

QSize CTextScroll::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void CTextScroll::setText(const QString& text) {
    if (text == f_.text) return;
    f_.text = text;
    if (endlessText_) {
        endlessText_.reset();
        singleTextWidth_.reset();
        jumpTo(0);
    }
    updateGeometry();
    update();
}

void CTextScroll::jumpTo(double offset) {
    offset_ = std::clamp(offset, 0.0, maxScrollExtent());
    update();
}

void CTextScroll::showEvent(QShowEvent*) {
    if (started_) return;
    started_ = true;
    // From the first frame: wait before the first run (the box is measured on every run).
    update();
    Clock::instance().singleShot(f_.delayBefore, this, [this] { startTimer(); });
}

void CTextScroll::startTimer() {
    running_ = false;
    timer_ = Clock::instance().createTimer(this);
    timer_->setSingleShot(false);
    QObject::connect(timer_.get(), &ClockTimer::timeout, this, [this] { tick(); });
    timer_->start(std::chrono::milliseconds(50));
}

void CTextScroll::tick() {
    if (!onScreen() || runCount_ >= f_.numberOfReps) {
        if (timer_) timer_->stop();
        return;
    }
    if (!running_) run();
}

QCoro::Task<void> CTextScroll::run() {
    const std::shared_ptr<bool> alive = alive_;
    running_ = true;
    if (runCount_ < f_.numberOfReps) {
        ++runCount_;
        if (f_.mode == TextScrollMode::endless) {
            co_await animateEndless();
        } else {
            co_await animateBouncing();
        }
    }
    if (*alive) running_ = false;
}

QCoro::Task<void> CTextScroll::animateEndless() {
    const std::shared_ptr<bool> alive = alive_;
    if (!onScreen()) co_return;
    const double m = maxScrollExtent();
    const double v = width();
    if (m <= 0) {
        if (endlessText_) {
            endlessText_.reset();
            singleTextWidth_.reset();
            update();
        }
        co_return;
    }
    if (!endlessText_ || !singleTextWidth_) {
        // This run lays out two copies; the next run moves them.
        singleTextWidth_ = m + v;
        endlessText_ = f_.text + QString(f_.gapSpaces, QLatin1Char(' ')) + f_.text;
        update();
        co_return;
    }
    const double distance = m + v - *singleTextWidth_;
    const qint64 duration = durationFor(distance);
    if (duration <= 0 || !onScreen()) co_return;
    co_await animateTo(distance, duration);
    if (!*alive || !onScreen()) co_return;
    jumpTo(0);
    co_await Clock::instance().sleep(f_.pauseBetween);
}

QCoro::Task<void> CTextScroll::animateBouncing() {
    const std::shared_ptr<bool> alive = alive_;
    const double m = maxScrollExtent();
    const qint64 duration = durationFor(m);
    if (duration <= 0 || !onScreen()) co_return;
    co_await animateTo(m, duration);
    if (!*alive || !onScreen()) co_return;
    co_await animateTo(0, duration);
    if (!*alive || !onScreen()) co_return;
    co_await Clock::instance().sleep(f_.pauseBetween);
}

QCoro::Task<void> CTextScroll::animateTo(double target, qint64 durationMs) {
    const std::shared_ptr<bool> alive = alive_;
    Clock& clock = Clock::instance();
    const double start = offset_;
    const qint64 t0 = clock.monotonicMs();
    for (;;) {
        co_await clock.sleep(std::chrono::milliseconds(16));
        if (!*alive) co_return;
        const qint64 elapsed = clock.monotonicMs() - t0;
        if (elapsed >= durationMs) {
            offset_ = target;
            update();
            co_return;
        }
        offset_ = start + (target - start) * double(elapsed) / double(durationMs);
        update();
    }
}

void CTextScroll::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(rect());
    const QString shown = shownText();
    const QFont font = f_.style.font();
    const QFontMetricsF fm(font);
    const double tw = fm.horizontalAdvance(shown);
    const double cw = std::max<double>(width(), tw);
    double x = -offset_;
    if (f_.textAlign == TextAlign::center) x += (cw - tw) / 2;
    if (f_.textAlign == TextAlign::right || f_.textAlign == TextAlign::end) x += cw - tw;
    const double baseline = (height() - fm.height()) / 2 + fm.ascent();
    p.setFont(font);
    p.setPen(f_.style.colorOr(AppColors::current().text));
    p.drawText(QPointF(x, baseline), shown);
}
