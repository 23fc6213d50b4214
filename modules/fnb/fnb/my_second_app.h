#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppBloc;
class LocalizationScope;
class WindowHost;

// The customer display's root (the second entry point): every route name shows the customer
// display page; no observers but the toasts, no gesture, no language choice of its own.
class MySecondApp : public QWidget {
    Q_OBJECT
public:
    // `initialRouteName` is the engine's initial route, which may carry the main display's pixel
    // density ("/dual_display_page?mainDisplayDensity=1.5").
    explicit MySecondApp(std::shared_ptr<AppBloc> bloc, const QString& initialRouteName = {},
                         QWidget* parent = nullptr);

    WindowHost* host() const { return host_; }
    // The main display's pixel density, when the initial route gave one; the customer display
    // page lays itself out at that density.
    std::optional<double> mainDisplayDensity() const { return density_; }
    // The "mainDisplayDensity" query value of a route name, read as a tolerant number; none for a
    // name without "?", without the value, or with one that is not a number.
    static std::optional<double> mainDisplayDensityFrom(const QString& initialRouteName);

    // The customer display page's builder; the customer display module installs it.
    using PageBuilder = std::function<QWidget*()>;
    static void setPageBuilder(PageBuilder builder);

private:
    std::shared_ptr<AppBloc> bloc_;
    WindowHost* host_;
    LocalizationScope* scope_;
    std::optional<double> density_;
};
