"""Writes the schemas folder: the schemas of the library's requests, and each manual's Mapping.txt.

Usage: generate.py FOLDER. The notation is described in xsd.py.
"""

import sys
from pathlib import Path

import xsd
from manuals import FILE_BASED, STATES, VERSIONS
from xsd import base64, one_of, pattern, text

STATE_CODES = "1[1-7]|2[1-9]|3[1235]|4[1-3]|5[0-3]"
KEY = "[0-9]{6}[0-9A-Z]{12}[0-9]{26}"
DAY = "20[0-9]{2}-[0-9]{2}-[0-9]{2}"

AUTHORITY = pattern(STATE_CODES + "|9[0-2]")
CNPJ = pattern("[0-9A-Z]{12}[0-9]{2}")
MOMENT = pattern(DAY + r"T([01][0-9]|2[0-3]):[0-9]{2}:[0-9]{2}([+\-](0[0-9]|1[01])|\+12):00", "dateTime")
MONEY = pattern(r"(0|[1-9][0-9]{0,12})(\.[0-9]{2})?")

# What the requests share. A key with blanks describes several names.
COMMON = {
    "tpAmb": one_of("1", "2"),
    "cUF cUFAutor": pattern(STATE_CODES),
    "CNPJ CNPJPag CNPJIF CNPJReceb": CNPJ,
    "CPF": pattern("[0-9]{11}"),
    "chNFe": pattern(KEY),
    "nProt nProtEvento": pattern("[0-9]{15}|[0-9]{17}"),
    "nRec NSU ultNSU": pattern("[0-9]{15}"),
    "xJust": text(15, 255),
    "verAplic": text(1, 20),
    "dhEvento dhEmi dhEntrega dhHashComprovante dhTentativaEntrega dhHashTentativaEntrega": MOMENT,
    "vNF vICMS vST vPag": MONEY,
    "cOrgao cOrgaoAutor": AUTHORITY,
    "tpAutor": one_of("1"),
    "latGPS": pattern(r"-?([1-8]?[0-9]|90)\.[0-9]{6}"),
    "longGPS": pattern(r"-?([1-9]?[0-9]|1[0-7][0-9]|180)\.[0-9]{6}"),
    "hashComprovante hashTentativaEntrega": base64(20),
}

SIGNATURE = {
    "Signature": "SignedInfo SignatureValue KeyInfo",
    "SignedInfo": "CanonicalizationMethod SignatureMethod Reference",
    "Reference": "@URI Transforms DigestMethod DigestValue",
    "Transforms": "Transform{2,2}",
    "KeyInfo": "X509Data",
    "X509Data": "X509Certificate",
    "CanonicalizationMethod SignatureMethod Transform DigestMethod": "@Algorithm",
    "CanonicalizationMethod/@Algorithm": one_of("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"),
    "SignatureMethod/@Algorithm": one_of(xsd.DSIG + "rsa-sha1"),
    "Transform/@Algorithm": one_of(xsd.DSIG + "enveloped-signature", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"),
    "DigestMethod/@Algorithm": one_of(xsd.DSIG + "sha1"),
    "@URI": pattern("#.+"),
    "DigestValue": base64(20),
    "SignatureValue X509Certificate": base64(),
}


def request(root, version, content, **names):
    """The file's name, its root and the names that it describes."""
    file = f"{root[0].lower()}{root[1:]}_v{version}.xsd"
    return file, root, {root: "@versao " + content, "@versao": one_of(version), **names}


def queries(versions):
    """By command of Mapping.txt."""
    # The Id of a voiding has no year in layout 1.10.
    voiding_id = f"ID[0-9]{{{2 if versions.layout == '1.10' else 4}}}[0-9A-Z]{{12}}[0-9]{{25}}"
    return {
        "STATUS": request("consStatServ", versions.services, "tpAmb cUF xServ", xServ=one_of("STATUS")),
        "CONSULTANF": request("consSitNFe", versions.query, "tpAmb xServ chNFe", xServ=one_of("CONSULTAR")),
        "CONSULTARECIBO": request("consReciNFe", versions.layout, "tpAmb nRec"),
        "CONSULTACADASTRO": request(
            "ConsCad", versions.register, "infCons",
            infCons="xServ UF (IE | CNPJ | CPF)",
            xServ=one_of("CONS-CAD"),
            UF=one_of(*STATES, "SU"),
            IE=pattern("[0-9]{2,14}|ISENTO"),
        ),
        "CONSULTAGTIN": request("consGTIN", "1.00", "GTIN", GTIN=pattern("[0-9]{6,14}")),
        "INUTILIZACAO": request(
            "inutNFe", versions.services, "infInut ds:Signature",
            infInut="@Id tpAmb xServ cUF ano CNPJ mod serie nNFIni nNFFin xJust",
            xServ=one_of("INUTILIZAR"),
            ano=pattern("[0-9]{2}"),
            mod=one_of("55", "65"),
            serie=pattern("0|[1-9][0-9]{0,2}"),
            **{"nNFIni nNFFin": pattern("[1-9][0-9]{0,8}"), "@Id": pattern(voiding_id)},
        ),
        "DISTRIBUICAODFE": request(
            "distDFeInt", "1.01", "tpAmb cUFAutor? (CNPJ | CPF) (distNSU | consNSU | consChNFe)",
            distNSU="ultNSU", consNSU="NSU", consChNFe="chNFe",
        ),
    }


UP_TO_20 = pattern("[1-9]|1[0-9]|20")
UP_TO_99 = pattern("[1-9][0-9]?")


def event(file, codes, descriptions, detail, nSeqEvento=UP_TO_20, **names):
    """As `request`, for a batch of the events of one family."""
    return f"{file}_v1.00.xsd", "envEvento", {
        "envEvento": "@versao idLote evento{1,20}",
        "evento": "@versao infEvento ds:Signature",
        "infEvento": "@Id cOrgao tpAmb (CNPJ | CPF) chNFe dhEvento tpEvento nSeqEvento verEvento detEvento",
        "detEvento": "@versao descEvento " + detail,
        "@versao verEvento": one_of("1.00"),
        "@Id": pattern(f"ID({codes}){KEY}[0-9]{{2}}", "ID"),
        "idLote": pattern("[0-9]{1,15}"),
        "tpEvento": pattern(codes),
        "nSeqEvento": nSeqEvento,
        "descEvento": one_of(*descriptions),
        **names,
    }


# The law fixes these texts.
CORRECTION_TERMS = one_of(
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida."
)
CARRIER_TERMS = one_of(
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste evento "
    "a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e"
)

# The same for all manuals, in a folder that they share.
EVENTS = {
    "ENVIOCCE": event(
        "envCCe", "110110", ["Carta de Correcao"], "xCorrecao xCondUso",
        xCorrecao=text(15, 1000),
        xCondUso=CORRECTION_TERMS,
    ),
    "ENVIOCANCEVENTO": event("envEventoCancNFe", "110111", ["Cancelamento"], "nProt xJust"),
    "ENVIOMANDEST": event(
        "envConfRecebto", "2102[0124]0",
        ["Confirmacao da Operacao", "Ciencia da Operacao", "Desconhecimento da Operacao", "Operacao nao Realizada"],
        "xJust?", UP_TO_99,
    ),
    "ENVIOCOMPROVANTEENTREGA": event(
        "envEventoEntregaNFe", "110130", ["Comprovante de Entrega da NF-e"],
        "cOrgaoAutor tpAutor verAplic dhEntrega nDoc xNome latGPS? longGPS? hashComprovante dhHashComprovante?",
        nDoc=pattern(".{2,20}"),
        xNome=text(2, 60),
    ),
    "CANCELACOMPROVANTEENTREGA": event(
        "envEventoCancEntregaNFe", "110131", ["Cancelamento Comprovante de Entrega da NF-e"],
        "cOrgaoAutor tpAutor verAplic nProtEvento",
    ),
    "ENVIOINSUCESSOENTREGA": event(
        "envEventoInsucessoNFe", "110192", ["Insucesso na Entrega da NF-e"],
        "cOrgaoAutor verAplic dhTentativaEntrega nTentativa? tpMotivo xJustMotivo? latGPS? longGPS? "
        "hashTentativaEntrega dhHashTentativaEntrega?",
        nTentativa=pattern("[0-9]{1,3}"),
        tpMotivo=one_of("1", "2", "3", "4"),
        xJustMotivo=text(25, 250),
    ),
    "CANCELAINSUCESSOENTREGA": event(
        "envEventoCancInsucessoNFe", "110193", ["Cancelamento Insucesso na Entrega da NF-e"],
        "cOrgaoAutor verAplic nProtEvento",
    ),
    "ENVIOCONCILIACAOFINANCEIRA": event(
        "envEventoEConf", "110750", ["ECONF"], "verAplic detPag{1,100}", UP_TO_99,
        detPag="indPag? tPag xPag? vPag dPag (CNPJPag UFPag CNPJIF? tBand? cAut?)? (CNPJReceb UFReceb)?",
        indPag=one_of("0", "1"),
        xPag=text(2, 60),
        dPag=pattern(DAY, "date"),
        cAut=text(1, 128),
        **{"tPag tBand": pattern("[0-9]{2}"), "UFPag UFReceb": one_of(*STATES)},
    ),
    "CANCELACONCILIACAOFINANCEIRA": event(
        "envEventoCancEConf", "110751", ["Cancelamento Conciliação Financeira"], "verAplic nProtEvento", UP_TO_99,
    ),
    "ENVIOATORINTERESSADO": event(
        "envEventoAtorInteressado", "110150", ["Ator interessado na NF-e"],
        "cOrgaoAutor tpAutor verAplic autXML tpAutorizacao? xCondUso?",
        cOrgaoAutor=pattern(STATE_CODES),
        tpAutor=one_of("1", "2", "3"),
        autXML="(CNPJ | CPF)",
        tpAutorizacao=one_of("0", "1"),
        xCondUso=CARRIER_TERMS,
    ),
    "ENVIAPEDIDOPRORROGACAO": event(
        "envRemIndus", "11150[01]", ["Pedido de Prorrogacao"], "nProt itemPedido{1,990}", UP_TO_99,
        itemPedido="@numItem qtdeItem",
        qtdeItem=pattern(r"(0|[1-9][0-9]{0,10})(\.[0-9]{1,4})?"),
        **{"@numItem": pattern("[0-9]{1,3}")},
    ),
}

# One for all manuals, in a folder of its own.
EPEC = event(
    "envEPEC", "110140", ["EPEC"], "cOrgaoAutor tpAutor verAplic dhEmi tpNF IE dest",
    dest="UF (CNPJ | CPF | idEstrangeiro) IE? vNF vICMS vST",
    cOrgaoAutor=pattern(STATE_CODES),
    tpNF=one_of("0", "1"),
    IE=pattern("[0-9]{2,14}"),
    UF=one_of(*STATES, "EX"),
    idEstrangeiro=pattern("([!-ÿ]{5,20})?"),
)

DPEC = [
    request(
        "envDPEC", "1.01", "infDPEC ds:Signature",
        infDPEC="@Id ideDec resNFe{1,50}",
        ideDec="cUF tpAmb verProc CNPJ IE",
        resNFe="chNFe (CNPJ | CPF) UF vNF vICMS vST",
        verProc=text(1, 20),
        IE=pattern("[0-9]{2,14}"),
        UF=one_of(*STATES, "EX"),
        # A recipient abroad has an empty CNPJ.
        **{"@Id": pattern("DPEC[0-9]{14}", "ID"), "resNFe/CNPJ": pattern("([0-9]{14})?")},
    ),
    request("consDPEC", "1.01", "tpAmb verAplic (chNFe | nRegDPEC)", nRegDPEC=pattern("[0-9]{15}")),
]

OFFICIAL_NOTE = """\
Unpack here the tax authority's schema package for layout {layout} ("Esquemas XML NF-e", at www.nfe.fazenda.gov.br,
under Documentos), so that enviNFe_v{layout}.xsd and procNFe_v{layout}.xsd lie in this very folder.

Invoices are judged by that package alone. Until it is here, checking a batch (ValidarEsquema=1) or a distribution
file fails with a message that names the missing file.
"""


def expanded(*tables):
    return {name: description for table in tables for key, description in table.items() for name in key.split()}


def write_schemas(folder, schemas):
    xsd.write(folder / xsd.SIGNATURE_FILE, "Signature", expanded(SIGNATURE), xsd.DSIG)
    for file, root, names in schemas:
        xsd.write(folder / file, root, expanded(COMMON, names))


def write_text(path, content):
    path.parent.mkdir(exist_ok=True)
    path.write_bytes(content.replace("\n", "\r\n").encode())


def main(folder):
    write_schemas(folder / "epec", [EPEC])
    write_schemas(folder / "eventos", EVENTS.values())
    for manual, versions in VERSIONS.items():
        layout, commands = versions.layout, queries(versions)
        write_schemas(folder / manual, commands.values())
        if manual in FILE_BASED:
            write_schemas(folder / manual / "DPEC", DPEC)
        mapping = {
            "ENVIO": rf"oficial\enviNFe_v{layout}.xsd",
            "XMLDESTINATARIO": rf"oficial\procNFe_v{layout}.xsd",
            **{command: file for command, (file, _, _) in commands.items()},
            **{command: rf"..\eventos\{file}" for command, (file, _, _) in EVENTS.items()},
        }
        lines = "".join(f"{command}={file}\n" for command, file in mapping.items())
        write_text(folder / manual / "Mapping.txt", "; The schema that checks each command.\n[ValidarXML]\n" + lines)
        write_text(folder / manual / "oficial" / "README.txt", OFFICIAL_NOTE.format(layout=layout))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
