#!/usr/bin/env node
// Sends server events the way the shop's server does, with the official server SDK (npm
// pusher): a signed REST call to the channel service.
//
//   node trigger.js <config.json>
//
// The configuration: {"host": "127.0.0.1", "port": N, "appId": "...", "key": "...",
// "secret": "...", "events": [{"channel": "...", "event": "...", "data": {...}}, ...]}. Prints
// one JSON line per event ({"event": ..., "status": 200}) and exits 0 when all were accepted.
// The test server's certificate authority comes through NODE_EXTRA_CA_CERTS.
'use strict';
const fs = require('fs');
const Pusher = require('pusher');

const config = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
if (!/^127\.\d+\.\d+\.\d+$/.test(config.host)) {
  process.stderr.write('refusing a host outside 127.0.0.0/8\n');
  process.exit(2);
}
const pusher = new Pusher({appId: config.appId, key: config.key, secret: config.secret, host: config.host,
  port: String(config.port), useTLS: true});

(async () => {
  for (const item of config.events) {
    try {
      const response = await pusher.trigger(item.channel, item.event, item.data);
      process.stdout.write(JSON.stringify({event: item.event, status: response.status}) + '\n');
    } catch (error) {
      process.stdout.write(JSON.stringify({event: item.event, status: error.status || 0}) + '\n');
      process.exit(1);
    }
  }
  process.exit(0);
})();
