#pragma once

#include <QWidget>

#include <functional>

#include "common/controls/auth/confirm_authen_cubit.h"

class CForm;
class CTextFormField;
class QVBoxLayout;

// The lock screen: a staff member proves who they are again, by user name and password or by
// PIN, before work continues. The back action cannot leave it; it leaves only through
// `onSuccess` (which the opener uses to close it) or through a forced sign-out.
class ConfirmAuthen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPinLength = 6;

    // `unusedFlag` is carried for the callers' sake and read by nobody.
    ConfirmAuthen(std::function<void()> onSuccess, bool autoFocus = false, bool unusedFlag = true,
                  AuthenticationMode mode = AuthenticationMode::fullAuthentication,
                  ConfirmAuthenCubit* cubit = nullptr, QWidget* parent = nullptr);
    ~ConfirmAuthen() override;

    ConfirmAuthenCubit* cubit() const { return cubit_; }
    CForm* form() const { return form_; }
    // The fields of the current mode (the PIN display in PIN mode; no password field then).
    CTextFormField* userNameField() const { return userNameField_; }
    CTextFormField* passwordField() const { return passwordField_; }
    // Hides the keyboard, validates, and runs the check when the form is valid.
    void onTapConfirm();
    void toggleLoginType();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();

    std::function<void()> onSuccess_;
    bool autoFocus_;
    ConfirmAuthenCubit* cubit_;
    QWidget* column_ = nullptr;
    CForm* form_ = nullptr;
    QVBoxLayout* formLayout_ = nullptr;
    QWidget* formContent_ = nullptr;
    CTextFormField* userNameField_ = nullptr;
    CTextFormField* passwordField_ = nullptr;
};
