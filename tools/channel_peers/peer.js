#!/usr/bin/env node
// A handheld or a cashier of the device link over the channel service, built on the official
// channel client (npm pusher-js), so our own links are checked against code no one here wrote.
//
//   node peer.js <config.json>
//
// The configuration: {"role": "handheld"|"cashier", "host": "127.0.0.1", "wsPort": N, "key": "...",
// "authEndpoint": "https://127.0.0.1:N/api/web-socket/user-auth", "token": "...", "shopId": 1,
// "deviceCode": "...", "timeoutMs": 15000, ...}; a handheld also has "cashierCode",
// "deviceType", "deviceName", "request" (a payload to send once joined) and "holdMs" (how long it
// stays joined after the answer); a cashier has "answer" (the payload of every answer) and
// "lifeMs". Every step prints one JSON line on stdout ({"kind": ..., ...}); the process exits 0
// when its script ran through, 1 on a time-out or an error. The certificate authority of the
// test server comes through NODE_EXTRA_CA_CERTS. Only loopback hosts are accepted.
'use strict';
const fs = require('fs');
const Pusher = require('pusher-js');

const config = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
if (!/^127\.\d+\.\d+\.\d+$/.test(config.host)) {
  process.stderr.write('refusing a host outside 127.0.0.0/8\n');
  process.exit(2);
}
const timeoutMs = config.timeoutMs || 15000;

function print(line) {
  process.stdout.write(JSON.stringify(line) + '\n');
}

function fail(kind, detail) {
  print({kind, detail: String(detail)});
  process.exit(1);
}

let counter = 0;
function newRequestId() {
  counter += 1;
  return (String(Date.now()) + String(counter).padStart(4, '0')).padEnd(30, '3');
}

function envelope(from, type, status, message, data, requestId) {
  return {requestId: requestId || newRequestId(), from, type, status, message, data: data === undefined ? null : data,
          socketVersion: 2};
}

const pusher = new Pusher(config.key, {
  cluster: 'local',
  wsHost: config.host,
  wsPort: config.wsPort,
  wssPort: config.wsPort,
  forceTLS: true,
  enabledTransports: ['ws'],
  disableStats: true,
  channelAuthorization: {
    endpoint: config.authEndpoint,
    transport: 'ajax',
    headers: {
      'Authorization': 'Bearer ' + config.token,
      'Zentil-Shop-Id': String(config.shopId),
      'Zentil-Device-Code': config.deviceCode,
    },
  },
});

function subscribed(name) {
  return new Promise((resolve, reject) => {
    const channel = pusher.subscribe(name);
    const timer = setTimeout(() => reject(new Error('subscription timed out: ' + name)), timeoutMs);
    channel.bind('pusher:subscription_succeeded', () => { clearTimeout(timer); resolve(channel); });
    channel.bind('pusher:subscription_error', (error) => {
      clearTimeout(timer);
      reject(new Error('subscription refused: ' + name + ' ' + JSON.stringify(error)));
    });
  });
}

// The next "client-fromCashier" envelope on the channel with the request id.
function answerTo(channel, requestId) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no answer to ' + requestId)), timeoutMs);
    const handler = (data) => {
      const message = typeof data === 'string' ? JSON.parse(data) : data;
      if (!message || message.requestId !== requestId) return;
      clearTimeout(timer);
      channel.unbind('client-fromCashier', handler);
      resolve(message);
    };
    channel.bind('client-fromCashier', handler);
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function runHandheld() {
  const connect = await subscribed('private-' + config.cashierCode + 'ConnectRequest');
  const registration = envelope(3, 0, null, null, {type: 'DataRegisterDevice', deviceCode: config.deviceCode,
    deviceType: config.deviceType, deviceName: config.deviceName || null, shopId: config.shopId,
    appVersion: '1.0.0'});
  const registered = answerTo(connect, registration.requestId);
  connect.trigger('client-fromPda', registration);
  const answer = await registered;
  print({kind: 'registered', envelope: answer});
  if (answer.status !== 1) return;
  const presence = await subscribed('presence-cashier-' + config.cashierCode + '-pda-' + config.deviceCode);
  print({kind: 'joined', members: presence.members.count});
  if (config.request) {
    const request = envelope(3, 1, null, null, config.request);
    const answered = answerTo(presence, request.requestId);
    presence.trigger('client-fromPda', request);
    print({kind: 'answer', envelope: await answered});
  }
  await sleep(config.holdMs || 0);
  pusher.unsubscribe(presence.name);
  print({kind: 'left'});
  await sleep(300);
}

async function runCashier() {
  const connect = await subscribed('private-' + config.deviceCode + 'ConnectRequest');
  connect.bind('client-fromPda', async (data) => {
    const message = typeof data === 'string' ? JSON.parse(data) : data;
    if (!message || message.type !== 0 || !message.data) return;
    const code = message.data.deviceCode;
    try {
      const presence = await subscribed('presence-cashier-' + config.deviceCode + '-pda-' + code);
      presence.bind('client-fromPda', (raw) => {
        const request = typeof raw === 'string' ? JSON.parse(raw) : raw;
        print({kind: 'request', envelope: request});
        presence.trigger('client-fromCashier',
          envelope(1, request.type, 1, 'Thành công', config.answer || null, request.requestId));
      });
      print({kind: 'admitted', deviceCode: code});
      connect.trigger('client-fromCashier', envelope(1, 0, 1, 'Kết nối thành công', null, message.requestId));
    } catch (error) {
      connect.trigger('client-fromCashier', envelope(1, 0, 0, String(error.message), null, message.requestId));
    }
  });
  print({kind: 'ready'});
  await sleep(config.lifeMs || timeoutMs);
}

const connected = new Promise((resolve, reject) => {
  const timer = setTimeout(() => reject(new Error('no connection')), timeoutMs);
  pusher.connection.bind('connected', () => { clearTimeout(timer); resolve(); });
});

connected
  .then(() => (config.role === 'cashier' ? runCashier() : runHandheld()))
  .then(() => { pusher.disconnect(); print({kind: 'done'}); process.exit(0); })
  .catch((error) => fail('error', error.message));
