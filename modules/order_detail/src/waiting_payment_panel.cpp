#include "order_detail/waiting_payment_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/utils/number_format_utils.h"
#include "resources/s.h"

WaitingPaymentPanel::WaitingPaymentPanel(Args args, QWidget* parent) : QWidget(parent) {
    const S s = S::current();
    setObjectName(QStringLiteral("waitingPaymentPanel"));
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    auto centred = [&](const QString& text, const QString& style) {
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(style);
        column->addWidget(label);
        return label;
    };
    centred(s.scanCardCodeToPay(), QStringLiteral("font-size: 18px; font-weight: 500;"));
    centred(s.pleaseCheckPaymentInfoBeforeTransaction(), QStringLiteral("color: #666;"));
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("waitingAnimation"));
    picture->setFixedSize(int(args.height), int(args.height));
    picture->setStyleSheet(args.loading ? QStringLiteral("background: #EEE;") : QString());
    picture->setToolTip(args.animation);
    column->addWidget(picture, 0, Qt::AlignCenter);
    centred(s.amount() + QStringLiteral(": ") + NumberFormatUtils::format(args.amount),
            QStringLiteral("font-weight: 500;"));
    if (args.exchangeRate > 1) {
        auto* converted = centred(s.convertToVND() + QStringLiteral(": ") +
                                      NumberFormatUtils::format(args.amount * args.exchangeRate) +
                                      QStringLiteral(" đ"),
                                  QStringLiteral("font-weight: 500;"));
        converted->setObjectName(QStringLiteral("convertedAmount"));
    }
    centred(s.content() + QStringLiteral(": ") + args.content, QString());
    if (!args.loading) {
        auto* warning = centred(s.doNotClosePaymentScreenAfterMoneyDeducted(),
                                QStringLiteral("background: #FFF3E0; font-weight: 500; padding: 8px;"));
        warning->setObjectName(QStringLiteral("waitingWarning"));
    }
}
