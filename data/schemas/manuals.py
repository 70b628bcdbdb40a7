"""What the schemas and the templates both need to know of the manuals."""

from typing import NamedTuple


class Versions(NamedTuple):
    layout: str  # the invoice, its batch and the receipt query
    services: str  # status, voiding and cancellation
    query: str  # the invoice query
    register: str


# By the name of the manual's folder.
VERSIONS = {
    "vm30": Versions("1.10", "1.07", "1.07", "1.01"),
    "vm40": Versions("2.00", "2.00", "2.01", "2.00"),
    "vm50": Versions("2.00", "2.00", "2.01", "2.00"),
    "vm50a": Versions("3.10", "3.10", "3.10", "2.00"),
    "vm60": Versions("4.00", "4.00", "4.00", "2.00"),
}
# The manuals whose templates are files, which are also those that have DPEC.
FILE_BASED = ["vm30", "vm40", "vm50"]

STATES = "AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO".split()
