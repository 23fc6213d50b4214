'use strict';
// The mPOS server: envelopes {"merchantId", "reqData"} whose request is AES-ECB enciphered under
// the merchant's key; answers {"resCode", "resData", "msg"} enciphered the same way.
const { aesEcbEncrypt, aesEcbDecrypt } = require('./common');

module.exports = {
  name: 'mpos',
  prefixes: ['/mpos/order'],
  handle(ctx, route, body, path) {
    const merchant = ctx.config.mpos[String(body.merchantId)];
    if (!merchant) return { resCode: 401, msg: 'Unknown merchant' };
    let req;
    try { req = JSON.parse(aesEcbDecrypt(merchant.keyAES, body.reqData)); } catch (e) { return { resCode: 400, msg: 'Cannot read reqData' }; }
    ctx.log.push({ provider: 'mpos-inner', path, body: req });
    const orders = ctx.store('mpos');
    const answer = (data) => ({ resCode: 200, resData: aesEcbEncrypt(merchant.keyAES, JSON.stringify(data)), msg: 'OK' });
    switch (req.serviceName) {
      case 'QR_GET_TRANSACTION_STATUS':
      case 'GET_TRANSACTION_STATUS': {
        const order = orders[req.orderId];
        if (!order) return { resCode: 404, msg: 'Không tìm thấy đơn hàng' };
        return answer({ orderId: req.orderId, transStatus: order.transStatus, transCode: order.transStatus >= 100 ? 'TC' + req.orderId : '' });
      }
      case 'REMOVE_QR':
      case 'REMOVE_ORDER_INFOR': {
        const order = orders[req.orderId];
        if (order) order.transStatus = 102;
        return answer({ orderId: req.orderId });
      }
      default:
        orders[req.orderId] = { transStatus: 90, amount: req.amount };
        return answer(path.includes('orderQR') ? { orderId: req.orderId, qrCode: '000201MPOSQR' + req.orderId }
                                               : { orderId: req.orderId });
    }
  },
  pay(ctx, id, status) {
    const order = ctx.store('mpos')[id];
    if (!order) return false;
    order.transStatus = status === undefined ? 100 : Number(status);
    return true;
  },
};
