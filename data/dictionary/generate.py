#!/usr/bin/env python3
"""Makes the dataset dictionaries and their reference from fields.txt and records.txt.

    generate.py dictionaries <Templates folder>
    generate.py reference > docs/fields.md
"""

import re
import sys
from collections import defaultdict
from dataclasses import dataclass, field
from pathlib import Path
from xml.sax.saxutils import quoteattr

HERE = Path(__file__).parent
LAYOUTS = {"1": "1.10", "2": "2.00", "3": "3.10", "4": "4.00"}
MANUALS = {"vm30": "1", "vm40": "2", "vm50": "2", "vm50a": "3", "vm60": "4"}
NAMED_SIZES = {"amount": "16", "rate": "6/6/8/8"}
MARKS = {"text", "attribute", "always", "export", "required"}
EVERY_LAYOUT = "".join(LAYOUTS)


@dataclass
class Field:
    name: str
    sizes: list
    layouts: str
    description: str
    marks: dict = field(default_factory=dict)
    values: str = ""

    def size(self, layout):
        return self.sizes[(int(layout) - 1) % len(self.sizes)]

    def has(self, mark, layout):
        return layout in self.marks.get(mark, "")

    def goes_by(self, word):
        return word == self.name or word in self.name.split("_", 1)


@dataclass
class Group:
    name: str
    master: str
    layouts: str
    title: str
    fields: list = field(default_factory=list)


def lines_of(name):
    lines = (HERE / name).read_text(encoding="utf-8").splitlines()
    return [line for line in lines if line.strip() and not line.startswith("#")]


def read_field(line, layouts):
    columns, description = line.split("|")
    name, size, *marks = columns.split()
    result = Field(name, NAMED_SIZES.get(size, size).split("/"), layouts, description.strip())
    for mark in marks:
        word, _, where = mark.partition("@")
        if not word:
            result.layouts = where
        elif word.startswith("="):
            result.values = word[1:]
        elif word in MARKS:
            result.marks[word] = where or EVERY_LAYOUT
        else:
            sys.exit(f"fields.txt: {name} has the unknown mark {mark}")
    return result


def read_groups():
    groups = {}
    for line in lines_of("fields.txt"):
        if heading := re.fullmatch(r"\[(\w+)(?: of (\w+))?(?: @(\d+))?\] (.+)", line):
            name, master, layouts, title = heading.groups()
            group = groups[name] = Group(name, master, layouts or EVERY_LAYOUT, title)
        else:
            group.fields.append(read_field(line, group.layouts))
    return groups


def read_positions(groups, layout):
    """The "record=position" items of each (group, field) of a layout."""
    positions = defaultdict(list)
    for line in lines_of("records.txt"):
        records, *words = line.split()
        if words[0].startswith("@") and layout not in words.pop(0):
            continue
        position = 2
        for word in words:
            if word.endswith(":"):
                group = groups[word[:-1]]
                continue
            named = [f for f in group.fields if f.goes_by(word)]
            here = [f for f in named if layout in f.layouts]
            if not named or len(here) > 1:
                sys.exit(f"records.txt: {word} of record {records} is not one field of group {group.name}")
            if here:
                positions[group.name, here[0].name] += [f"{record}={position}" for record in records.split(",")]
                position += 1
    return positions


def element(name, **attributes):
    written = "".join(f" {key}={quoteattr('s' if value is True else value)}" for key, value in attributes.items() if value)
    return f"<{name}{written}/>"


def field_element(f, layout, export, positions):
    return element(
        "campo",
        nome=f.name,
        tamanho=f.size(layout),
        tpnode="atributo" if f.has("attribute", layout) else "elemento",
        visible=True,
        escape=f.has("text", layout),
        requerido=f.has("required", layout),
        tagvazia=f.has("always", layout) or (export and f.has("export", layout)),
        enum=f.values,
        dica=f.values and "use um destes valores: " + f.values.replace(",", ", "),
        display=f.description,
        rec=",".join(positions),
    )


def dictionary(groups, layout, export):
    positions = read_positions(groups, layout)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', f'<datasets leiaute="{LAYOUTS[layout]}">']
    for group in groups.values():
        if layout not in group.layouts:
            continue
        key = group.master and f"handle{group.master}"
        fields = [element("campo", nome=name, tamanho="10") for name in ("handle", key) if name]
        fields += [
            field_element(f, layout, export, positions[group.name, f.name]) for f in group.fields if layout in f.layouts
        ]
        link = element("ligacao", mastersource=group.master, masterfield=key and "handle", keyfield=key)
        lines += [f"  <{group.name}>", "    <campos>", *(f"      {f}" for f in fields), "    </campos>"]
        lines += [f"    {link}", f"  </{group.name}>"]
    return "\n".join([*lines, "</datasets>", ""])


def write_dictionaries(groups, templates):
    for manual, layout in MANUALS.items():
        folder = templates / manual / "Conversor"
        folder.mkdir(parents=True, exist_ok=True)
        for name, export in ("NFeDataSets.xml", False), ("NFeDataSets_Exportacao.xml", True):
            (folder / name).write_bytes(dictionary(groups, layout, export).encode())


def reference(groups):
    lines = [
        "# Invoice fields",
        "",
        "<!-- Made by `data/dictionary/generate.py reference`. Change data/dictionary/fields.txt instead. -->",
        "",
        "The names that [KD5 and JSON](conversion.md) use. The size, in characters, is that of the field's latest layout.",
        "*Text* is escaped, and cut when too long; any other field refuses such a value.",
    ]
    for group in groups.values():
        if not group.fields:
            continue
        lines += ["", f"## {group.name}", "", group.title + (f". Belongs to {group.master}." if group.master else "."), ""]
        lines += ["| field | size | layouts | |", "|---|---|---|---|"]
        for f in group.fields:
            size = f.size(f.layouts[-1]) + (", text" if "text" in f.marks else "")
            layouts = "all" if f.layouts == EVERY_LAYOUT else ", ".join(LAYOUTS[layout] for layout in f.layouts)
            notes = (f" ({f.values.replace(',', ', ')})" if f.values else "") + (", required" * ("required" in f.marks))
            lines.append(f"| `{f.name}` | {size} | {layouts} | {f.description}{notes} |")
    return "\n".join([*lines, ""])


if __name__ == "__main__":
    match sys.argv[1:]:
        case ["dictionaries", folder]:
            write_dictionaries(read_groups(), Path(folder))
        case ["reference"]:
            sys.stdout.buffer.write(reference(read_groups()).encode())
        case _:
            sys.exit(__doc__)
