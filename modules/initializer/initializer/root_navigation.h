#pragma once

#include <QString>
#include <QVariant>

class Navigator;
class QWidget;
class Route;
namespace QCoro {
template <typename T>
class Task;
}

// The root navigator's moves of the start-up and the sign-out, over the window host's Navigator.
class RootNavigation {
public:
    // The main window's navigator, or null before the root view exists.
    static Navigator* rootNavigator();

    // Opens the named route and removes every route below it. Null (nothing removed) when the
    // route factory makes no page.
    static Route* pushNamedAndRemoveAll(Navigator* navigator, const QString& name,
                                        const QVariant& arguments = {});
    // Opens the named route in place of `replaced`.
    static Route* replaceNamed(Navigator* navigator, Route* replaced, const QString& name,
                               const QVariant& arguments = {});

    // Resumes after `context` has been drawn in the next frame (at the latest after a short
    // while when it draws none, so a minimised window cannot stall the start-up).
    static QCoro::Task<void> afterFrame(QWidget* context);
};
