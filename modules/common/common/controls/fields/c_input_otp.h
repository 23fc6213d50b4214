#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CCountdownTimer;
class CTextButton;
class ClockTimer;
class TextController;

// Six one-character cells over a text controller: white space is refused, the sixth character
// reports the whole code, and the focus goes when the code becomes empty or complete.
class OtpCells : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCells = 6;
    explicit OtpCells(TextController* controller, QWidget* parent = nullptr);
    ~OtpCells() override;

    std::function<void(const QString&)> onCompleted;
    std::function<void()> onLongPress;

    // Types `text` as the keyboard would (white space dropped, at most six characters).
    void typeText(const QString& text);
    void backspace();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void changed();

    TextController* controller_;
    QString last_;
    std::unique_ptr<ClockTimer> longPress_;
};

struct CInputOtpFields {
    QString title;
    QString message;
    std::function<void(const QString& code)> onComplete;
    std::function<void()> onResend;
};

// The body of the one-time-code dialog: heading, explanation, the six cells, the resend link
// (enabled two minutes after the code was sent) and the send button with the time left. The
// code typed, completed or pasted (a long press) goes to onComplete and the dialog closes.
class CInputOtp : public QWidget {
    Q_OBJECT

public:
    using Fields = CInputOtpFields;
    explicit CInputOtp(Fields fields, QWidget* parent = nullptr);
    ~CInputOtp() override;

    TextController* controller() const { return controller_; }
    OtpCells* cells() const { return cells_; }
    bool canResend() const { return canResend_; }
    CTextButton* resendLink() const { return resend_; }
    CCountdownTimer* sendButton() const { return countdown_; }
    QString sendLabel() const;

    // What the controls do.
    void resend();
    void send();
    void complete(const QString& code);
    // The clipboard's text, pasted after the user agrees.
    void handlePaste();
    void handlePasteText(const std::optional<QString>& clipboard);

private:
    void setCanResend(bool canResend);
    void rebuildResend();

    Fields f_;
    TextController* controller_;
    OtpCells* cells_ = nullptr;
    CTextButton* resend_ = nullptr;
    CCountdownTimer* countdown_ = nullptr;
    QWidget* resendHolder_ = nullptr;
    bool canResend_ = false;
    qint64 sentAtMs_;
};
