'use strict';
// Shared pieces of the fake gateways: Node's own crypto checks what the till signs, so a
// signing fault on the till is caught by code that the till does not share.
const crypto = require('crypto');

function hmacHex(key, text) {
  return crypto.createHmac('sha256', Buffer.from(key, 'utf8')).update(Buffer.from(text, 'utf8')).digest('hex');
}

function hmacBase64(key, text) {
  return crypto.createHmac('sha256', Buffer.from(key, 'utf8')).update(Buffer.from(text, 'utf8')).digest('base64');
}

function md5Hex(text) {
  return crypto.createHash('md5').update(Buffer.from(text, 'utf8')).digest('hex');
}

// Constant-time comparison of two texts.
function sameText(a, b) {
  const x = Buffer.from(String(a || ''), 'utf8');
  const y = Buffer.from(String(b || ''), 'utf8');
  return x.length === y.length && crypto.timingSafeEqual(x, y);
}

// RSA PKCS#1 v1.5 decryption done by hand over the raw operation: Node 20 refuses the padded
// form for private decryption, and the wallets' scanned codes come enciphered that way.
function rsaPkcs1Decrypt(privateKey, base64) {
  const raw = crypto.privateDecrypt({ key: privateKey, padding: crypto.constants.RSA_NO_PADDING },
                                    Buffer.from(base64, 'base64'));
  if (raw[0] !== 0x00 || raw[1] !== 0x02) throw new Error('bad padding');
  const end = raw.indexOf(0x00, 2);
  if (end < 10) throw new Error('bad padding');
  return raw.subarray(end + 1).toString('utf8');
}

function aesEcbEncrypt(key, text) {
  const cipher = crypto.createCipheriv('aes-' + Buffer.byteLength(key) * 8 + '-ecb', Buffer.from(key, 'utf8'), null);
  return Buffer.concat([cipher.update(Buffer.from(text, 'utf8')), cipher.final()]).toString('base64');
}

function aesEcbDecrypt(key, base64) {
  const decipher = crypto.createDecipheriv('aes-' + Buffer.byteLength(key) * 8 + '-ecb', Buffer.from(key, 'utf8'), null);
  return Buffer.concat([decipher.update(Buffer.from(base64, 'base64')), decipher.final()]).toString('utf8');
}

module.exports = { hmacHex, hmacBase64, md5Hex, sameText, rsaPkcs1Decrypt, aesEcbEncrypt, aesEcbDecrypt };
