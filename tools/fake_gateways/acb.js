'use strict';
// ACB's open-banking QR payments: a client-credentials token, then the QR initiation (answered
// with the QR as a PNG image) and the order list, both only with a token this gateway issued.
// The PNG (fixtures/acb_qr.png) was drawn by the npm package "qrcode" (1.5.4), so the till's
// reading is checked against an encoder it does not share.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { sameText } = require('./common');

const QR_TEXT = '00020101021238570010A000000727012700069704160113ACBQR1234567890208QRIBFTTA53037045406150000.05802VN62150811ZENTIL ACB16304ABCD';
const PNG = fs.readFileSync(path.join(__dirname, 'fixtures', 'acb_qr.png')).toString('base64');

module.exports = {
  name: 'acb',
  qrText: QR_TEXT,
  prefixes: ['/acb-id/auth/realms/soba/protocol/openid-connect/token', '/acb-bank/acb/open/payments/qr-payment/v1/'],
  handle(ctx, route, body, urlPath) {
    const store = ctx.store('acb');
    store.tokens = store.tokens || {};
    store.orders = store.orders || {};
    if (urlPath.startsWith('/acb-id')) {
      const secret = ctx.config.acb[body.client_id];
      if (!secret || !sameText(secret, body.client_secret) || body.grant_type !== 'client_credentials') {
        return { error: 'invalid_client' };
      }
      const token = crypto.randomBytes(12).toString('hex');
      store.tokens[token] = body.client_id;
      return { access_token: token, token_type: 'Bearer', expires_in: 300 };
    }
    const auth = String(ctx.headers.authorization || '');
    if (!auth.startsWith('Bearer ') || !store.tokens[auth.slice(7)] || store.tokens[auth.slice(7)] !== ctx.headers['x-client-id']) {
      return { responseStatus: { responseCode: '00000401', responseMessage: 'Unauthorized' } };
    }
    const ok = (responseBody) => ({ responseStatus: { responseCode: '00000000', responseMessage: 'Success' }, responseBody });
    if (route === 'initiate') {
      const params = body.requestParameters || {};
      store.orders[params.orderId] = { status: 'PENDING', amount: params.amount };
      const form = ctx.override.acbQr || 'dataUrl';
      if (form === 'notPng') return ok({ qrDataUrl: Buffer.from('GIF89a not a png').toString('base64') });
      return ok({ qrDataUrl: form === 'bare' ? PNG : 'data:image/png;base64,' + PNG });
    }
    if (route === 'retrieve') {
      const orders = Object.entries(store.orders).filter(([id]) => id === body.orderId)
        .map(([orderId, o]) => ({ orderId, status: o.status }));
      return ok({ orders });
    }
    return null;
  },
  pay(ctx, id, status) {
    const orders = ctx.store('acb').orders || {};
    if (!orders[id]) return false;
    orders[id].status = status || 'COMPLETED';
    return true;
  },
};
