#!/usr/bin/env python3
"""Says where data/dictionary/fields.txt differs from the official schemas: a size that is not the longest value that
the schema allows that element, free text that the schema gives a form, a free text of the schema that is not marked
so, or an element of the schema whose tag no field has. Prints nothing when they agree.

    schema_fields.py <folder of the official schemas>
"""

import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "data" / "dictionary"))
import generate  # noqa: E402

XS = "{http://www.w3.org/2001/XMLSchema}"
SCHEMAS = {"1": "1.10", "2": "2.00", "3": "3.10", "4": "4.00-pl010"}
# Where one tag has several sizes, the element of the schema that each group fills.
PARENTS = {"C": "emit", "D": "avulsa", "E": "dest", "F": "retirada", "G": "entrega", "I": "prod", "J": "veicProd",
           "L": "arma", "VOL": "vol", "Z": "compra"}
# Free text in the schema that the dictionary keeps as codes, document numbers and measures: refused when too long,
# never cut.
CODES = {"CM3", "CMKG", "CMT", "IM", "RENAVAM", "RNTC", "VIN", "cAut", "cBarra", "cBarraTrib", "cBenef", "cBenefRBC",
         "cCor", "cCredPresumido", "cEnq", "cProdANVISA", "cServico", "cilin", "clEnq", "dist", "idEstrangeiro", "nCano",
         "nDI", "nDraw", "nMotor", "nProcSuframa", "nProcesso", "nReceituario", "nSerie", "pesoB", "pesoL", "pot", "safra",
         "serieGuia", "tpComb", "tpPint"}
# Elements that no builder writes: the consumer's payments of layout 3.10, and in PL_010 the packaging and simplified
# invoice groups, the signature of the issuing software and the deferred monophasic quantity.
UNWRITTEN = {"3": ("/pag",), "4": ("/infProdEmb", "/infProdNFF", "/infPAA", "/infSolicNFF", "/qBCMonoDif",
                                  "/adRemICMSDif")}
# A character class of the schemas' free text, as "[!-ÿ]".
FREE = re.compile(r"\[[ !]-ÿ\]|\\p\{")
BUILT_IN = {"date": 10, "gYearMonth": 7}


def repetitions(quantifier):
    """The most times that a quantifier allows; None when there is no bound."""
    if quantifier in "*+":
        return None
    if quantifier == "?":
        return 1
    most = quantifier.strip("{}").split(",")[-1]
    return int(most) if most else None


def longest(pattern):
    """The length of the longest text that the pattern matches; None when there is no bound."""
    tokens = re.findall(r"\\[pP]\{[^}]*\}|\\.|\[(?:\\.|[^\]])*\]|\{\d*(?:,\d*)?\}|.", pattern)
    position = 0

    def alternatives():
        nonlocal position
        best = sequence()
        while position < len(tokens) and tokens[position] == "|":
            position += 1
            other = sequence()
            best = None if best is None or other is None else max(best, other)
        return best

    def sequence():
        nonlocal position
        total = 0
        while position < len(tokens) and tokens[position] not in "|)":
            token = tokens[position]
            position += 1
            size = 1
            if token == "(":
                size = alternatives()
                position += 1
            times = 1
            if position < len(tokens) and (tokens[position] in "?*+" or tokens[position].startswith("{")):
                times = repetitions(tokens[position])
                position += 1
            total = None if None in (total, size, times) else total + size * times
        return total

    return alternatives()


class Schema:
    def __init__(self, folder):
        self.simple, self.complex = {}, {}
        for file in folder.glob("*.xsd"):
            if file.name.startswith(("leiauteNFe", "tiposBasico", "DFeTipos")):
                root = ET.parse(file).getroot()
                for kind, table in ((XS + "simpleType", self.simple), (XS + "complexType", self.complex)):
                    for node in root.findall(kind):
                        table.setdefault(node.get("name"), node)
        self.leaves = []
        infNFe = next(e for e in self.complex["TNFe"].iter(XS + "element") if e.get("name") == "infNFe")
        self.walk(infNFe.find(XS + "complexType"), "infNFe", set())

    def restriction(self, node):
        """The longest value and whether it is free text, for a simple type."""
        restriction = node.find(XS + "restriction")
        if restriction is None:
            return None, False
        base = restriction.get("base").split(":")[-1]
        facets = {child.tag[len(XS):]: child.get("value") for child in restriction}
        patterns = [child.get("value") for child in restriction.findall(XS + "pattern")]
        values = [child.get("value") for child in restriction.findall(XS + "enumeration")]
        if values:
            return max(map(len, values)), False
        sizes = [int(facets[f]) for f in ("maxLength", "length") if f in facets]
        if base == "base64Binary":
            sizes = [(size + 2) // 3 * 4 for size in sizes]
        sizes += [size for size in map(longest, patterns) if size is not None]
        free = any(FREE.search(p) for p in patterns) or (base == "string" and not patterns)
        if base in self.simple:
            size, inherited = self.restriction(self.simple[base])
            sizes += [size] if size is not None else []
            free = free or inherited
        elif base in BUILT_IN:
            sizes.append(BUILT_IN[base])
        return min(sizes, default=None), free

    def simple_type(self, node):
        name = (node.get("type") or "").split(":")[-1]
        if name in self.simple:
            return self.restriction(self.simple[name])
        inline = node.find(XS + "simpleType")
        if inline is not None:
            return self.restriction(inline)
        return BUILT_IN.get(name), name in ("", "string")

    def walk(self, complex_type, path, seen):
        for attribute in self.children(complex_type, XS + "attribute"):
            self.leaves.append((path, attribute.get("name"), *self.simple_type(attribute)))
        for element in self.children(complex_type, XS + "element"):
            name = element.get("name") or element.get("ref").split(":")[-1]
            here = f"{path}/{name}"
            named = self.complex.get((element.get("type") or "").split(":")[-1])
            inline = element.find(XS + "complexType")
            content = named if named is not None else inline
            if name == "Signature" or id(content) in seen:
                continue
            if content is not None:
                self.walk(content, here, seen | {id(content)})
            else:
                self.leaves.append((path, name, *self.simple_type(element)))

    def children(self, node, kind):
        """The elements or attributes that the type declares, not those of the types inside it."""
        for child in node:
            if child.tag == kind:
                yield child
            elif child.tag in (XS + "sequence", XS + "choice", XS + "complexContent", XS + "simpleContent",
                               XS + "extension"):
                yield from self.children(child, kind)


def differences(folder):
    groups = generate.read_groups()
    for layout, name in SCHEMAS.items():
        leaves = Schema(folder / name).leaves
        for group in groups.values():
            for f in group.fields:
                if layout not in group.layouts or layout not in f.layouts:
                    continue
                tag = f.name.split("_")[0]
                found = [leaf for leaf in leaves if leaf[1] == tag]
                parent = [leaf for leaf in found if f"/{PARENTS.get(group.name)}" in leaf[0] + "/"]
                found = parent or found
                if not found:
                    continue
                sizes = {size for _, _, size, _ in found if size is not None}
                free = all(free for *_, free in found)
                where = f"{name} {group.name} {f.name}"
                if sizes and int(f.size(layout)) not in sizes:
                    yield f"{where}: size {f.size(layout)}, the schema's {sorted(sizes)}"
                if f.has("text", layout) and not free:
                    yield f"{where}: marked text, but the schema gives it a form"
                if free and not f.has("text", layout) and tag not in CODES:
                    yield f"{where}: free text in the schema, but not marked text"
        tags = {f.name.split("_")[0] for g in groups.values() if layout in g.layouts for f in g.fields
                if layout in f.layouts}
        for path, tag, *_ in leaves:
            if tag not in tags and not any(part in f"{path}/{tag}" for part in UNWRITTEN.get(layout, ())):
                yield f"{name} {path}/{tag}: no field"


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for line in differences(Path(sys.argv[1])):
        print(line)
