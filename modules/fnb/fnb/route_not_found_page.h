#pragma once

#include <QWidget>

class CButton;

// The page of a route name that no generator knows: "Page Not Found" in its app bar, an error
// icon, "The page you requested could not be found." and "Go Back", which closes the page; on
// the only page of the stack it opens "/" in its place, so the window never ends without a page.
// Fixed English texts.
class RouteNotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit RouteNotFoundPage(QWidget* parent = nullptr);

    CButton* goBackButton() const { return goBack_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CButton* goBack_ = nullptr;
};
