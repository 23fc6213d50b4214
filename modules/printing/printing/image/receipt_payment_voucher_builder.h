#pragma once

#include "printing/image/print_block.h"
#include "printing/model/print_data.h"

// The fixed layout of a receipt or payment voucher (no template changes it): shop header,
// voucher number, title, time, the parties, group, fund, amount, note and two signature
// columns. The image-mode layout uses it for print data that carries `receiptPayment`.
class ReceiptPaymentVoucherBuilder {
public:
    static bool handles(const PrintData& data);
    static PrintBlockPtr build(const PrintData& data);
};
