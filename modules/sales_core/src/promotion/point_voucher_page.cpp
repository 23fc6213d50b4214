#include "sales_core/promotion/point_voucher_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/numeric_range_formatter.h"
#include "resources/s.h"

using namespace point_voucher;

namespace {

QWidget* pointVoucherCard(const QString& title, QVBoxLayout*& body) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("card"));
    card->setStyleSheet(QStringLiteral("#card { background: white; border-radius: 8px }"));
    body = new QVBoxLayout(card);
    auto* label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    body->addWidget(label);
    return card;
}

}  // namespace

PointVoucherPage::PointVoucherPage(PointVoucherPageArgs args,
                                   std::optional<PointVoucherEnvironment> env, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    bloc_ = new PointVoucherBloc(env ? std::move(*env) : PointVoucherEnvironment::standard(),
                                 args_.order, args_.amount);
    bloc_->onChangeCustomer = args_.onCustomerChange;
    QPointer<PointVoucherPage> self(this);
    bloc_->onApplyVoucher = [self](VoucherDetail voucher) {
        if (!self) return;
        if (self->args_.onVoucherChosen) self->args_.onVoucherChosen(std::move(voucher));
        self->close();
    };
    bloc_->onApplyPoint = [self](double amount, double points) {
        if (!self) return;
        if (self->args_.onPointsApplied) self->args_.onPointsApplied(amount, points);
        self->close();
    };

    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(S::current().applyPointsOrVoucher(), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px"));
    column->addWidget(title);

    QVBoxLayout* voucherBody = nullptr;
    column->addWidget(pointVoucherCard(S::current().applyVoucher(), voucherBody));
    auto* voucherRow = new QHBoxLayout;
    voucher_ = new QLineEdit;
    voucher_->setPlaceholderText(S::current().enterVoucherCode());
    connect(voucher_, &QLineEdit::textEdited, bloc_->voucherController(), &TextController::setText);
    applyVoucher_ = new QPushButton(S::current().apply());
    applyVoucher_->setObjectName(QStringLiteral("applyVoucher"));
    applyVoucher_->setEnabled(false);
    connect(applyVoucher_, &QPushButton::clicked, this, [this] {
        voucher_->clearFocus();
        applyVoucher(std::nullopt);
    });
    voucherRow->addWidget(voucher_, 1);
    voucherRow->addWidget(applyVoucher_);
    voucherBody->addLayout(voucherRow);
    column->addSpacing(10);

    QVBoxLayout* pointBody = nullptr;
    column->addWidget(pointVoucherCard(S::current().applyPoint(), pointBody));
    pointBody->addWidget(new QLabel(S::current().step1SelectCustomer()));
    customer_ = new QLabel;
    customer_->setObjectName(QStringLiteral("customer"));
    customer_->setMinimumHeight(46);
    pointBody->addWidget(customer_);
    pointBody->addWidget(new QLabel(S::current().step2EnterPoint()));
    all_ = new QCheckBox(S::current().applyAllPoint());
    connect(all_, &QCheckBox::toggled, this,
            [this](bool on) { bloc_->add(OnChangeApplyAllPoint{on}); });
    pointBody->addWidget(all_);
    auto* pointRow = new QHBoxLayout;
    points_ = new QLineEdit;
    points_->setPlaceholderText(S::current().enterPoint());
    connect(points_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // The field keeps what is typed between 0 and the usable points.
        const NumericRangeFormatter range(0, std::max(pointsMax_, 0.0));
        TextEditingValue before;
        before.text = bloc_->pointController()->text();
        TextEditingValue after;
        after.text = typed;
        const QString kept = range.formatEditUpdate(before, after).text;
        if (kept != typed) points_->setText(kept);
        bloc_->pointController()->setText(kept);
    });
    connect(bloc_->pointController(), &TextController::textChanged, points_, [this](const QString& t) {
        if (points_->text() != t) points_->setText(t);
    });
    applyPoints_ = new QPushButton(S::current().apply());
    applyPoints_->setObjectName(QStringLiteral("applyPoints"));
    applyPoints_->setEnabled(false);
    connect(applyPoints_, &QPushButton::clicked, this, &PointVoucherPage::applyPoints);
    pointRow->addWidget(points_, 1);
    pointRow->addWidget(applyPoints_);
    pointBody->addLayout(pointRow);
    column->addStretch(1);

    bloc_->listen(this, [this](const PointVoucherState& s) { onState(s); });
    bloc_->add(OnInitPointVoucher{args_.customer, args_.customerLoyalty});
}

PointVoucherPage::~PointVoucherPage() {
    bloc_->closeAndDeleteLater();
}

QWidget* PointVoucherPage::create(const PointVoucherPageArgs& args) {
    return new PointVoucherPage(args);
}

void PointVoucherPage::applyVoucher(std::optional<QString> code) {
    bloc_->add(OnApplyVoucher{std::move(code)});
}

void PointVoucherPage::applyPoints() {
    bloc_->add(OnApplyPoint{});
}

void PointVoucherPage::changeCustomer(std::optional<OrderCustomer> customer) {
    bloc_->add(OnChangeCustomer{std::move(customer)});
}

void PointVoucherPage::onState(const PointVoucherState& s) {
    applyVoucher_->setEnabled(s.enabledApplyVoucher);
    applyPoints_->setEnabled(s.enableApplyPoint);
    pointsMax_ = s.customerLoyalty ? s.customerLoyalty->availablePoint.value_or(0) : 0;
    customer_->setText(s.customer ? s.customer->name : QString());
    const QSignalBlocker quiet(all_);
    all_->setChecked(s.applyAllPoint);
}

void PointVoucherPage::close() {
    // Closed after the callback has returned: the caller may still be reading the page.
    QPointer<PointVoucherPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (Navigator* navigator = Navigator::maybeOf(self)) navigator->maybePop();
    });
}
