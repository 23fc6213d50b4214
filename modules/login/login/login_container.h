#pragma once

#include <QWidget>

#include <optional>

class CButton;
class CForm;
class CText;
class CTextButton;
class CTextFormField;
class LoginBloc;
class LoginView;
class QVBoxLayout;

// The sign-in form: the top row, the logo and title, the account or PIN form and the bottom
// block with the sign-in button, the kind switch and the registration link. The three texts
// survive switches between the forms; only the kind switch clears them.
class LoginContainer : public QWidget {
    Q_OBJECT
public:
    LoginContainer(LoginBloc& bloc, std::weak_ptr<LoginView> view, bool isLoginAdmin,
                   std::optional<QString> deviceCode, QWidget* parent = nullptr);

    // The sign-in press of the current form: validates, then sends LoginButtonPressed.
    void onPressLogin();

    CTextFormField* userNameField() const { return userName_; }
    CTextFormField* passwordField() const { return password_; }
    CTextFormField* pinField() const { return pin_; }
    CButton* loginButton() const { return loginButton_; }
    CTextButton* switchLogin() const { return switch_; }
    CTextButton* registerButton() const { return register_; }
    CTextButton* backControl() const { return back_; }
    CTextButton* deviceCodeLink() const { return deviceLink_; }
    CText* title() const { return title_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildForm();
    void retext();

    LoginBloc& bloc_;
    std::weak_ptr<LoginView> view_;
    bool isLoginAdmin_;
    std::optional<QString> deviceCode_;
    QWidget* column_ = nullptr;
    QVBoxLayout* formLayout_ = nullptr;
    CForm* form_ = nullptr;
    CText* title_ = nullptr;
    CTextFormField* userName_ = nullptr;
    CTextFormField* password_ = nullptr;
    CTextFormField* pin_ = nullptr;
    CTextButton* forgot_ = nullptr;
    CTextButton* deviceLink_ = nullptr;
    CButton* loginButton_ = nullptr;
    CTextButton* switch_ = nullptr;
    CText* switchText_ = nullptr;
    CTextButton* register_ = nullptr;
    CTextButton* back_ = nullptr;
    QString userText_;
    QString passwordText_;
    QString pinText_;
    int shownType_ = 0;
    bool shownObscure_ = true;
};

// The introduction: three pages of the edition with dots, "Tiếp theo"/"Bắt đầu" and "Bỏ qua".
class IntroLogin : public QWidget {
    Q_OBJECT
public:
    IntroLogin(LoginBloc& bloc, QWidget* parent = nullptr);

    int pageCount() const;
    int currentPage() const;
    void next();
    CButton* bottomButton() const { return button_; }
    CTextButton* skipButton() const { return skip_; }

private:
    void showPage(int index);

    LoginBloc& bloc_;
    class QStackedWidget* pages_ = nullptr;
    QWidget* dots_ = nullptr;
    CButton* button_ = nullptr;
    CTextButton* skip_ = nullptr;
};
