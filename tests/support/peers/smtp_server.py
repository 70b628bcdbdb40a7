"""A real SMTP server for the tests: smtp_server.py <folder> <plain|starttls|implicit>.

It serves with <folder>/server.pem, writes its port to <folder>/port and each message, as Python's own MIME parser reads
it, to a line of <folder>/messages. It stops when its standard input ends. The local part of a recipient chooses a
fault: "unknown" is refused, "busy" is deferred twice, and "hangup" has the line cut once the message is stored. A
refused login is quoted back in every form it came in, as careless servers do.
"""

import asyncio
import base64
import email
import email.policy
import json
import logging
import pathlib
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult

USER, PASSWORD, TOKEN = "loja@exemplo.com.br", "senha-do-smtp", "token-vigente"
folder, mode = pathlib.Path(sys.argv[1]), sys.argv[2]


def authenticate(server, session, envelope, mechanism, data):
    if (data.login.decode(), data.password.decode()) == (USER, PASSWORD):
        return AuthResult(success=True, auth_data="password")
    plain = base64.b64encode(b"\0" + data.login + b"\0" + data.password).decode()
    alone = base64.b64encode(data.password).decode()
    return AuthResult(success=False, handled=False,
                      message=f"535 5.7.8 Bad credentials {data.password.decode()} {plain} {alone}")


class Handler:
    deferred = 0

    async def auth_XOAUTH2(self, server, args):
        response = await server.challenge_auth("")
        if response == f"user={USER}\1auth=Bearer {TOKEN}\1\1".encode():
            return AuthResult(success=True, auth_data="xoauth2")
        return AuthResult(success=False, handled=False,
                          message=f"535 5.7.3 Token rejected {base64.b64encode(response).decode()}")

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("unknown@"):
            return f"550 5.1.1 No such user {address}"
        if address.startswith("busy@") and self.deferred < 2:
            self.deferred += 1
            return "451 4.7.1 Try again later"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.strict)
        body = message.get_body()
        record = {
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "login": session.auth_data or "",
            "sender": envelope.mail_from,
            "recipients": envelope.rcpt_tos,
            "raw": envelope.original_content.decode("ascii"),
            "date": message["Date"].datetime.timestamp(),
            "headers": {name: str(value) for name, value in message.items()},
            "type": body.get_content_type(),
            "body": body.get_content(),
            # Latin-1 gives each byte a character of its own.
            "attachments": [[part.get_filename(), part.get_payload(decode=True).decode("latin-1")]
                            for part in message.iter_attachments()],
        }
        with open(folder / "messages", "a", encoding="ascii") as messages:
            print(json.dumps(record), file=messages)
        if envelope.rcpt_tos[0].startswith("hangup@"):
            server.transport.abort()
        return "250 OK"


async def main():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(folder / "server.pem")
    handler = Handler()
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(handler, hostname="localhost", tls_context=context if mode == "starttls" else None,
                     authenticator=authenticate, auth_require_tls=False),
        "127.0.0.1", 0, ssl=context if mode == "implicit" else None)
    (folder / "port.tmp").write_text(str(server.sockets[0].getsockname()[1]))
    (folder / "port.tmp").rename(folder / "port")
    await loop.run_in_executor(None, sys.stdin.read)


logging.disable()
warnings.simplefilter("ignore")
asyncio.run(main())
