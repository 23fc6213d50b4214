#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "login_device/login_device_bloc.h"

class CText;
class QLineEdit;
class QTimer;
class LoginDeviceCells;

// What the code input reads from outside: the clipboard, the QR scanner and the history page.
struct LoginDeviceFormSources {
    std::function<QString()> clipboardText;
    // The scanned text, none when the scan was left.
    std::function<QCoro::Task<std::optional<QString>>(QWidget*)> scan;
    // The code chosen on "/login_history", none when it was left.
    std::function<QCoro::Task<std::optional<QString>>(QWidget*)> history;
    // Asks whether to paste the code; true to paste.
    std::function<QCoro::Task<bool>(QWidget*, QString)> confirmPaste;
    std::function<void(const QString&)> toastError;

    static LoginDeviceFormSources standard();
};

// The twelve-cell code input with paste, scan and history. A text of exactly twelve characters,
// typed or put in, signs in, except while the prefill is being put in.
class LoginDeviceForm : public QWidget {
    Q_OBJECT
public:
    LoginDeviceForm(std::optional<QString> prefill, std::function<void()> onLogin,
                    TextController& controller, LoginDeviceFormSources sources,
                    QWidget* parent = nullptr);
    ~LoginDeviceForm() override;

    QLineEdit* input() const { return input_; }
    // Puts the prefill in; done once after the first draw.
    void applyPrefill();
    QCoro::Task<void> handlePaste();
    QCoro::Task<void> handleScan();
    QCoro::Task<void> openHistory();

protected:
    void showEvent(QShowEvent* event) override;
    // A press on the cells focuses the input; held for half a second it pastes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A pasted or scanned text: whitespace removed, refused when too long.
    std::optional<QString> acceptedCode(const QString& text);

    std::optional<QString> prefill_;
    std::function<void()> onLogin_;
    TextController& controller_;
    LoginDeviceFormSources sources_;
    QLineEdit* input_ = nullptr;
    LoginDeviceCells* cells_ = nullptr;
    QTimer* longPress_ = nullptr;
    bool prefilling_ = false;
    bool prefilled_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "/login_device": binds this computer to one of the shop's devices by its code, then opens the
// user sign-in page on top.
class LoginDevicePage : public QWidget {
    Q_OBJECT
public:
    explicit LoginDevicePage(std::optional<QString> deviceCode = std::nullopt,
                             LoginDeviceBloc::Environment environment = LoginDeviceBloc::Environment::standard(),
                             LoginDeviceFormSources sources = LoginDeviceFormSources::standard(),
                             QWidget* parent = nullptr);

    LoginDeviceBloc* bloc() const { return bloc_; }
    LoginDeviceForm* form() const { return form_; }
    // The login button's action (and a completed input's).
    void pressLogin();

private:
    LoginDeviceBloc* bloc_;
    LoginDeviceForm* form_ = nullptr;
};
