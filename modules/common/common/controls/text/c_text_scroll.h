#pragma once

#include "common/controls/theme/text_style.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class ClockTimer;
namespace QCoro {
template <typename T>
class Task;
}

enum class TextScrollMode { bouncing, endless };
// Carried by CTextScroll; it does not change what is drawn.
enum class FadeBorderVisibility { auto_, always, never };

// One line of text that scrolls sideways when it is wider than its box: after a delay it glides
// left and either repeats endlessly (text, gap, text) or bounces back, a fixed number of runs,
// then stays at its start. Its timers run on Clock.
class CTextScroll : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        QString text;
        TextStyle style = CTextStyle::caption();
        TextAlign textAlign = TextAlign::center;
        int numberOfReps = 20;
        std::chrono::milliseconds delayBefore{1000};
        std::chrono::milliseconds pauseBetween{1000};
        TextScrollMode mode = TextScrollMode::endless;
        double velocity = 80;  // logical pixels per second
        int gapSpaces = 5;
        bool selectable = false;
        bool fadedBorder = false;
        double fadedBorderWidth = 0.2;
        FadeBorderVisibility fadeBorderVisibility = FadeBorderVisibility::auto_;
    };

    explicit CTextScroll(Fields fields, QWidget* parent = nullptr);
    ~CTextScroll() override;

    void setText(const QString& text);
    QString text() const { return f_.text; }
    // What is laid out: the text, or text + gap + text once endless scrolling has begun.
    QString shownText() const;
    bool hasEndlessText() const { return endlessText_.has_value(); }
    double offset() const { return offset_; }
    int runCount() const { return runCount_; }
    bool isTimerActive() const;
    double maxScrollExtent() const;
    // Milliseconds a move of `distance` takes at the speed (0 when the speed is 0).
    qint64 durationFor(double distance) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool onScreen() const;
    double textWidth(const QString& text) const;
    double contentWidth() const;
    void startTimer();
    void tick();
    QCoro::Task<void> run();
    QCoro::Task<void> animateEndless();
    QCoro::Task<void> animateBouncing();
    QCoro::Task<void> animateTo(double target, qint64 durationMs);
    void jumpTo(double offset);

    Fields f_;
    std::optional<QString> endlessText_;
    std::optional<double> singleTextWidth_;
    std::unique_ptr<ClockTimer> timer_;
    bool running_ = false;
    int runCount_ = 0;
    bool started_ = false;
    double offset_ = 0;
    std::shared_ptr<bool> alive_;
};
