#pragma once

#include <QWidget>

#include <optional>

#include "sales_core/promotion/point_voucher_bloc.h"
#include "sales_core/promotion/point_voucher_page_args.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QLabel;

// The points and vouchers page ("/sales/point_voucher"): a voucher code to check, and the
// customer's points to spend. It answers once through the arguments' callbacks and closes.
class PointVoucherPage : public QWidget {
    Q_OBJECT
public:
    explicit PointVoucherPage(PointVoucherPageArgs args,
                              std::optional<PointVoucherEnvironment> env = std::nullopt,
                              QWidget* parent = nullptr);
    ~PointVoucherPage() override;

    static QWidget* create(const PointVoucherPageArgs& args);

    PointVoucherBloc* bloc() const { return bloc_; }
    void applyVoucher(std::optional<QString> code);
    void applyPoints();
    // Customer chosen, added or cleared on the customer bar.
    void changeCustomer(std::optional<OrderCustomer> customer);

private:
    void onState(const PointVoucherState& state);
    void close();

    PointVoucherPageArgs args_;
    PointVoucherBloc* bloc_;
    QLineEdit* voucher_ = nullptr;
    QPushButton* applyVoucher_ = nullptr;
    QLabel* customer_ = nullptr;
    QCheckBox* all_ = nullptr;
    QLineEdit* points_ = nullptr;
    QPushButton* applyPoints_ = nullptr;
    double pointsMax_ = -1;
};
