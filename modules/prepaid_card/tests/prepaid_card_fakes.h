#pragma once

#include <QCoro/QCoroTask>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "common/completer.h"
#include "common/enums/permission.h"
#include "data/customer/prepaid_cards.h"
#include "data/entities/fund/asset.h"
#include "data/cash_book/transaction_params.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

inline void prepaidUseVietnamese() { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

inline bool prepaidSettle(BlocBase& bloc) {
    widget_test::spin();
    const bool done = widget_test::spinUntil([&] { return !bloc.isProcessing(); });
    widget_test::spin();
    return done;
}

inline PrepaidCard prepaidCard(std::int64_t id, const char* scan, double balance, std::int64_t customerId = 9,
                               CardType type = CardType::topup) {
    PrepaidCard card;
    card.id = id;
    card.customerId = customerId;
    card.customerName = QStringLiteral("Khách %1").arg(customerId);
    card.customerTel = QStringLiteral("0900%1").arg(customerId);
    card.scanCardId = QString::fromLatin1(scan);
    card.cardId = QStringLiteral("LOGIN-") + QString::fromLatin1(scan);
    card.cardType = type;
    card.cardAmountBalance = balance;
    return card;
}

inline Asset prepaidFund(std::int64_t id, const char* name, std::int64_t type, std::int64_t defaultFlg = 0) {
    Asset a;
    a.assetId = id;
    a.name = QString::fromUtf8(name);
    a.type = type;
    a.defaultFlg = defaultFlg;
    return a;
}

// A family wallet: master card 1 (the money) and member card 2 with a balance of its own.
inline CustomerPrepaidCards prepaidFamilyWallet(double masterBalance, double memberBalance) {
    CustomerPrepaidCards wallet;
    PrepaidCard master = prepaidCard(1, "MASTER", masterBalance, 9);
    master.isFamilyWalletMaster = true;
    master.departmentId = 70;
    PrepaidCard member = prepaidCard(2, "MEMBER", memberBalance, 10);
    member.departmentId = 70;
    wallet.prepaidCards = {master, member};
    wallet.customerUsername = QStringLiteral("family");
    wallet.departmentId = 70;
    return wallet;
}

// Rights by name: granted exactly when listed.
struct PrepaidRights {
    std::set<Permission> granted;
    bool operator()(Permission p) const { return granted.count(p) > 0; }
};

// The fake server side the prepaid-card tests share: a wallet per lookup and what was asked.
struct PrepaidServer {
    std::optional<CustomerPrepaidCards> wallet;
    QStringList lookups;
    QStringList toasts;
    QStringList successes;
    int loading = 0;
    int ids = 0;

    QString nextId() { return QStringLiteral("local-%1").arg(++ids); }
};
