'use strict';
// Fake payment gateways for the till's tests, one module per provider, on one loopback port.
// Usage: node server.js <config.json>. The first line on stdout is
// {"port": N, "rsaPublicKey": Base64 DER} (the key the wallets' scanned codes are enciphered
// with). Control paths: POST /control/pay {provider, id, status?} marks a transaction paid (or
// gives it a status), POST /control/mode {mode: "ok" | "stall" | "error500"}, POST
// /control/override {...}, GET /control/log.
const http = require('http');
const crypto = require('crypto');
const fs = require('fs');
const querystring = require('querystring');

const providers = [require('./momo'), require('./zalopay'), require('./vnpay'), require('./vnpay_pos'), require('./mpos'), require('./acb')];

const config = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const { publicKey, privateKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
const stores = {};
let transId = 880000;
const ctx = {
  config,
  privateKey,
  log: [],
  override: {},
  mode: 'ok',
  store(name) { return (stores[name] = stores[name] || {}); },
  nextTransId() { transId += 1; return transId; },
  // Callbacks to the shop's server that a payment sends; /control/pay answers once they landed.
  pending: [],
  callback(url, body) { this.pending.push({ url, body }); },
};

function postJson(url, body) {
  return new Promise((resolve) => {
    const text = JSON.stringify(body);
    // Only plain loopback addresses are reached; any other callback address is left unsent.
    let target;
    try { target = new URL(url); } catch (e) { return resolve(0); }
    if (target.protocol !== 'http:' || target.hostname !== '127.0.0.1') return resolve(0);
    const req = http.request(target, { method: 'POST', headers: { 'Content-Type': 'application/json',
                                                                  'Content-Length': Buffer.byteLength(text) } },
                             (res) => { res.resume(); res.on('end', () => resolve(res.statusCode)); });
    req.on('error', () => resolve(0));
    req.end(text);
    return undefined;
  });
}

function normalise(path) {
  let p = path.replace(/\/{2,}/g, '/');
  if (p.length > 1 && p.endsWith('/')) p = p.slice(0, -1);
  return p;
}

function providerFor(path) {
  for (const provider of providers) {
    for (const prefix of provider.prefixes || [provider.prefix]) {
      const p = normalise(prefix);
      if (path === p || path.startsWith(p.endsWith('/') ? p : p + '/') || path.startsWith(p)) {
        return { provider, route: path.slice(p.length).replace(/^\//, '') };
      }
    }
  }
  return null;
}

function send(res, status, body) {
  const text = JSON.stringify(body);
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

const server = http.createServer((req, res) => {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    const url = new URL(req.url, 'http://localhost');
    const path = normalise(url.pathname);
    const raw = Buffer.concat(chunks).toString('utf8');
    const type = String(req.headers['content-type'] || '');
    let body = {};
    try {
      if (req.method === 'GET') body = Object.fromEntries(url.searchParams);
      else if (type.startsWith('application/x-www-form-urlencoded')) body = { ...querystring.parse(raw) };
      else if (raw.length) body = JSON.parse(raw);
    } catch (e) {
      return send(res, 400, { message: 'Unreadable body' });
    }
    if (path === '/control/log') return send(res, 200, { requests: ctx.log, stores });
    if (path === '/control/mode') { ctx.mode = body.mode || 'ok'; return send(res, 200, {}); }
    if (path === '/control/override') { ctx.override = body; return send(res, 200, {}); }
    if (path === '/control/pay') {
      const provider = providers.find((p) => p.name === body.provider);
      const ok = provider && provider.pay(ctx, body.id, body.status);
      const callbacks = ctx.pending.splice(0);
      Promise.all(callbacks.map((c) => postJson(c.url, c.body)))
        .then((statuses) => send(res, ok ? 200 : 404, { ok: !!ok, callbacks: statuses }));
      return undefined;
    }
    const found = providerFor(path);
    if (!found) return send(res, 404, { message: 'No such gateway path: ' + path });
    ctx.log.push({ provider: found.provider.name, method: req.method, path, contentType: type, raw, body });
    if (ctx.mode === 'stall') return;  // never answers: the till's time-out must end the call
    if (ctx.mode === 'error500') return send(res, 500, { message: 'Internal error' });
    ctx.headers = req.headers;
    const answer = found.provider.handle(ctx, found.route, body, path);
    if (!answer) return send(res, 404, { message: 'No such route' });
    return send(res, 200, answer);
  });
});

server.listen(0, '127.0.0.1', () => {
  const der = publicKey.export({ type: 'spki', format: 'der' }).toString('base64');
  process.stdout.write(JSON.stringify({ port: server.address().port, rsaPublicKey: der }) + '\n');
});
// The test's process ends the gateway; a closed stdin (test crashed) ends it too.
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
