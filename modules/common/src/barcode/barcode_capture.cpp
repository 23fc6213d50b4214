#include "common/barcode/barcode_capture.h"

#include "common/clock.h"

BarcodeCapture::BarcodeCapture(OnScan onScan, BarcodeCaptureSettings settings, QObject* parent)
    : QObject(parent), onScan_(std::move(onScan)), settings_(settings) {}

BarcodeCapture::~BarcodeCapture() = default;

bool BarcodeCapture::isPrintable(const QString& character) {
    return !character.isEmpty() && character.at(0).unicode() >= 32;
}

bool BarcodeCapture::handleKeyEvent(const BarcodeKeyEvent& event) {
    if (event.kind == BarcodeKeyKind::control || event.kind == BarcodeKeyKind::alt) return false;
    if (int(events_.size()) >= kMaxBufferedEvents) reset();
    const qint64 now = Clock::instance().monotonicMs();

    if (event.kind == BarcodeKeyKind::enter && event.phase == BarcodeKeyPhase::down) {
        if (capturing_ && !events_.empty()) {
            submit(true);
            return true;
        }
        return false;
    }
    if (event.phase != BarcodeKeyPhase::down) return capturing_;
    if (event.kind == BarcodeKeyKind::shift) {
        if (!capturing_) return false;
        events_.push_back(event);
        return true;
    }
    if (!isPrintable(event.character)) return capturing_;

    if (capturing_) {
        const qint64 restartGap = 3 * settings_.maxKeyGap.count();
        if (lastKeyMs_ && now - *lastKeyMs_ > restartGap) {
            reset();
            capturing_ = true;
        }
    } else {
        capturing_ = true;
    }
    lastKeyMs_ = now;
    if (timer_) timer_->stop();
    events_.push_back(event);
    startTimer();
    return true;
}

void BarcodeCapture::startTimer() {
    if (!timer_) {
        timer_ = Clock::instance().createTimer(this);
        timer_->setSingleShot(true);
        connect(timer_.get(), &ClockTimer::timeout, this, [this] { submit(false); });
    }
    timer_->start(settings_.submitDelay);
}

std::pair<QString, bool> BarcodeCapture::parse(const std::vector<BarcodeKeyEvent>& events) {
    QString text;
    for (const BarcodeKeyEvent& e : events) {
        if (e.phase != BarcodeKeyPhase::down || e.kind == BarcodeKeyKind::shift) continue;
        if (e.kind == BarcodeKeyKind::enter) return {text, true};
        if (isPrintable(e.character)) text += e.character;
    }
    return {text, false};
}

void BarcodeCapture::submit(bool force) {
    if (timer_) timer_->stop();
    const auto [text, terminated] = parse(events_);
    const bool deliver = capturing_ && !text.isEmpty() &&
                         (force || terminated || text.size() >= settings_.minLength);
    // Forget the burst before the page hears of it: the page may open a route or type again.
    reset();
    if (deliver && onScan_) onScan_(text);
}

void BarcodeCapture::reset() {
    if (timer_) timer_->stop();
    events_.clear();
    capturing_ = false;
    lastKeyMs_.reset();
}
