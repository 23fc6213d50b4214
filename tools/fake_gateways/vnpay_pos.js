'use strict';
// VNPay's terminal API: merchant orders pushed to a terminal, with Base64 HMAC-SHA256 checksums
// whose text starts with the key itself.
const { hmacBase64, sameText } = require('./common');

function orderText(key, q) {
  return key + [q.terminalCode, q.merchantCode, q.paymentRequestId, q.orderCode].join('|');
}

module.exports = {
  name: 'vnpay_pos',
  prefixes: ['/vnpay-pos/external/'],
  handle(ctx, route, body) {
    const merchant = ctx.config.vnpayPos[body.merchantCode];
    if (!merchant) return { code: 400, message: 'Unknown merchant' };
    const orders = ctx.store('vnpay_pos');
    if (route === 'merchantorder') {
      const method = body.payments.qr || body.payments.card;
      const text = merchant.initKey + [body.orderCode, body.userId, body.terminalCode, body.merchantCode,
        body.totalPaymentAmount, body.successUrl, body.cancelUrl, method.clientTransactionCode, '', method.methodCode,
        body.totalPaymentAmount].join('|');
      if (!sameText(hmacBase64(merchant.initKey, text), body.checksum)) return { code: 401, message: 'Checksum không hợp lệ' };
      const paymentRequestId = 'PR' + ctx.nextTransId();
      orders[paymentRequestId] = { status: 'PROCESSING', orderCode: body.orderCode, clientTransactionCode: method.clientTransactionCode };
      const answer = { code: 200, message: 'Thành công', paymentRequestId };
      if (body.payments.qr) answer.payments = { qr: { qrContent: '000201VNPAYPOS' + paymentRequestId } };
      return answer;
    }
    if (route === 'getorderdetail') {
      if (!sameText(hmacBase64(merchant.queryKey, orderText(merchant.queryKey, body)), body.checksum)) {
        return { code: 401, message: 'Checksum không hợp lệ' };
      }
      const order = orders[body.paymentRequestId];
      if (!order) return { code: 404, message: 'Không tìm thấy đơn hàng', transactions: [] };
      const transactions = [{ transactionCode: 'OTHER', status: 'SUCCESS', paymentRequestId: 'PR-OTHER' }];
      if (!ctx.override.hideOwn) {
        transactions.push({ transactionCode: order.status === 'SUCCESS' ? 'VNP' + body.paymentRequestId : '',
                            clientTransactionCode: order.clientTransactionCode, status: order.status,
                            paymentRequestId: body.paymentRequestId, responseCode: 200 });
      }
      return { code: 200, message: 'Đơn hàng chưa được thanh toán', paymentRequestId: body.paymentRequestId, transactions };
    }
    if (route === 'merchantcancelorder') {
      if (!sameText(hmacBase64(merchant.initKey, orderText(merchant.initKey, body)), body.checksum)) {
        return { code: 401, message: 'Checksum không hợp lệ' };
      }
      const order = orders[body.paymentRequestId];
      if (order) order.status = 'CANCELED';
      return { code: 200, message: 'Đã hủy' };
    }
    return null;
  },
  pay(ctx, id, status) {
    const order = ctx.store('vnpay_pos')[id];
    if (!order) return false;
    order.status = status || 'SUCCESS';
    return true;
  },
};
