#pragma once

#include "printer_setup/network_analytics_cubit.h"

#include <QWidget>

class CButton;
class QLabel;

namespace QCoro {
template <typename T>
class Task;
}

// The response-time chart: one line through the samples, dashed grid lines at the axis
// interval, a red vertical line where a reply had no time.
class NetworkLineChart : public QWidget {
    Q_OBJECT
public:
    explicit NetworkLineChart(QWidget* parent = nullptr);
    void setPings(QList<double> pings);
    QSize sizeHint() const override { return {320, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> pings_;
};

// "Kiểm tra kết nối wifi": pings one address of the shop's network and shows the average
// response, the share of probes without an answer, the chart and a verdict.
class NetworkAnalyticsPage : public QWidget {
    Q_OBJECT
public:
    NetworkAnalyticsPage(std::optional<QString> targetIP, NetworkAnalyticsCubit::Environment environment,
                         QWidget* parent = nullptr);
    ~NetworkAnalyticsPage() override;

    // Pushes the page for the address (none: the default gateway); completes when it closes.
    static QCoro::Task<void> navigate(QWidget* context, std::optional<QString> targetIP = std::nullopt);

    NetworkAnalyticsCubit& cubit() { return *cubit_; }
    QString resultText() const;
    QString buttonText() const;
    // The address dialog's answer: a usable address becomes the target (no run starts), anything
    // else is refused with its toast.
    void takeTypedAddress(const std::optional<QString>& typed);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();

    NetworkAnalyticsCubit* cubit_;
    bool started_ = false;
    QLabel* target_;
    QLabel* average_;
    QLabel* loss_;
    QLabel* result_;
    NetworkLineChart* chart_;
    CButton* button_ = nullptr;
    QWidget* buttonHolder_;
};
