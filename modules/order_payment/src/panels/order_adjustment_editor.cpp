#include "order_payment/panels/order_adjustment_editor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/utils/number_format_utils.h"
#include "resources/s.h"

OrderAdjustmentEditor::OrderAdjustmentEditor(bool discount, QList<DischargeDto> presets,
                                             double limit, Submit submit, QWidget* parent)
    : QDialog(parent),
      discount_(discount),
      presets_(std::move(presets)),
      limit_(limit),
      submit_(std::move(submit)),
      value_(new QLineEdit(this)),
      percent_(new QCheckBox(QStringLiteral("%"), this)),
      reason_(new QLineEdit(this)),
      presetList_(new QListWidget(this)),
      error_(new QLabel(this)) {
    setWindowTitle(discount ? S::current().discount() : S::current().surcharge());
    auto* column = new QVBoxLayout(this);
    for (const DischargeDto& p : presets_) {
        const QString value = p.isPercent.value_or(false)
                                  ? trimZero(p.percent) + QLatin1Char('%')
                                  : NumberFormatUtils::format(p.price);
        auto* item = new QListWidgetItem(
            p.reason.value_or(QString()) + QStringLiteral(" (") + value + QLatin1Char(')'),
            presetList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    presetList_->setVisible(!presets_.isEmpty());
    column->addWidget(presetList_);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(value_, 1);
    valueRow->addWidget(percent_);
    column->addLayout(valueRow);
    reason_->setPlaceholderText(S::current().reason());
    column->addWidget(reason_);
    error_->setStyleSheet(QStringLiteral("color: #E53935"));
    error_->hide();
    column->addWidget(error_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (confirm()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

bool OrderAdjustmentEditor::confirm() {
    QList<DischargeDto> picked;
    for (int i = 0; i < presetList_->count(); ++i) {
        if (presetList_->item(i)->checkState() == Qt::Checked) picked << presets_[i];
    }
    if (!picked.isEmpty()) {
        submit_(std::nullopt, picked);
        return true;
    }
    OrderAdjustmentConfig config;
    config.value = NumberFormatUtils::parseDouble(value_->text()).value_or(0);
    config.isPercent = percent_->isChecked();
    config.reason = reason_->text();
    const bool overLimit = config.isPercent ? config.value > 100 : config.value > limit_;
    if (discount_ && overLimit) {
        error_->setText(S::current().discountNotGreaterProvisional());
        error_->show();
        return false;
    }
    submit_(config, std::nullopt);
    return true;
}
