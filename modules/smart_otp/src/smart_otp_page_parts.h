#pragma once

#include <QVariant>
#include <QWidget>

class QVBoxLayout;

// The pieces the three code pages share; private to the module.

// A scrollable page body whose column sits top-centre, at most `maxWidth` wide (0: unlimited).
class SmartOtpPageContent : public QWidget {
    Q_OBJECT
public:
    explicit SmartOtpPageContent(int maxWidth, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_;
};

// The white bar along the bottom holding one button, at most `maxWidth` wide (0: unlimited).
class SmartOtpFooter : public QWidget {
    Q_OBJECT
public:
    SmartOtpFooter(QWidget* button, int maxWidth, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A white rounded card around a column.
class SmartOtpCard : public QWidget {
    Q_OBJECT
public:
    explicit SmartOtpCard(int padding = 16, QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column_;
};

namespace SmartOtpPages {
// Closes the page's route with `result` when its navigator can close it.
void closePage(QWidget* page, const QVariant& result = {});
// The refusal shown in place of a page's content when the user lacks the permission.
QWidget* refusal();
}  // namespace SmartOtpPages
