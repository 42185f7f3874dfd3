#!/usr/bin/python3
"""HTTP server on 127.0.0.1 for the tests, answering from files of a folder.

    http-servidor.py PASTA PORTA

A GET of /a/b/c answers the file PASTA/a/b/c (200, application/json), or 404 when there is
none. Modes, changed at any time by writing PASTA/modo.json (read at each request):
  {"atraso": seconds}        wait before answering
  {"status": 429}            answer that status with a short body instead of the file
  {"corpo": "text"}          answer that body (200) instead of the file (a broken answer)
Each request is a line of PASTA/pedidos.log: "METHOD PATH | User-Agent | Accept".
Prints "pronto PORTA" when it listens; stops when stdin closes or on SIGTERM.
"""
import json
import os
import signal
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

pasta, porta = sys.argv[1], int(sys.argv[2])
trava = threading.Lock()


def modo():
    try:
        with open(os.path.join(pasta, "modo.json"), encoding="utf-8") as arquivo:
            return json.load(arquivo)
    except (OSError, ValueError):
        return {}


class Atendente(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def responde(self, status, corpo):
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)

    def do_GET(self):
        with trava, open(os.path.join(pasta, "pedidos.log"), "a", encoding="utf-8") as log:
            log.write(f"GET {self.path} | {self.headers.get('User-Agent', '')} | {self.headers.get('Accept', '')}\n")
        m = modo()
        if m.get("atraso"):
            time.sleep(float(m["atraso"]))
        if m.get("status"):
            self.responde(int(m["status"]), b'{"status": "ERROR", "message": "Too many requests"}')
            return
        if "corpo" in m:
            self.responde(200, m["corpo"].encode("utf-8"))
            return
        caminho = os.path.normpath(os.path.join(pasta, self.path.lstrip("/")))
        if not caminho.startswith(os.path.abspath(pasta) + os.sep) or not os.path.isfile(caminho):
            self.responde(404, b'{"status": "ERROR", "message": "not found"}')
            return
        with open(caminho, "rb") as arquivo:
            self.responde(200, arquivo.read())


servidor = ThreadingHTTPServer(("127.0.0.1", porta), Atendente)
servidor.daemon_threads = True
signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
threading.Thread(target=servidor.serve_forever, daemon=True).start()
print(f"pronto {porta}", flush=True)
sys.stdin.read()
os._exit(0)
