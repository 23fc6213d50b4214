#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// The support box at the bottom of the edition's home page: "Bạn cần hỗ trợ?" and a menu of
// feedback kinds and the maker's support channels.
class FnbHomeSupport : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int supportType)> openFeedback;  // "/feedback"
        std::function<void(const QString& url)> openBrowser;
        std::function<void(const QString& number)> callPhone;
    };
    // The feedback kinds as the feedback page numbers them (bugs, improve, services, others).
    enum SupportType { bugs = 0, improve = 1, services = 2, others = 3 };

    explicit FnbHomeSupport(QWidget* parent = nullptr);

    // The menu's entry ids in order; an empty id is the divider.
    static QStringList menuIds();
    // What choosing an entry does; an unknown id (or the divider) does nothing.
    static void select(const QString& id, const Actions& actions);
    // The support channels come from the deployment settings ("support.zalo",
    // "support.messenger", "support.hotline").
    static QString zaloUrl();
    static QString messengerUrl();
    static QString hotline();

    void openMenu();

private:
    Actions standardActions();
    QWidget* action_ = nullptr;
};
