'use strict';
// ZaloPay's order API: form posts with a MAC (HMAC-SHA256, hex) over "|"-joined fields.
const { hmacHex, sameText, rsaPkcs1Decrypt } = require('./common');

module.exports = {
  name: 'zalopay',
  prefix: '/zalopay/v2/',
  handle(ctx, route, form) {
    const app = ctx.config.zalopay[form.app_id];
    if (!app) return { return_code: 2, return_message: 'Unknown app' };
    const orders = ctx.store('zalopay');
    const base = [form.app_id, form.app_trans_id, form.app_user, form.amount, form.app_time, form.embed_data, form.item];
    if (route === 'create') {
      if (!sameText(hmacHex(app.macKey, base.join('|')), form.mac)) return { return_code: 2, return_message: 'Bad mac' };
      if (form.embed_data !== '{}' || form.item !== '[]') return { return_code: 2, return_message: 'Bad embed data' };
      orders[form.app_trans_id] = { amount: form.amount, paid: false, zpTransId: 0, callbackUrl: form.callback_url,
                                     appId: form.app_id };
      return { return_code: 1, return_message: 'Giao dịch thành công', qr_code: 'zalopay://pay?t=' + form.app_trans_id };
    }
    if (route === 'query') {
      const mac = hmacHex(app.macKey, [form.app_id, form.app_trans_id, app.macKey].join('|'));
      if (!sameText(mac, form.mac)) return { return_code: 2, return_message: 'Bad mac' };
      const order = orders[form.app_trans_id];
      if (!order || !order.paid) return { return_code: 3, return_message: 'Đơn hàng chưa thanh toán hoặc giao dịch đang xử lý' };
      // The older key spelling, which the till reads as well.
      return { return_code: 1, return_message: 'Giao dịch thành công', zptransid: order.zpTransId };
    }
    if (route === 'quick_pay') {
      if (!sameText(hmacHex(app.macKey, base.concat([form.payment_code]).join('|')), form.mac)) {
        return { return_code: 2, return_message: 'Bad mac' };
      }
      let code;
      try { code = rsaPkcs1Decrypt(ctx.privateKey, form.payment_code); } catch (e) { return { return_code: 2, return_message: 'Bad payment code' }; }
      const zpTransId = ctx.nextTransId();
      orders[form.app_trans_id] = { amount: form.amount, paid: true, zpTransId, scannedCode: code };
      return { return_code: 1, return_message: 'Giao dịch thành công', zp_trans_id: zpTransId };
    }
    return null;
  },
  pay(ctx, id) {
    const order = ctx.store('zalopay')[id];
    if (!order) return false;
    order.paid = true;
    order.zpTransId = ctx.nextTransId();
    // ZaloPay's callback: the paid order as a JSON text, with a MAC under the app's callback key.
    if (order.callbackUrl) {
      const data = JSON.stringify({ app_id: Number(order.appId), app_trans_id: id, amount: Number(order.amount),
                                    zp_trans_id: order.zpTransId, server_time: Date.now() });
      ctx.callback(order.callbackUrl, { data, mac: hmacHex(ctx.config.zalopay[order.appId].callbackKey || 'none', data), type: 1 });
    }
    return true;
  },
};
