#pragma once

#include <QWidget>

class CAppBar;

// Stands in for a feature page's content when the signed-in user lacks its permission: the app
// bar with the feature's title, a lock and "Bạn không được ủy quyền để truy cập tính năng này.".
class NoPermissionPage : public QWidget {
    Q_OBJECT
public:
    // `leading`: the home shell's menu button when the page stands inside the shell.
    explicit NoPermissionPage(const QString& title, QWidget* leading = nullptr,
                              QWidget* parent = nullptr);

    CAppBar* appBar() const { return appBar_; }

private:
    CAppBar* appBar_;
};
