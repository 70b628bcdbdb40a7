"""Writes an XML schema of the NF-e namespace from a compact description.

A content model reads as in a DTD, with blanks between the items of a sequence:

    @attribute  element  optional?  repeated{1,20}  (one | other)  (both together)?

A name is described once, by a content model of its own or by one of the simple types below.
"""

import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass

XS = "http://www.w3.org/2001/XMLSchema"
NFE = "http://www.portalfiscal.inf.br/nfe"
DSIG = "http://www.w3.org/2000/09/xmldsig#"
SIGNATURE_FILE = "assinatura.xsd"


@dataclass(frozen=True)
class Simple:
    facets: tuple
    base: str = "string"


def pattern(expression, base="string"):
    return Simple((("pattern", expression),), base)


def one_of(*values):
    return Simple(tuple(("enumeration", value) for value in values))


def text(shortest, longest):
    """Latin-1 without blanks at its ends, as the authority takes all free text."""
    return Simple((("minLength", shortest), ("maxLength", longest), ("pattern", "[!-ÿ]([ -ÿ]*[!-ÿ])?")))


def base64(size=None):
    return Simple((("length", size) if size else ("minLength", 1),), "base64Binary")


def _add(parent, tag, **attributes):
    return ET.SubElement(parent, "xs:" + tag, attributes)


def _describe(declaration, name, names):
    # "parent/name" describes a name that means something else under another parent.
    description = names.get(name) or names[name.split("/")[-1]]
    if isinstance(description, Simple):
        restriction = _add(_add(declaration, "simpleType"), "restriction", base="xs:" + description.base)
        for facet, value in description.facets:
            _add(restriction, facet, value=str(value))
        return

    own = declaration.get("name")
    tokens = re.findall(r"[@\w:]+|\{\d+,\d+\}|\S", description)
    complex_type = _add(declaration, "complexType")
    _fill(_add(complex_type, "sequence"), (token for token in tokens if token[0] != "@"), own, names)
    for token in tokens:
        if token[0] == "@":
            _describe(_add(complex_type, "attribute", name=token[1:], use="required"), f"{own}/{token}", names)


def _fill(group, tokens, parent, names):
    for token in tokens:
        if token == ")":
            return
        if token == "(":
            _fill(_add(group, "sequence"), tokens, parent, names)
        elif token == "|":
            group.tag = "xs:choice"
        elif token == "?":
            group[-1].set("minOccurs", "0")
        elif token[0] == "{":
            group[-1].attrib.update(zip(("minOccurs", "maxOccurs"), token[1:-1].split(",")))
        elif token.startswith("ds:"):
            _add(group, "element", ref=token)
        else:
            _describe(_add(group, "element", name=token), f"{parent}/{token}", names)


def write(path, root, names, namespace=NFE):
    """Writes the schema whose only global element is `root`."""
    schema = ET.Element("xs:schema", {"xmlns:xs": XS, "targetNamespace": namespace, "elementFormDefault": "qualified"})
    _describe(_add(schema, "element", name=root), root, names)
    if any("ref" in node.attrib for node in schema.iter()):
        schema.set("xmlns:ds", DSIG)
        schema.insert(0, ET.Element("xs:import", namespace=DSIG, schemaLocation=SIGNATURE_FILE))
    ET.indent(schema)
    path.parent.mkdir(parents=True, exist_ok=True)
    ET.ElementTree(schema).write(path, encoding="UTF-8", xml_declaration=True)
