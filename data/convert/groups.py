"""Group codes of a food (syou_cd, tou_cd, zin_cd, D_S) from the ordered rules of group_rules.csv.

A rule matches a food by its food group (two digits), a regular expression searched in its name
and an optional condition on its values. For each of the four codes the first matching rule that
gives the code decides. Every food must receive all four codes.
"""

import re
from collections import namedtuple
from decimal import Decimal

from common import read_rows

Groups = namedtuple("Groups", "syou_cd tou_cd zin_cd d_s")
TARGETS = ("syou_cd", "tou_cd", "zin_cd", "D_S")


def _dominant_energy(values):
    """Which of protein, fat and carbohydrate gives most energy (4, 9 and 4 kcal per gram)."""
    energy = {"protein": Decimal(values["Pro"]) * 4, "fat": Decimal(values["Lip"]) * 9,
              "carb": Decimal(values["Car"]) * 4}
    return max(energy, key=energy.get)


def _condition(text):
    """A test on the food's converted values: "" (always), "bca>=600" or "energy=<source>"."""
    if not text:
        return lambda values: True
    if text == "bca>=600":
        return lambda values: Decimal(values["Bca"]) >= 600
    if text.startswith("energy="):
        source = text.split("=", 1)[1]
        if source not in ("protein", "fat", "carb"):
            raise ValueError(f"unknown energy source in condition {text!r}")
        return lambda values: _dominant_energy(values) == source
    raise ValueError(f"unknown condition {text!r}")


class GroupRules:
    def __init__(self, path):
        self.rules = []
        for number, row in enumerate(read_rows(path), start=2):
            self.rules.append({
                "line": number,
                "food_group": row["food_group"],
                "name": re.compile(row["name"]) if row["name"] else None,
                "condition": _condition(row["condition"]),
                "codes": {t: row[t] for t in TARGETS if row[t]},
            })

    def classify(self, food, values):
        codes = {}
        for rule in self.rules:
            if rule["food_group"] != food["food_group"]:
                continue
            if rule["name"] and not rule["name"].search(food["food_name"]):
                continue
            if not rule["condition"](values):
                continue
            for target, code in rule["codes"].items():
                codes.setdefault(target, code)
            if len(codes) == len(TARGETS):
                return Groups(codes["syou_cd"], codes["tou_cd"], codes["zin_cd"], codes["D_S"])
        missing = [t for t in TARGETS if t not in codes]
        raise ValueError(f"{food['food_number']} {food['food_name']}: no rule gives {missing}")
