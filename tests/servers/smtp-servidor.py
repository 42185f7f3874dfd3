#!/usr/bin/python3
"""SMTP server on 127.0.0.1 for the tests (Debian's python3-aiosmtpd).

    smtp-servidor.py PASTA PORTA MODO [RECUSADO...]

MODO: "starttls" (TLS offered and required before AUTH; needs PASTA/cert.pem and
PASTA/chave.pem) or "semtls" (no TLS at all, yet AUTH offered: a careless client would
send its password in clear). The account is GXR_SMTP_USUARIO / GXR_SMTP_SENHA from the
environment. RCPT TO of an address listed as RECUSADO is refused with a 550 reply.

Each message received becomes PASTA/caixa/N.eml (as it arrived) and N.json (decoded by
Python's email package: headers, envelope, HTML body, attachments in base64). Every AUTH
attempt is a line of PASTA/autenticacoes.log: "user tls|semtls ok|recusada".
Prints "pronto PORTA" when it listens; stops when stdin closes or on SIGTERM.
"""
import base64
import email
import email.policy
import json
import os
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

pasta, porta, modo, *recusados = sys.argv[1:]
usuario = os.environ.get("GXR_SMTP_USUARIO", "")
senha = os.environ.get("GXR_SMTP_SENHA", "")
caixa = os.path.join(pasta, "caixa")
os.makedirs(caixa, exist_ok=True)
trava = threading.Lock()


def autentica(servidor, sessao, envelope, mecanismo, dados):
    ok = isinstance(dados, LoginPassword) and dados.login.decode() == usuario and dados.password.decode() == senha
    login = dados.login.decode(errors="replace") if isinstance(dados, LoginPassword) else "?"
    with trava, open(os.path.join(pasta, "autenticacoes.log"), "a") as log:
        log.write(f"{login} {'tls' if sessao.ssl else 'semtls'} {'ok' if ok else 'recusada'}\n")
    return AuthResult(success=ok, handled=False)


class Caixa:
    async def handle_RCPT(self, servidor, sessao, envelope, endereco, opcoes):
        if endereco in recusados:
            return f"550 5.1.1 <{endereco}>: caixa postal inexistente neste servidor"
        envelope.rcpt_tos.append(endereco)
        return "250 OK"

    async def handle_DATA(self, servidor, sessao, envelope):
        bruto = envelope.original_content or envelope.content
        mensagem = email.message_from_bytes(bruto, policy=email.policy.default)
        anexos = []
        for parte in mensagem.iter_attachments() if mensagem.is_multipart() else []:
            anexos.append({"nome": parte.get_filename(),
                           "tipo": parte.get_content_type(),
                           "conteudo": base64.b64encode(parte.get_payload(decode=True)).decode()})
        corpo = mensagem.get_body(preferencelist=("html",))
        resumo = {
            "de_envelope": envelope.mail_from,
            "destinatarios": envelope.rcpt_tos,
            "autenticado": bool(getattr(sessao, "authenticated", False)),
            "tls": sessao.ssl is not None,
            "assunto": str(mensagem["Subject"]),
            "de": str(mensagem["From"]),
            "para": str(mensagem["To"] or ""),
            "cc": str(mensagem["Cc"] or ""),
            "bcc": str(mensagem["Bcc"] or ""),
            "responder_para": str(mensagem["Reply-To"] or ""),
            "confirmacao_leitura": str(mensagem["Disposition-Notification-To"] or ""),
            "html": corpo.get_content() if corpo is not None else "",
            "charset": corpo.get_content_charset() if corpo is not None else "",
            "anexos": anexos,
        }
        with trava:
            numero = len([n for n in os.listdir(caixa) if n.endswith(".eml")]) + 1
            with open(os.path.join(caixa, f"{numero}.eml"), "wb") as arquivo:
                arquivo.write(bruto)
            with open(os.path.join(caixa, f"{numero}.json"), "w", encoding="utf-8") as arquivo:
                json.dump(resumo, arquivo, ensure_ascii=False)
        return "250 2.0.0 Mensagem aceita"


contexto = None
if modo == "starttls":
    contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    contexto.load_cert_chain(os.path.join(pasta, "cert.pem"), os.path.join(pasta, "chave.pem"))
elif modo != "semtls":
    sys.exit(f"modo desconhecido: {modo}")

controlador = Controller(
    Caixa(), hostname="127.0.0.1", port=int(porta), server_hostname="localhost",
    tls_context=contexto, require_starttls=contexto is not None,
    auth_require_tls=contexto is not None, authenticator=autentica, auth_exclude_mechanism=["CRAM-MD5"],
    decode_data=False, data_size_limit=64 * 1024 * 1024)
controlador.start()
print(f"pronto {porta}", flush=True)

fim = threading.Event()
signal.signal(signal.SIGTERM, lambda *_: fim.set())
threading.Thread(target=lambda: (sys.stdin.read(), fim.set()), daemon=True).start()
fim.wait()
controlador.stop()
