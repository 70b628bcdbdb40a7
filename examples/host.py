"""Issues one invoice from Python, which cannot catch the library's exceptions and so asks for the last error.

Usage: KZRNFE_HOME=FOLDER python3 host.py INVOICE.kd5, where FOLDER holds the library and its nfeConfig.ini.
"""
import ctypes
import os
import re
import sys

library = ctypes.CDLL(os.path.join(os.environ["KZRNFE_HOME"], "libkzrnfe.so"))
library.kzrUsarExcecoes(0)
library.GetUltimoErro.restype = ctypes.c_void_p


def take(pointer):
    """Copies and frees a text result. Its length in bytes stands before it."""
    if not pointer:
        return ""
    text = ctypes.string_at(pointer, ctypes.c_uint32.from_address(pointer - 4).value).decode("utf-16-le")
    library.kzrLiberarTexto(ctypes.c_void_p(pointer))
    return text


def call(name, *arguments, returns_text=True):
    function = getattr(library, name)
    function.restype = ctypes.c_void_p if returns_text else None
    result = take(function(*((a + "\0").encode("utf-16-le") if isinstance(a, str) else a for a in arguments)))
    if error := take(library.GetUltimoErro()):
        raise RuntimeError(error)
    return result


def last(xml, tag):
    return re.findall(f"<{tag}>(.*?)</{tag}>", xml)[-1]


ini = "nfeConfig.ini"
print("Service:     ", last(call("StatusDoServico", ini, 1), "xMotivo"))
with open(sys.argv[1], encoding="utf-8") as file:
    invoice = call("ConverterLoteParaXml", file.read(), ini, 1, None, None, None)
answer = call("EnviarNFSincrono", "1", call("AssinarNota", invoice, ini, 1), False, ini, 1)
print("Authority:   ", last(answer, "cStat"), last(answer, "xMotivo"))
if last(answer, "cStat") not in ("100", "150"):
    sys.exit(1)

# The library has filed the invoice with its protocol. Relative paths lie under the application folder.
proc, pdf = (f"XmlDestinatario/{last(answer, 'chNFe')}{end}" for end in ("-nfe.xml", ".pdf"))
call("ExportarDanfe", None, proc, None, 1, ini, pdf, returns_text=False)
print("nfeProc:     ", proc)
print("DANFE:       ", pdf)
