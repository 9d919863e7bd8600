"""Reading the raw tables and writing the CSV files that data/csv and the builder take."""

import csv
import io
import re
from decimal import Decimal, InvalidOperation

_NUMBER = re.compile(r"-?\d+(\.\d+)?")


def read_rows(path):
    """The rows of a UTF-8 CSV file with a header row, as dictionaries."""
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def marker_value(cell, where):
    """The number a printed cell of the food composition tables stands for.

    One rule for every nutrient column, because every reader takes each value as a number and a
    NULL would stop it: "x" and "(x)" are x (an estimate counts like a measured value); "Tr",
    "(Tr)", "(0)" and "0" are 0; "-" (not determined) and "*" (given elsewhere in the tables) are 0
    as well. A trailing "†" (a value measured by the official method) is dropped. The result is
    the number's text as printed, so that no decimal is invented or lost.
    """
    text = cell.strip()
    if text.endswith("†"):
        text = text[:-1]
    if text.startswith("(") and text.endswith(")"):
        text = text[1:-1]
    if text in ("Tr", "-", "*"):
        return "0"
    if not _NUMBER.fullmatch(text):
        raise ValueError(f"{where}: unexpected cell {cell!r}")
    return text


def number(text):
    """A decimal of a plain numeric field (no markers)."""
    try:
        return Decimal(text)
    except InvalidOperation as exc:
        raise ValueError(f"not a number: {text!r}") from exc


def fmt(value):
    """The shortest text of a decimal: 2.0 -> "2", 0.50 -> "0.5", -1000 -> "-1000"."""
    if value == 0:
        return "0"
    text = format(value.normalize(), "f")
    return text


def csv_text(header, rows):
    """A CSV file as text: UTF-8, LF line ends, fields quoted only where needed."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header)
    for row in rows:
        writer.writerow(row)
    return out.getvalue()
