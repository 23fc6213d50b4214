#pragma once

#include <QString>

#include <chrono>
#include <optional>

// The rules of the one-time-code entry: six characters, no white space, a two-minute resend
// countdown.
class OtpCode {
public:
    static constexpr int kLength = 6;
    static constexpr std::chrono::minutes kResendAfter{2};

    // The text without any white space.
    static QString stripWhitespace(const QString& text);

    enum class PasteCheck { nothing, tooLong, accepted };
    // What a pasted clipboard text gives: nothing for an absent or empty text, tooLong above six
    // characters once the white space is gone, else accepted (`code` holds the stripped text).
    static PasteCheck checkPaste(const std::optional<QString>& clipboard, QString* code);

    // Whole minutes and seconds left until `endMs`, or nothing once it is reached.
    struct Remaining {
        int minutes = 0;
        int seconds = 0;
    };
    static std::optional<Remaining> remaining(qint64 endMs, qint64 nowMs);
    // The send button's caption: "<send> (mm:ss)", or "<send>" when no time remains.
    static QString sendLabel(const QString& send, const std::optional<Remaining>& left);
};
