"""Expands authorisers.ini into the server lists. Usage: generate.py FOLDER"""

import configparser
import sys
from pathlib import Path

# The refresh takes a downloaded list for a real one only if it names the national portal's page.
ENVIRONMENTS = {
    "production": ("nfeServidoresProd", "https://www.nfe.fazenda.gov.br/portal/webServices.aspx"),
    "homologation": ("nfeServidoresHom", "https://hom.nfe.fazenda.gov.br/portal/webServices.aspx"),
}
DIRECTIVES = {"sections", "except", *ENVIRONMENTS}

# The states whose register query wants the consultaCadastro wrapper; "CadConsulta4Soap=2" leaves it out.
WRAPPED_REGISTER_QUERY = {"MT"}


def section_lines(section, groups, environment):
    yield f"[{section}]"
    for group in groups:
        if not {section, "*"} & set(group["sections"].split()):
            continue
        for key, path in group.items():
            if key in DIRECTIVES or f"{section}:{key}" in group.get("except", "").split():
                continue
            yield f"{key}={group[environment]}{path}"
            if key == "CadConsulta4" and section not in WRAPPED_REGISTER_QUERY:
                yield "CadConsulta4Soap=2"


def write(path, lines):
    path.write_bytes("".join(line + "\r\n" for line in lines).encode())


def main(folder):
    source = configparser.ConfigParser(interpolation=None)
    source.optionxform = str
    source.read_string(Path(__file__).with_name("authorisers.ini").read_text(encoding="utf-8"))
    groups = [source[name] for name in source.sections()]
    sections = sorted({section for group in groups for section in group["sections"].split()} - {"*"})

    for environment, (name, portal) in ENVIRONMENTS.items():
        lines = [f"; The NF-e web services of layout 4.00, in {environment}.", "", "[PORTAL]", f"endereco={portal}"]
        for section in sections:
            lines += ["", *section_lines(section, groups, environment)]
        write(folder / f"{name}.ini", lines)
        for mode in ("SCAN", "DPEC"):
            write(folder / f"{name}{mode}.ini", [f"; The authority has retired {mode}: it has no address.", "[AN]"])


if __name__ == "__main__":
    main(Path(sys.argv[1]))
