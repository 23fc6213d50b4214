'use strict';
// VNPay's QR API (creation, MD5 checksum) and its transaction API (query, MD5 checksum).
const { md5Hex, sameText } = require('./common');

const CREATE_ORDER = ['appId', 'merchantName', 'serviceCode', 'countryCode', 'masterMerCode', 'merchantType',
                      'merchantCode', 'terminalId', 'payType', 'productId', 'txnId', 'amount', 'tipAndFee', 'ccy', 'expDate'];

module.exports = {
  name: 'vnpay',
  prefixes: ['/vnpay-qr/', '/vnpay-merchant/CheckTransaction/rest/api/CheckTrans'],
  handle(ctx, route, body, path) {
    const merchant = ctx.config.vnpay[body.merchantCode];
    if (!merchant) return { code: '04', message: 'Unknown merchant' };
    const txns = ctx.store('vnpay');
    if (path.startsWith('/vnpay-qr')) {
      const text = CREATE_ORDER.map((k) => String(body[k] ?? '')).concat([merchant.createKey]).join('|');
      if (!sameText(md5Hex(text), body.checksum)) return { code: '04', message: 'Sai checksum' };
      txns[body.txnId] = { paid: false, payDate: null };
      return { code: '00', message: 'Success', data: '000201VNPAYQR' + body.txnId, url: '' };
    }
    const text = [body.payDate, body.txnId, body.merchantCode, body.terminalID, merchant.queryKey].join('|');
    if (!sameText(md5Hex(text), body.checkSum)) return { code: '04', message: 'Sai checksum' };
    const txn = txns[body.txnId];
    if (!txn || !txn.paid) return { code: '01', message: 'Giao dịch chưa thanh toán' };
    return { code: '00', message: 'Thành công', txnId: body.txnId };
  },
  pay(ctx, id) {
    const txn = ctx.store('vnpay')[id];
    if (!txn) return false;
    txn.paid = true;
    return true;
  },
};
