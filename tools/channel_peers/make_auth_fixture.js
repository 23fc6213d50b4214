#!/usr/bin/env node
// Writes the channel-authorisation cases that local_cloud's own signatures are checked against,
// as the official server SDK (npm pusher) computes them. Run once and commit the output:
//
//   node make_auth_fixture.js > ../local_cloud/fixtures/channel_auth_cases.json
//
// The keys are made up for the fixture and belong to nothing.
'use strict';
const Pusher = require('pusher');

const pusher = new Pusher({appId: '424242', key: '3f1c9a7be0d24a5c8e11', secret: '9b2e6d4f1a8c3e7b5d0f2a4c6e8b1d3f',
  useTLS: true});
const cases = [
  {socketId: '1234.5678', channel: 'private-shop.1001'},
  {socketId: '98765.4321', channel: 'private-CASHIER-1ConnectRequest'},
  {socketId: '1.1', channel: 'presence-cashier-CASHIER-1-pda-PDA-1',
   presence: {user_id: 'PDA-1', user_info: {device_code: 'PDA-1'}}},
  {socketId: '555.12', channel: 'presence-cashier-C-pda-D', presence: {user_id: 'D', user_info: {name: 'Thiết bị 1'}}},
];
const out = {appId: '424242', key: '3f1c9a7be0d24a5c8e11', secret: '9b2e6d4f1a8c3e7b5d0f2a4c6e8b1d3f', cases: []};
for (const c of cases) {
  const answer = pusher.authorizeChannel(c.socketId, c.channel, c.presence);
  out.cases.push({socketId: c.socketId, channel: c.channel, channelData: answer.channel_data || null, auth: answer.auth});
}
process.stdout.write(JSON.stringify(out, null, 2) + '\n');
