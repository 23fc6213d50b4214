#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "initializer/start_up_route_args.h"

class LoginBloc;
class LoginContainer;
class IntroLogin;
class LoginView;
class QVBoxLayout;

// The page of "/login": the introduction or the sign-in form, over LoginBloc, which it creates
// when it opens and closes when it goes.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(std::optional<LoginPageArgs> args, QWidget* parent = nullptr);
    // With an environment of the caller's (tests).
    LoginPage(std::optional<LoginPageArgs> args, std::unique_ptr<LoginBloc> bloc,
              QWidget* parent = nullptr);
    ~LoginPage() override;

    bool isLoginAdmin() const { return args_ ? args_->isLoginAdmin : false; }
    std::optional<QString> deviceCode() const { return args_ ? args_->deviceCode : std::nullopt; }
    bool isIntroPage() const { return args_ ? args_->isIntroPage : false; }

    LoginBloc& bloc() const { return *bloc_; }
    LoginContainer* container() const { return container_; }
    IntroLogin* intro() const { return intro_; }
    // What the state machine drives on this page; gone with the page.
    std::weak_ptr<LoginView> view() const { return view_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void refresh();

    std::optional<LoginPageArgs> args_;
    LoginBloc* bloc_ = nullptr;
    std::shared_ptr<LoginView> view_;
    QVBoxLayout* layout_ = nullptr;
    LoginContainer* container_ = nullptr;
    IntroLogin* intro_ = nullptr;
};
