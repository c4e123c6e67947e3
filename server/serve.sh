#!/usr/bin/env bash
# Serves a built course over HTTPS on loopback with nginx, below /00_eltapp/Quillory/.
# Usage: serve.sh start|run|stop SERVED_DIR STATE_DIR
#   start  runs nginx in the background (stop ends it); run  keeps it in the foreground (tests).
# STATE_DIR keeps everything the server needs and makes: an RSA-2048 key and self-signed
# certificate (made once, then reused), nginx.conf, pid, logs, temp folders, and settings.json
# ({"serverUrl", "serverKey"}) for the app's --settings. No root and no system paths are needed.
set -euo pipefail

usage() { echo "usage: $0 start|run|stop SERVED_DIR STATE_DIR" >&2; exit 2; }
[ $# -eq 3 ] || usage
command=$1
served=$(realpath -m "$2")
state=$(realpath -m "$3")
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)

running_pid() {
  local pid
  pid=$(cat "$state/nginx.pid" 2>/dev/null) || return 1
  [[ $pid =~ ^[0-9]+$ ]] || return 1
  # Only an nginx started on this state folder's configuration counts.
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF "$state/nginx.conf" || return 1
  echo "$pid"
}

stop_server() {
  local pid
  pid=$(running_pid) || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "nginx $pid did not stop" >&2
  return 1
}

make_key_and_certificate() {
  [ -s "$state/server.key" ] && [ -s "$state/server.crt" ] && return 0
  local tmp="$state/new"
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=localhost" \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
    -keyout "$tmp.key" -out "$tmp.crt" 2>/dev/null
  chmod 600 "$tmp.key"
  mv "$tmp.key" "$state/server.key"
  mv "$tmp.crt" "$state/server.crt"
}

# Upper-case hex of the DER RSA public key (modulus and exponent) of the certificate.
public_key_hex() {
  openssl x509 -in "$state/server.crt" -noout -pubkey |
    openssl rsa -pubin -RSAPublicKey_out -outform DER 2>/dev/null |
    od -An -v -tx1 | tr -d ' \n' | tr 'a-f' 'A-F'
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

choose_port() {
  local port
  port=$(cat "$state/port" 2>/dev/null || true)
  if [[ $port =~ ^[0-9]+$ ]] && ! port_in_use "$port"; then echo "$port"; return; fi
  for _ in $(seq 100); do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" || { echo "$port"; return; }
  done
  echo "no free port found" >&2
  return 1
}

write_config() {
  local port=$1 foreground=$2
  mkdir -p "$state/tmp"
  cat >"$state/nginx.conf.new" <<CONF
# Made by serve.sh; rewritten on every start. Under root the worker keeps the caller's user, so
# it can read whatever the caller asked to serve.
worker_processes 1;
$([ "$(id -u)" = 0 ] && echo "user $(id -un);")
pid "$state/nginx.pid";
error_log "$state/error.log" warn;
$([ "$foreground" = 1 ] && printf 'daemon off;\nmaster_process off;')
events { worker_connections 256; }
http {
    access_log "$state/access.log";
    client_body_temp_path "$state/tmp/client";
    proxy_temp_path "$state/tmp/proxy";
    fastcgi_temp_path "$state/tmp/fastcgi";
    uwsgi_temp_path "$state/tmp/uwsgi";
    scgi_temp_path "$state/tmp/scgi";
    types { video/mp4 mp4; application/zip zip; application/json json; }
    default_type application/octet-stream;
    sendfile on;
    server_tokens off;
    server {
        listen 127.0.0.1:$port ssl;
        ssl_certificate "$state/server.crt";
        ssl_certificate_key "$state/server.key";
        ssl_protocols TLSv1.2 TLSv1.3;
        location /00_eltapp/Quillory/ { alias "$served/"; }
        location / { return 404; }
    }
}
CONF
  mv "$state/nginx.conf.new" "$state/nginx.conf"
}

write_settings() {
  local port=$1
  printf '{"serverUrl": "https://127.0.0.1:%s/00_eltapp/Quillory/", "serverKey": "%s"}\n' \
    "$port" "$(public_key_hex)" >"$state/settings.json.new"
  mv "$state/settings.json.new" "$state/settings.json"
  echo "$port" >"$state/port"
}

prepare() {
  mkdir -p "$state"
  stop_server
  make_key_and_certificate
}

case $command in
  start)
    prepare
    for _ in $(seq 5); do
      port=$(choose_port)
      write_config "$port" 0
      if "$nginx_bin" -p "$state" -c "$state/nginx.conf" -e "$state/error.log"; then
        write_settings "$port"
        echo "serving $served at https://127.0.0.1:$port/00_eltapp/Quillory/"
        exit 0
      fi
      rm -f "$state/port"  # taken meanwhile: try another
    done
    echo "nginx failed to start; see $state/error.log" >&2
    exit 1
    ;;
  run)
    prepare
    port=$(choose_port)
    write_config "$port" 1
    write_settings "$port"
    exec "$nginx_bin" -p "$state" -c "$state/nginx.conf" -e "$state/error.log"
    ;;
  stop)
    stop_server
    ;;
  *) usage ;;
esac
