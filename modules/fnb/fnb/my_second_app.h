#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class AppBloc;
class LocalizationScope;
class WindowHost;

// The customer display's root (the second entry point): every route name shows the customer
// display page; no observers but the toasts, no gesture, no language choice of its own.
class MySecondApp : public QWidget {
    Q_OBJECT
public:
    explicit MySecondApp(std::shared_ptr<AppBloc> bloc, QWidget* parent = nullptr);

    WindowHost* host() const { return host_; }

    // The customer display page's builder; the customer display module installs it.
    using PageBuilder = std::function<QWidget*()>;
    static void setPageBuilder(PageBuilder builder);

private:
    std::shared_ptr<AppBloc> bloc_;
    WindowHost* host_;
    LocalizationScope* scope_;
};
