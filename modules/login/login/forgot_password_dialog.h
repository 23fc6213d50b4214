#pragma once

#include <QWidget>

class CTextFormField;
class CForm;

// "Quên mật khẩu?": one e-mail field; confirm asks the server to mail a new password, then
// tells the user and closes. A failure keeps the dialog open with the address typed.
class ForgotPasswordDialog : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordDialog(QWidget* parent = nullptr);

    // Opens the dialog over `context`; a tap outside does not close it.
    static void open(QWidget* context);

    CTextFormField* emailField() const { return email_; }
    void confirm();

private:
    CForm* form_ = nullptr;
    CTextFormField* email_ = nullptr;
};
