#include "printing/image/receipt_payment_voucher_builder.h"

#include "common/utils/number_format_utils.h"
#include "printing/image/print_blocks.h"
#include "resources/s.h"

namespace {

using PrintBlocks::CrossAlign;
using PrintBlocks::RowCell;

PrintTextStyle voucherStyle(double size = 16, int weight = 400, Qt::Alignment align = Qt::AlignLeft) {
    PrintTextStyle style;
    style.size = size;
    style.weight = weight;
    style.align = align;
    return style;
}

bool voucherPresent(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

PrintBlockPtr voucherDetailRow(const QString& label, const QString& value) {
    return PrintBlocks::row({RowCell::flexible(PrintBlocks::text(label + QStringLiteral(":"), voucherStyle()), 1),
                             RowCell::flexible(PrintBlocks::text(value, voucherStyle()), 2)});
}

PrintBlockPtr voucherPairRow(const QString& first, const QString& second, int weight) {
    const PrintTextStyle style = voucherStyle(16, weight, Qt::AlignHCenter);
    return PrintBlocks::row({RowCell::flexible(PrintBlocks::text(first, style), 1, CrossAlign::center),
                             RowCell::flexible(PrintBlocks::text(second, style), 1, CrossAlign::center)});
}

}  // namespace

bool ReceiptPaymentVoucherBuilder::handles(const PrintData& data) {
    return data.receiptPayment &&
           (data.typePrint == TypePrint::receiptVoucher || data.typePrint == TypePrint::paymentVoucher);
}

PrintBlockPtr ReceiptPaymentVoucherBuilder::build(const PrintData& data) {
    const S s = S::current();
    const ReceiptPaymentDetails details = data.receiptPayment.value_or(ReceiptPaymentDetails{});
    const bool payment = data.typePrint == TypePrint::paymentVoucher;
    const QString spender = details.spenderName.value_or(QString());
    const QString recipient = details.recipientName.value_or(QString());
    std::vector<PrintBlockPtr> blocks;

    std::vector<PrintBlockPtr> header;
    header.push_back(PrintBlocks::text(data.shopName.value_or(QString()), voucherStyle()));
    if (voucherPresent(data.shopAddress)) header.push_back(PrintBlocks::text(*data.shopAddress, voucherStyle()));
    if (voucherPresent(data.shopPhone)) header.push_back(PrintBlocks::text(*data.shopPhone, voucherStyle()));
    header.push_back(
        PrintBlocks::text(s.receiptCode() + QStringLiteral(": ") + data.orderCode.value_or(QString()), voucherStyle(18)));
    blocks.push_back(PrintBlocks::column(std::move(header)));
    blocks.push_back(PrintBlocks::spacer(20));

    const QString title = payment ? s.paymentVoucher() : s.receiptVoucher();
    blocks.push_back(PrintBlocks::text(title.toUpper(), voucherStyle(27, 700, Qt::AlignHCenter)));
    if (details.isCopy) {
        blocks.push_back(PrintBlocks::spacer(6));
        blocks.push_back(PrintBlocks::text(QStringLiteral("(") + s.copy1() + QStringLiteral(")"),
                                           voucherStyle(16, 400, Qt::AlignHCenter)));
    }
    blocks.push_back(PrintBlocks::spacer(6));
    blocks.push_back(PrintBlocks::text(data.timeCreated.value_or(QString()), voucherStyle(16, 700, Qt::AlignHCenter)));
    blocks.push_back(PrintBlocks::spacer(20));

    // The party who hands over the money comes first on a payment voucher, the one who takes
    // it on a receipt voucher.
    if (payment) {
        blocks.push_back(voucherDetailRow(s.spender(), spender));
        blocks.push_back(voucherDetailRow(s.recipient(), recipient));
    } else {
        blocks.push_back(voucherDetailRow(s.recipient(), recipient));
        blocks.push_back(voucherDetailRow(s.spender(), spender));
    }
    blocks.push_back(voucherDetailRow(s.group(), details.groupName));
    if (details.assetName) blocks.push_back(voucherDetailRow(s.asset(), *details.assetName));
    blocks.push_back(voucherDetailRow(s.amount(), NumberFormatUtils::format(details.amount)));
    blocks.push_back(voucherDetailRow(s.note(), data.noteBill.value_or(QString())));

    blocks.push_back(PrintBlocks::spacer(20));
    if (payment) {
        blocks.push_back(voucherPairRow(s.spender(), s.recipient(), 700));
        blocks.push_back(PrintBlocks::spacer(60));
        blocks.push_back(voucherPairRow(spender, recipient, 400));
    } else {
        blocks.push_back(voucherPairRow(s.recipient(), s.spender(), 700));
        blocks.push_back(PrintBlocks::spacer(60));
        blocks.push_back(voucherPairRow(recipient, spender, 400));
    }
    return PrintBlocks::column(std::move(blocks), CrossAlign::center);
}
