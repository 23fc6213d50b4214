#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClockTimer;

// What the capture needs to know of one hardware key event.
enum class BarcodeKeyPhase { down, up, repeat };
enum class BarcodeKeyKind { enter, shift, control, alt, other };

struct BarcodeKeyEvent {
    BarcodeKeyPhase phase = BarcodeKeyPhase::down;
    BarcodeKeyKind kind = BarcodeKeyKind::other;
    QString character;  // what the key typed (empty for keys that type nothing)
};

struct BarcodeCaptureSettings {
    // Silence after the last key that ends a burst.
    std::chrono::milliseconds submitDelay{200};
    // A gap of more than three times this inside a capture starts the capture again.
    std::chrono::milliseconds maxKeyGap{100};
    // The shortest text delivered when a burst ends by silence rather than by Enter.
    int minLength = 6;
};

// Turns the fast key bursts of a keyboard-wedge scanner into one scanned text. The first
// printable key starts a burst, each printable key within the submit delay of the previous one
// extends it, and Enter (delivers whatever was typed) or the submit delay's silence (delivers
// minLength characters or more) ends it. Control and Alt are never taken, so shortcuts pass.
// Times and the end-of-burst timer come from Clock.
class BarcodeCapture : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxBufferedEvents = 80;

    using OnScan = std::function<void(const QString& text)>;
    explicit BarcodeCapture(OnScan onScan, BarcodeCaptureSettings settings = {},
                            QObject* parent = nullptr);
    ~BarcodeCapture() override;

    // Whether the event is consumed (it must then reach no other handler).
    bool handleKeyEvent(const BarcodeKeyEvent& event);
    // Ends the burst: delivers the text when forced, terminated by Enter or long enough.
    void submit(bool force = false);
    // Forgets the burst.
    void reset();

    bool isCapturing() const { return capturing_; }
    int bufferedEvents() const { return int(events_.size()); }
    const BarcodeCaptureSettings& settings() const { return settings_; }

    // The text of the buffered key-downs up to the first Enter, and whether an Enter ended it.
    static std::pair<QString, bool> parse(const std::vector<BarcodeKeyEvent>& events);
    // Whether a key's text counts as printable (non-empty, first code unit 32 or more).
    static bool isPrintable(const QString& character);

private:
    void startTimer();

    OnScan onScan_;
    BarcodeCaptureSettings settings_;
    std::vector<BarcodeKeyEvent> events_;
    std::unique_ptr<ClockTimer> timer_;
    bool capturing_ = false;
    std::optional<qint64> lastKeyMs_;
};
