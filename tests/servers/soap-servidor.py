#!/usr/bin/python3
"""Stand-in of a municipal SOAP web service for the tests (standard library only).

soap-servidor.py tls <folder> <port>
    HTTPS on 127.0.0.1 with <folder>/servidor.pem and servidor-chave.pem; client certificates
    are required and checked against <folder>/ac.pem. The path names the recorded reply:
    /<name> answers soap-respostas/<name>.xml (or .txt, sent as text/plain); /lento/<name>
    waits 3 s first. The first segment that names a reply file or a folder of soap-respostas
    counts, so /<name>/ServiceGinfesImpl answers <name> too. A folder answers
    <folder>/<operation>.xml, the operation being the SOAPAction's last segment or, without
    an action, the local name of the Body's first element. A reply file holding "{{versao}}"
    gets the request's SOAP envelope namespace there. Each request, GET included (answered
    404), is appended to <folder>/pedidos.jsonl: method, path, headers, body, the client
    certificate's subject and, for a folder, the operation.
soap-servidor.py proxy <folder> <port>
    HTTP proxy that only tunnels (CONNECT) and demands Basic credentials equal to
    GXR_PROXY_USUARIO:GXR_PROXY_SENHA (407 otherwise). Each CONNECT is appended to
    <folder>/proxy.jsonl with the credentials it carried.
Prints "pronto" when listening; stops when its standard input closes.
"""
import base64
import http.server
import json
import os
import select
import socket
import socketserver
import ssl
import sys
import threading
import time
import xml.etree.ElementTree as ET

RESPOSTAS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "soap-respostas")
TRAVA = threading.Lock()


def registra(arquivo, registro):
    with TRAVA, open(arquivo, "a", encoding="utf-8") as saida:
        saida.write(json.dumps(registro, ensure_ascii=False) + "\n")


class Servico(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.registra("GET", b"", None)
        self.responde(404, "text/plain", b"nao ha resposta gravada")

    def registra(self, metodo, corpo, operacao):
        certificado = self.connection.getpeercert() or {}
        titular = {k: v for campo in certificado.get("subject", ()) for k, v in campo}
        registro = {
            "metodo": metodo,
            "caminho": self.path,
            "cabecalhos": {k.lower(): v for k, v in self.headers.items()},
            "corpo": corpo.decode("utf-8", "replace"),
            "certificado": titular.get("commonName", ""),
        }
        if operacao is not None:
            registro["operacao"] = operacao
        registra(os.path.join(self.server.pasta, "pedidos.jsonl"), registro)

    def responde(self, status, tipo, resposta):
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(resposta)))
        self.end_headers()
        self.wfile.write(resposta)

    @staticmethod
    def operacao(acao, corpo):
        acao = acao.strip().strip('"').rstrip("/")
        if acao:
            return os.path.basename(acao)
        try:
            envelope = ET.fromstring(corpo)
            body = next(filho for filho in envelope if filho.tag.endswith("}Body") or filho.tag == "Body")
            return next(iter(body)).tag.rpartition("}")[2]
        except (ET.ParseError, StopIteration):
            return ""

    def do_POST(self):
        corpo = self.rfile.read(int(self.headers.get("Content-Length", "0") or 0))
        segmentos = [s for s in self.path.split("?")[0].strip("/").split("/") if s]
        lento = segmentos[:1] == ["lento"]
        if lento:
            segmentos = segmentos[1:]
        nome, operacao = "", None
        for segmento in segmentos:
            segmento = os.path.basename(segmento)
            if os.path.isdir(os.path.join(RESPOSTAS, segmento)):
                operacao = self.operacao(self.headers.get("SOAPAction", ""), corpo)
                nome = os.path.join(segmento, operacao)
                break
            if any(os.path.isfile(os.path.join(RESPOSTAS, segmento + e)) for e in (".xml", ".txt")):
                nome = segmento
                break
        self.registra("POST", corpo, operacao)
        if lento:
            time.sleep(3)
        versao = ("http://www.w3.org/2003/05/soap-envelope" if b"2003/05/soap-envelope" in corpo
                  else "http://schemas.xmlsoap.org/soap/envelope/")
        for extensao, tipo in ((".xml", "text/xml; charset=utf-8"), (".txt", "text/plain; charset=utf-8")):
            arquivo = os.path.join(RESPOSTAS, nome + extensao)
            if nome and os.path.isfile(arquivo):
                with open(arquivo, encoding="utf-8") as entrada:
                    resposta = entrada.read().replace("{{versao}}", versao).encode("utf-8")
                status = 500 if "<soap:Fault>" in resposta.decode("utf-8") else 200
                break
        else:
            resposta, tipo, status = b"nao ha resposta gravada", "text/plain", 404
        self.responde(status, tipo, resposta)


class ServidorTLS(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


class Proxy(socketserver.StreamRequestHandler):
    def handle(self):
        # A refused request keeps the connection, as real proxies do while a client
        # negotiates its authentication.
        while self.pedido():
            pass

    def pedido(self):
        linha = self.rfile.readline().decode("latin-1").split()
        if not linha:
            return False
        cabecalhos = {}
        while True:
            texto = self.rfile.readline().decode("latin-1").strip()
            if not texto:
                break
            chave, _, valor = texto.partition(":")
            cabecalhos[chave.strip().lower()] = valor.strip()
        credenciais = None
        autorizacao = cabecalhos.get("proxy-authorization", "")
        if autorizacao.lower().startswith("basic "):
            credenciais = base64.b64decode(autorizacao[6:]).decode("utf-8", "replace")
        registra(os.path.join(self.server.pasta, "proxy.jsonl"),
                 {"metodo": linha[0] if linha else "", "destino": linha[1] if len(linha) > 1 else "",
                  "credenciais": credenciais})
        esperado = os.environ.get("GXR_PROXY_USUARIO", "") + ":" + os.environ.get("GXR_PROXY_SENHA", "")
        if len(linha) < 2 or linha[0] != "CONNECT":
            self.wfile.write(b"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n")
            return False
        if credenciais != esperado:
            self.wfile.write(b"HTTP/1.1 407 Proxy Authentication Required\r\n"
                             b"Proxy-Authenticate: Basic realm=\"gxr\"\r\nContent-Length: 0\r\n\r\n")
            self.wfile.flush()
            return True
        host, _, porta = linha[1].rpartition(":")
        destino = socket.create_connection((host, int(porta)))
        self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
        self.wfile.flush()
        pontas = [self.connection, destino]
        try:
            while True:
                prontos, _, _ = select.select(pontas, [], [], 30)
                if not prontos:
                    return False
                for origem in prontos:
                    dados = origem.recv(65536)
                    if not dados:
                        return False
                    (destino if origem is self.connection else self.connection).sendall(dados)
        finally:
            destino.close()


class ServidorProxy(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    modo, pasta, porta = sys.argv[1], sys.argv[2], int(sys.argv[3])
    if modo == "tls":
        servidor = ServidorTLS(("127.0.0.1", porta), Servico)
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.minimum_version = ssl.TLSVersion.TLSv1_2
        contexto.load_cert_chain(os.path.join(pasta, "servidor.pem"), os.path.join(pasta, "servidor-chave.pem"))
        contexto.load_verify_locations(os.path.join(pasta, "ac.pem"))
        contexto.verify_mode = ssl.CERT_REQUIRED
        servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    else:
        servidor = ServidorProxy(("127.0.0.1", porta), Proxy)
    servidor.pasta = pasta
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    print("pronto", flush=True)
    sys.stdin.read()
    os._exit(0)


if __name__ == "__main__":
    main()
