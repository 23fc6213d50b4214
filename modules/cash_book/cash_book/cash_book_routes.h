#pragma once

#include <optional>

#include "initializer/route_description.h"

// The cash book's routes: the cash book, the voucher editor and the filtered voucher list.
class CashBookRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);

    static constexpr const char* kCashBook = "/cash_book";
    static constexpr const char* kCreateTransaction = "/create_transaction";      // CreateTransactionArgs
    static constexpr const char* kTransactionFiltered = "/transaction_filtered";  // TransactionFilteredPageArgs
};
