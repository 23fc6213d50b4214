'use strict';
// MoMo's payment gateway: create, query and point-of-sale charge, each signed with HMAC-SHA256
// over "key=value&..." in MoMo's order.
const { hmacHex, sameText, rsaPkcs1Decrypt } = require('./common');

const CREATE_KEYS = ['accessKey', 'amount', 'extraData', 'ipnUrl', 'orderId', 'orderInfo', 'partnerCode',
                     'redirectUrl', 'requestId', 'requestType'];
const QUERY_KEYS = ['accessKey', 'orderId', 'partnerCode', 'requestId'];
const POS_KEYS = ['accessKey', 'amount', 'extraData', 'orderId', 'orderInfo', 'partnerCode', 'paymentCode', 'requestId'];

function signed(body, keys, merchant) {
  const text = keys.map((k) => k + '=' + (k === 'accessKey' ? merchant.accessKey : String(body[k] ?? ''))).join('&');
  return sameText(hmacHex(merchant.secretKey, text), body.signature);
}

module.exports = {
  name: 'momo',
  prefix: '/momo/v2/gateway/api/',
  handle(ctx, route, body) {
    const merchant = ctx.config.momo[body.partnerCode];
    if (!merchant) return { resultCode: 11, message: 'Unknown partner' };
    const orders = ctx.store('momo');
    if (route === 'create') {
      if (!signed(body, CREATE_KEYS, merchant)) return { resultCode: 11, message: 'Bad signature' };
      orders[body.orderId] = { amount: body.amount, paid: false, transId: 0, ipnUrl: body.ipnUrl, requestId: body.requestId,
                               partnerCode: body.partnerCode };
      return { partnerCode: body.partnerCode, orderId: body.orderId, requestId: body.requestId, amount: body.amount,
               resultCode: 0, message: 'Successful.', qrCodeUrl: 'momo://pay?order=' + body.orderId };
    }
    if (route === 'query') {
      if (!signed(body, QUERY_KEYS, merchant)) return { resultCode: 11, message: 'Bad signature' };
      const order = orders[body.orderId];
      if (!order) return { orderId: body.orderId, resultCode: 42, message: 'Order not found' };
      if (!order.paid) return { orderId: body.orderId, resultCode: 1000, message: 'Giao dịch đang chờ thanh toán' };
      return { orderId: ctx.override.orderId || body.orderId, resultCode: 0, message: 'Successful.', transId: order.transId };
    }
    if (route === 'pos') {
      if (!signed(body, POS_KEYS, merchant)) return { resultCode: 11, message: 'Bad signature' };
      let code;
      try { code = rsaPkcs1Decrypt(ctx.privateKey, body.paymentCode); } catch (e) { return { resultCode: 11, message: 'Bad payment code' }; }
      const transId = ctx.nextTransId();
      orders[body.orderId] = { amount: body.amount, paid: true, transId, scannedCode: code };
      return { orderId: body.orderId, resultCode: 0, message: 'Successful.', transId };
    }
    return null;
  },
  pay(ctx, id) {
    const order = ctx.store('momo')[id];
    if (!order) return false;
    order.paid = true;
    order.transId = ctx.nextTransId();
    // The payment notice MoMo sends to the shop's server.
    if (order.ipnUrl) {
      ctx.callback(order.ipnUrl, { partnerCode: order.partnerCode, orderId: id, requestId: order.requestId,
                                   amount: order.amount, orderType: 'momo_wallet', transId: order.transId,
                                   resultCode: 0, message: 'Successful.' });
    }
    return true;
  },
};
