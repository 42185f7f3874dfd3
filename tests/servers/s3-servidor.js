// S3-compatible server on 127.0.0.1 for the tests. Usage:
//   node s3-servidor.js <data folder> <port> <bucket>...
// The key pair comes from the environment (GXR_S3_CHAVE, GXR_S3_SEGREDO), never from the
// command line. Prints "pronto <port>" once it listens; stops on SIGTERM or when stdin closes.
'use strict';
const fs = require('fs');
const S3rver = require('@20minutes/s3rver');
const AWSAccount = require('@20minutes/s3rver/lib/models/account');

const [pasta, porta, ...buckets] = process.argv.slice(2);
const chave = process.env.GXR_S3_CHAVE;
const segredo = process.env.GXR_S3_SEGREDO;
if (!pasta || !porta || !chave || !segredo) {
  console.error('uso: GXR_S3_CHAVE=… GXR_S3_SEGREDO=… node s3-servidor.js PASTA PORTA [BUCKET…]');
  process.exit(2);
}
AWSAccount.DUMMY_ACCOUNT.revokeAccessKey('S3RVER');
AWSAccount.DUMMY_ACCOUNT.createKeyPair(chave, segredo);
fs.mkdirSync(pasta, { recursive: true });

const servidor = new S3rver({
  address: '127.0.0.1',
  port: Number(porta),
  directory: pasta,
  silent: true,
  vhostBuckets: false,
  configureBuckets: buckets.map((name) => ({ name, configs: [] })),
});
servidor.run().then(() => console.log(`pronto ${porta}`), (erro) => {
  console.error(erro.message);
  process.exit(1);
});
const parar = () => servidor.close().finally(() => process.exit(0));
process.on('SIGTERM', parar);
process.stdin.on('end', parar);
process.stdin.resume();
