#pragma once

#include <QString>
#include <QVariant>

class Navigator;
class Route;

// The sign-in's ways on: a page opened above the start-up page "/", every other route removed.
class LoginNavigation {
public:
    // Opens `name` and removes every route except it and the one named "/" (every other route
    // when none is named "/"). Null when the route factory makes no page.
    static Route* openAboveRoot(Navigator* navigator, const QString& name,
                                const QVariant& arguments = {});

    static constexpr const char* kHomePage = "/home_page";
    static constexpr const char* kSelectCashier = "/select_cashier";
};
