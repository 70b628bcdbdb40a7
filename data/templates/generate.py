"""Lays out the template files of the manuals up to 5.0, which are read from a folder for each state.

Usage: generate.py TEMPLATES_FOLDER COMPILER

Requests, events and distribution documents differ from the built-in ones in little but their versions, so their texts
are taken from the library's own tables. The envelopes of the retired services and the DPEC documents are written here.
"""

import re
import subprocess
import sys
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPOSITORY / "data" / "schemas"))

from manuals import FILE_BASED, STATES, VERSIONS
from xsd import NFE

# Other names under which the event component asks for a template.
ALIASES = {
    "evento_enviocancelar.xml": "evento_envio.xml",
    "envio_manifestacaodestinatario.xml": "evento_envio.xml",
    "enviocce.xml": "evento_envio.xml",
    "manxmlevento_dest.xml": "eventoxml_dest.xml",
}
# The templates that serve every manual from a folder of their own.
CORRECTION_LETTER = ["eventocce.xml", "enviocce.xml"]
EPEC = ["evento_epec.xml", "evento_envio.xml"]
NOT_BY_MANUAL = {*CORRECTION_LETTER, "evento_epec.xml", "consulta_gtin.xml"}

# Which of a manual's versions a document carries, when not that of the invoice's layout.
VERSION_OF = {
    "pedido_status.xml": "services",
    "pedido_consultanf.xml": "query",
    "pedido_consultacadastro.xml": "register",
    "assinar_inutilizacao.xml": "services",
    "inutxml_dest.xml": "services",
    "cancxml_dest.xml": "services",
}


def built_in(compiler):
    """The rows {"name", "text"} of the tables, once the preprocessor has expanded their macros."""
    literal = r'R"\((.*?)\)"|"([^"\\]*)"'
    texts = {}
    for table in ("template_documents.cpp", "template_events.cpp"):
        source = re.sub(r"#include .*", "", (REPOSITORY / "src" / "foundation" / table).read_text(encoding="utf-8"))
        code = subprocess.check_output([compiler, "-E", "-P", "-x", "c++", "-"], input=source, encoding="utf-8")
        for name, row in re.findall(r'\{"(\w+\.xml)",(.*?")\s*\}', code, re.DOTALL):
            texts[name] = "".join(raw + plain for raw, plain in re.findall(literal, row))
    return texts | {alias: texts[name] for alias, name in ALIASES.items()}


def document(name, text, versions):
    version = getattr(versions, VERSION_OF.get(name, "layout"))
    text = text.replace('versao="2.00"', 'versao="[L]"').replace("<indSinc>0</indSinc>", "")
    return text.replace("[L]", version).replace("[NFe]", NFE).replace("[C]", "<CNPJ>%s</CNPJ>")


def soap(body, header=""):
    return (
        '<?xml version="1.0" encoding="utf-8"?><soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/soap-envelope">'
        f"{header}<soap12:Body>{body}</soap12:Body></soap12:Envelope>"
    )


def envelope(service, version, prefix="nfe", state="<cUF>%s</cUF>"):
    namespace = f'xmlns="{NFE}/wsdl/{service}"'
    header = f"<{prefix}CabecMsg {namespace}>{state}<versaoDados>{version}</versaoDados></{prefix}CabecMsg>"
    return soap(f"<{prefix}DadosMsg {namespace}>%s</{prefix}DadosMsg>", f"<soap12:Header>{header}</soap12:Header>")


def envelopes(versions):
    return {
        "pedido_status.soap": envelope("NfeStatusServico2", versions.services),
        "pedido_enviarnfe.soap": envelope("NfeRecepcao2", versions.layout),
        "pedido_consultarecibo.soap": envelope("NfeRetRecepcao2", versions.layout),
        "pedido_consultanf.soap": envelope("NfeConsulta2", versions.query),
        "pedido_inutilizarnf.soap": envelope("NfeInutilizacao2", versions.services),
        "pedido_consultacadastro.soap": envelope("CadConsultaCadastro2", versions.register),
        "envio.soap": envelope("RecepcaoEvento", "1.00"),
        "consulta_dest.soap": envelope("NfeConsultaDest", "1.01"),
        "consulta_dfe.soap": soap(
            f'<nfeDistDFeInteresse xmlns="{NFE}/wsdl/NFeDistribuicaoDFe"><nfeDadosMsg>%s</nfeDadosMsg>'
            "</nfeDistDFeInteresse>"
        ),
    }


def dpec_query(by):
    return f'<consDPEC xmlns="{NFE}" versao="1.01"><tpAmb>%s</tpAmb><verAplic>kzrnfe</verAplic><{by}>%s</{by}></consDPEC>'


DPEC = {
    "assinar_dpec.xml": f'<envDPEC xmlns="{NFE}" versao="1.01">%s%s</envDPEC>',
    "pedido_consultadpecnfe.xml": dpec_query("chNFe"),
    "pedido_consultadpecreg.xml": dpec_query("nRegDPEC"),
    "pedido_enviardpecnfe.soap": envelope("SCERecepcaoRFB", "1.01", "sce", ""),
    "pedido_consultadpecnfe.soap": envelope("SCEConsultaRFB", "1.01", "sce", ""),
}


def write(folder, templates):
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in templates.items():
        (folder / name).write_bytes(f"{text}\r\n".encode())


def main(folder, compiler):
    texts = built_in(compiler)

    def documents(names, manual="vm50"):
        return {name: document(name, texts[name], VERSIONS[manual]) for name in names}

    for manual in FILE_BASED:
        templates = documents(texts.keys() - NOT_BY_MANUAL, manual) | envelopes(VERSIONS[manual])
        for state in [*STATES, "AN"]:
            write(folder / manual / state, templates)
        write(folder / manual / "DPEC", DPEC)
    for state in [*STATES, "AN"]:
        write(folder / "cce" / state, documents(CORRECTION_LETTER))
    write(folder, documents(EPEC))


if __name__ == "__main__":
    main(Path(sys.argv[1]), sys.argv[2])
