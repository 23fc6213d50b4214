#!/usr/bin/env node
// A stand-in handheld for tests of the cashier's device-link server, written from the protocol
// alone: TCP frames "<START>" + UTF-8 JSON envelope + "<END>", envelope keys requestId, from,
// type, status, message, data, socketVersion.
//
//   node fake_handheld.js <host> <port> <steps.json>
//
// The steps file is a JSON list; each step is one of
//   {"op": "register", "deviceCode": "...", "deviceType": 2, "shopId": 1, "deviceName": "..."}
//   {"op": "heartbeat"}
//   {"op": "greeting", "shopId": 1}
//   {"op": "request", "data": {...payload...}, "requestId": "optional, to resend"}
//   {"op": "raw", "chunks": ["text", ...], "hex": false, "expect": 0}
//       writes each chunk as its own write (hex: chunks are hex bytes), then waits for `expect`
//       answers
//   {"op": "pause", "ms": 100}
//   {"op": "reconnect"}
// Every step that sends an envelope waits for the answer with its requestId (at most
// `timeoutMs`, default 15000). Each answer, and each notice that arrives meanwhile, is printed
// as one JSON line on stdout: {"step": i, "kind": "answer"|"notice"|"timeout", "envelope": {...}}.
// Only loopback hosts are accepted: a test must never reach beyond the machine.
'use strict';
const net = require('net');
const fs = require('fs');

const START = Buffer.from('<START>', 'utf8');
const END = Buffer.from('<END>', 'utf8');

function die(text) {
  process.stderr.write(text + '\n');
  process.exit(2);
}

const [host, portText, stepsFile] = process.argv.slice(2);
if (!host || !portText || !stepsFile) die('usage: fake_handheld.js <host> <port> <steps.json>');
if (!/^127\.\d+\.\d+\.\d+$/.test(host)) die('refusing a host outside 127.0.0.0/8: ' + host);
const port = Number(portText);
const steps = JSON.parse(fs.readFileSync(stepsFile, 'utf8'));

let counter = 0;
function newRequestId() {
  counter += 1;
  const id = String(Date.now()) + String(counter).padStart(4, '0');
  return id.padEnd(30, '7');
}

function frame(envelope) {
  return Buffer.concat([START, Buffer.from(JSON.stringify(envelope), 'utf8'), END]);
}

function envelope(type, data, requestId) {
  return {requestId: requestId || newRequestId(), from: 3, type, status: null, message: null,
          data: data === undefined ? null : data, socketVersion: 2};
}

class Link {
  constructor() {
    this.pending = Buffer.alloc(0);
    this.waiters = new Map();
    this.onNotice = null;
  }
  open() {
    return new Promise((resolve, reject) => {
      this.socket = net.createConnection({host, port}, resolve);
      this.socket.once('error', reject);
      this.socket.on('data', (chunk) => this.feed(chunk));
      this.socket.on('close', () => { this.closed = true; });
    });
  }
  close() {
    return new Promise((resolve) => {
      if (!this.socket || this.closed) return resolve();
      this.socket.once('close', resolve);
      this.socket.end();
    });
  }
  feed(chunk) {
    this.pending = Buffer.concat([this.pending, chunk]);
    for (;;) {
      const s = this.pending.indexOf(START);
      if (s < 0) return;
      const e = this.pending.indexOf(END, s + START.length);
      if (e < 0) return;
      const text = this.pending.subarray(s + START.length, e).toString('utf8');
      this.pending = this.pending.subarray(e + END.length);
      let message;
      try { message = JSON.parse(text); } catch (err) { continue; }
      const waiter = this.waiters.get(message.requestId);
      if (waiter && message.type !== 2) {
        this.waiters.delete(message.requestId);
        waiter(message);
      } else if (this.onNotice) {
        this.onNotice(message);
      }
    }
  }
  write(bytes) {
    return new Promise((resolve) => this.socket.write(bytes, resolve));
  }
  exchange(env, timeoutMs) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        this.waiters.delete(env.requestId);
        resolve(null);
      }, timeoutMs);
      this.waiters.set(env.requestId, (m) => { clearTimeout(timer); resolve(m); });
      this.socket.write(frame(env));
    });
  }
}

function print(step, kind, env) {
  process.stdout.write(JSON.stringify({step, kind, envelope: env}) + '\n');
}

async function main() {
  let link = new Link();
  await link.open();
  let current = -1;
  link.onNotice = (m) => print(current, 'notice', m);
  let lastRegister = null;
  for (let i = 0; i < steps.length; i += 1) {
    current = i;
    const step = steps[i];
    const timeoutMs = step.timeoutMs || 15000;
    let env = null;
    switch (step.op) {
      case 'register':
        lastRegister = step;
        env = envelope(0, {type: 'DataRegisterDevice', deviceCode: step.deviceCode,
                           deviceType: step.deviceType, deviceName: step.deviceName || null,
                           shopId: step.shopId, appVersion: '1.0.0'});
        break;
      case 'heartbeat': env = envelope(3); break;
      case 'greeting': env = envelope(-9, {type: 'DataGreeting', shopId: step.shopId}); break;
      case 'request': env = envelope(1, step.data, step.requestId); break;
      case 'raw': {
        // Waiters first: the cashier may answer before the last chunk is written.
        const answers = (step.expectIds || []).map((id) => new Promise((resolve) => {
          const timer = setTimeout(() => { link.waiters.delete(id); resolve({id, answer: null}); }, timeoutMs);
          link.waiters.set(id, (m) => { clearTimeout(timer); resolve({id, answer: m}); });
        }));
        for (const chunk of step.chunks) {
          await link.write(step.hex ? Buffer.from(chunk, 'hex') : Buffer.from(chunk, 'utf8'));
          await new Promise((r) => setTimeout(r, 20));
        }
        for (const {id, answer} of await Promise.all(answers)) {
          print(i, answer ? 'answer' : 'timeout', answer || {requestId: id});
        }
        continue;
      }
      case 'pause': await new Promise((r) => setTimeout(r, step.ms)); continue;
      case 'reconnect': {
        await link.close();
        link = new Link();
        await link.open();
        link.onNotice = (m) => print(current, 'notice', m);
        if (lastRegister && step.register !== false) {
          const again = envelope(0, {type: 'DataRegisterDevice', deviceCode: lastRegister.deviceCode,
                                     deviceType: lastRegister.deviceType, deviceName: null,
                                     shopId: lastRegister.shopId, appVersion: '1.0.0'});
          const answer = await link.exchange(again, timeoutMs);
          print(i, answer ? 'answer' : 'timeout', answer || again);
        }
        continue;
      }
      default: die('unknown step ' + step.op);
    }
    const answer = await link.exchange(env, timeoutMs);
    print(i, answer ? 'answer' : 'timeout', answer || env);
  }
  // Notices (print failures) may trail the last answer.
  await new Promise((r) => setTimeout(r, steps.trailingMs || 300));
  await link.close();
}

main().catch((err) => die(String(err && err.stack || err)));
