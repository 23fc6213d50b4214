#pragma once

#include <QCoro/QCoroTask>

#include <set>
#include <stdexcept>
#include <vector>

#include "cash_book/cash_book_bloc.h"
#include "cash_book/create_transaction_bloc.h"
#include "common/completer.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

inline Asset cashBookFund(std::int64_t id, const char* name, std::int64_t type) {
    Asset a;
    a.assetId = id;
    a.name = QString::fromUtf8(name);
    a.type = type;
    return a;
}

inline TransactionCategoryDto cashBookCategory(std::int64_t id, const char* name, std::int64_t type) {
    return TransactionCategoryDto{id, QString::fromUtf8(name), type};
}

inline TransactionDto cashBookVoucher(const QString& id, std::int64_t type = 2) {
    TransactionDto t;
    t.id = id;
    t.code = QStringLiteral("PC-") + id;
    t.type = type;
    t.subType = 1;
    t.status = 1;
    t.versionCode = 1;
    t.shopId = 77;
    t.assetId = 3;
    t.assetName = QStringLiteral("Tiền mặt");
    t.total = t.amount = 150000;
    t.categoryId = 6;
    t.categoryName = QStringLiteral("Chi khác");
    t.receiveDate = QDateTime(QDate(2026, 12, 17), QTime(9, 0));
    t.regdate = t.regdateLocal = t.update = QDateTime(QDate(2026, 12, 17), QTime(9, 30));
    return t;
}

// Rights by name: granted exactly when listed.
struct CashBookRights {
    std::set<Permission> granted;
    bool operator()(Permission p) const { return granted.count(p) > 0; }
};

inline bool cashBookSettle(BlocBase& bloc) {
    widget_test::spin();
    const bool done = widget_test::spinUntil([&] { return !bloc.isProcessing(); });
    widget_test::spin();
    return done;
}

inline void cashBookUseVietnamese() { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
