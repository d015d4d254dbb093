#!/usr/bin/env bash
# Writes the TLS files the network tests serve from loopback into tests/data/tls/:
#   ca.crt                     a test authority the tests trust
#   server.crt, server.key     localhost and 127.0.0.1, signed by that authority
#   stranger.crt, stranger.key localhost and 127.0.0.1, self-signed: no test trusts it
# Test-only keys, valid for a hundred years; run again to replace them (needs openssl).
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/data/tls
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names="subjectAltName=DNS:localhost,IP:127.0.0.1"
days=36500

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days "$days" \
  -subj "/CN=Vantorel Test Authority" -keyout "$work/ca.key" -out "$out/ca.crt" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null

openssl req -newkey rsa:2048 -nodes -sha256 -subj "/CN=localhost" \
  -keyout "$out/server.key" -out "$work/server.csr" 2>/dev/null
printf '%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$names" >"$work/server.ext"
openssl x509 -req -sha256 -days "$days" -in "$work/server.csr" -CA "$out/ca.crt" -CAkey "$work/ca.key" \
  -CAcreateserial -CAserial "$work/ca.srl" -extfile "$work/server.ext" -out "$out/server.crt" 2>/dev/null

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days "$days" -subj "/CN=localhost" \
  -keyout "$out/stranger.key" -out "$out/stranger.crt" -addext "$names" 2>/dev/null

echo "wrote $out"
