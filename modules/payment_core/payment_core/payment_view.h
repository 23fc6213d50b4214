#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// What a provider shows on the payment screen, as data: the screen turns it into its QR view,
// its waiting view or the prepaid-card view, so providers stay free of widgets.
struct PaymentView {
    enum class Kind { qrPayment, waitingPayment, prepaidCards };
    Kind kind = Kind::qrPayment;
    QString qrData;
    double amount = 0;
    QString content;
    bool useCountdown = true;
    std::chrono::seconds timeout{300};
    double exchangeRate = 1;
    // Lines under the content (VietQR: the account holder, the account number, the bank).
    struct InfoLine {
        QString label;
        QString value;
        bool bold = false;
    };
    QList<InfoLine> info;
    int animationSize = 180;
    // The waiting view's animation asset.
    QString animation;

    static PaymentView qr(QString qrData, double amount, QString content, bool useCountdown = true) {
        PaymentView v;
        v.qrData = std::move(qrData);
        v.amount = amount;
        v.content = std::move(content);
        v.useCountdown = useCountdown;
        return v;
    }
    static PaymentView waiting(double amount, QString content, QString animation, double exchangeRate = 1) {
        PaymentView v;
        v.kind = Kind::waitingPayment;
        v.amount = amount;
        v.content = std::move(content);
        v.animation = std::move(animation);
        v.exchangeRate = exchangeRate;
        return v;
    }
};
