"""The dietary reference intakes (2020 edition) and their lookup tables, laid out for the intake-
standard derivations of persons and of eating groups (see README.md in this folder).

Every reference table has rows for an age range (years, inclusive; under one year the months
divided by 100), a sex (0 male, 1 female), a menstruation flag (0/1) and a pregnancy code (0 base,
1 to 4 early, mid and late pregnancy and lactation, 5 menstruation), and the six values EAR, RDA,
AI, UL, DG and GoalUL, which are 0 where the reference gives none.
"""

import os
from collections import defaultdict
from decimal import Decimal

from common import csv_text, fmt, number, read_rows

# Age bands of the reference: label, lowest and highest age.
BANDS = [
    ("0-5m", "0.00", "0.05"), ("6-8m", "0.06", "0.08"), ("9-11m", "0.09", "0.11"),
    ("1-2y", "1", "2"), ("3-5y", "3", "5"), ("6-7y", "6", "7"), ("8-9y", "8", "9"),
    ("10-11y", "10", "11"), ("12-14y", "12", "14"), ("15-17y", "15", "17"), ("18-29y", "18", "29"),
    ("30-49y", "30", "49"), ("50-64y", "50", "64"), ("65-74y", "65", "74"), ("75+y", "75", "120"),
]
BAND_RANGE = {label: (Decimal(lo), Decimal(hi)) for label, lo, hi in BANDS}
# A band of the source that covers two bands here.
SOURCE_BANDS = {"6-11m": ["6-8m", "9-11m"]}

SEX = {"male": 0, "female": 1}
LEVEL = {"I": 1, "II": 2, "III": 3}
LEVELS = (1, 2, 3)

# Ages for which pregnancy and lactation can be chosen; the additions apply over this range.
PREGNANCY_AGES = (Decimal(13), Decimal(65))
# Pregnancy codes: 1 early, 2 mid, 3 late pregnancy, 4 lactation; the life stages that give each.
PREGNANCY_STAGES = {
    1: ("pregnant", "pregnant_early"),
    2: ("pregnant", "pregnant_mid", "pregnant_mid_late"),
    3: ("pregnant", "pregnant_late", "pregnant_mid_late"),
    4: ("lactating",),
}
MENSTRUATION = 5

VALUES = ("EAR", "RDA", "AI", "UL", "DG", "GoalUL")

# Intake-standard nutrient (IBColName.Col) -> (nutrient of the reference, indicators taken).
NUTRIENTS = {
    "Pro": [("protein", ("EAR", "RDA", "AI"))],
    "ProEne": [("protein", ("DG",))],
    "Lip": [("fat", ("AI", "DG"))],
    "Sat": [("saturated_fatty_acids", ("DG",))],
    "Pn6": [("n6_fatty_acids", ("AI",))],
    "Pn3": [("n3_fatty_acids", ("AI",))],
    "Car": [("carbohydrate", ("DG",))],
    "Tot": [("dietary_fiber", ("DG",))],
    "Ere": [("vitamin_a", ("EAR", "RDA", "AI", "UL"))],
    "ViD": [("vitamin_d", ("AI", "UL"))],
    "ToA": [("vitamin_e", ("AI", "UL"))],
    "ViK": [("vitamin_k", ("AI",))],
    "VB1": [("vitamin_b1", ("EAR", "RDA", "AI"))],
    "VB2": [("vitamin_b2", ("EAR", "RDA", "AI"))],
    # Niacin in mg niacin equivalents; the upper limit is the one for nicotinamide.
    "Eni": [("niacin", ("EAR", "RDA", "AI")), ("niacin_nicotinamide", ("UL",))],
    "VB6": [("vitamin_b6", ("EAR", "RDA", "AI", "UL"))],
    "B12": [("vitamin_b12", ("EAR", "RDA", "AI"))],
    "Fol": [("folate", ("EAR", "RDA", "AI", "UL"))],
    "Pan": [("pantothenic_acid", ("AI",))],
    "Bio": [("biotin", ("AI",))],
    "ViC": [("vitamin_c", ("EAR", "RDA", "AI"))],
    "Nat": [("sodium", ("EAR", "AI"))],
    "Esa": [("salt_equivalent", ("EAR", "AI", "DG"))],
    "Kal": [("potassium", ("AI", "DG"))],
    "Cal": [("calcium", ("EAR", "RDA", "AI", "UL"))],
    "Mag": [("magnesium", ("EAR", "RDA", "AI"))],
    "Pho": [("phosphorus", ("AI", "UL"))],
    "Iro": [("iron", ("EAR", "RDA", "AI", "UL"))],
    "Zin": [("zinc", ("EAR", "RDA", "AI", "UL"))],
    "Cop": [("copper", ("EAR", "RDA", "AI", "UL"))],
    "Man": [("manganese", ("AI", "UL"))],
    "Iod": [("iodine", ("EAR", "RDA", "AI", "UL"))],
    "Sel": [("selenium", ("EAR", "RDA", "AI", "UL"))],
    "Chr": [("chromium", ("AI", "UL"))],
    "Mol": [("molybdenum", ("EAR", "RDA", "AI", "UL"))],
}

ZERO = Decimal(0)


def _zero_values():
    return dict.fromkeys(VALUES, ZERO)


def _put(values, indicator, row):
    """Puts one value of the reference into a value set; a DG range fills GoalUL too."""
    values[indicator] = number(row["value"])
    if indicator == "DG" and row["value_upper"]:
        values["GoalUL"] = number(row["value_upper"])


def _age(value):
    return fmt(value) if value >= 1 else format(value, ".2f")


class Table:
    """Rows of one reference table: (older_min, older_max, sex, mens, preg, values)."""

    def __init__(self):
        self.rows = []

    def add(self, band_range, sex, mens, preg, values):
        self.rows.append((band_range[0], band_range[1], sex, mens, preg, dict(values)))

    def csv(self):
        header = ["older_min", "older_max", "Sex", "mens", "preg"] + list(VALUES)
        return csv_text(header, [[_age(lo), _age(hi), str(sex), str(mens), str(preg)] + [fmt(v[k]) for k in VALUES]
                                 for lo, hi, sex, mens, preg, v in self.rows])


class NutrientTables:
    def __init__(self, source_dir, properties):
        self.properties = {p["Col"]: p for p in properties}
        self.by_nutrient = defaultdict(list)
        for row in read_rows(os.path.join(source_dir, "dri_2020_nutrients.csv")):
            self.by_nutrient[row["nutrient"]].append(row)

    def _sources(self, col):
        for nutrient, indicators in NUTRIENTS[col]:
            rows = [r for r in self.by_nutrient[nutrient] if r["indicator"] in indicators]
            if not rows:
                raise ValueError(f"{col}: the reference has no {nutrient} {indicators}")
            yield from rows

    def _base(self, rows):
        """(band, sex) -> values of the base rows (no menstruation, not pregnant)."""
        base = defaultdict(_zero_values)
        for row in rows:
            if row["life_stage"] != "general" or row["condition"] == "menstruating":
                continue
            for band in SOURCE_BANDS.get(row["age_band"], [row["age_band"]]):
                _put(base[(band, SEX[row["sex"]])], row["indicator"], row)
        return base

    def table(self, col):
        prop = self.properties[col]
        preg_calc = int(prop["PregCalc"])
        rows = list(self._sources(col))
        base = self._base(rows)
        table = Table()
        for label, _, _ in BANDS:
            for sex in (0, 1):
                table.add(BAND_RANGE[label], sex, 0, 0, base[(label, sex)])
        self._pregnancy_rows(col, preg_calc, rows, base, table)
        self._menstruation_rows(col, rows, base, table)
        self._check_kinds(col, prop, table)
        self._check_places(col, prop, table)
        return table

    def _pregnancy_rows(self, col, preg_calc, rows, base, table):
        pregnancy = [r for r in rows if r["life_stage"] != "general"]
        if preg_calc == 1 and any(r["value_type"] == "addition" for r in pregnancy):
            raise ValueError(f"{col}: PregCalc 1 takes absolute values, but the reference gives additions")
        if preg_calc == 0 and pregnancy and all(r["value_type"] == "absolute" for r in pregnancy):
            raise ValueError(f"{col}: the reference gives only absolute values for pregnancy; use PregCalc 1")
        bands = [label for label, _, _ in BANDS
                 if BAND_RANGE[label][1] >= PREGNANCY_AGES[0] and BAND_RANGE[label][0] <= PREGNANCY_AGES[1]]
        for code, stages in PREGNANCY_STAGES.items():
            stage_rows = [r for r in pregnancy if r["life_stage"] in stages]
            if preg_calc == 1:
                values = _zero_values()
                for row in stage_rows:
                    _put(values, row["indicator"], row)
                # The upper limit of a pregnant or lactating person is the base row's: the derivation
                # adds every row's UL of the age range, so these rows carry none.
                values["UL"] = ZERO
                table.add(PREGNANCY_AGES, 1, 0, code, values)
                # Lactation with menstruation: the eating-group derivation looks for the row under
                # the group's own menstruation flag.
                if code == 4:
                    table.add(PREGNANCY_AGES, 1, 1, code, values)
                continue
            # Additions. An absolute value of the reference becomes its difference from the base row
            # of each age band, so that base + addition gives the value.
            per_band = {}
            for label in bands:
                values = _zero_values()
                for row in stage_rows:
                    if row["value_type"] == "addition":
                        _put(values, row["indicator"], row)
                    else:
                        absolute = _zero_values()
                        _put(absolute, row["indicator"], row)
                        for key in VALUES:
                            if absolute[key] or key == row["indicator"]:
                                values[key] = absolute[key] - base[(label, 1)][key]
                per_band[label] = values
            if all(v == per_band[bands[0]] for v in per_band.values()):
                table.add(PREGNANCY_AGES, 1, 0, code, per_band[bands[0]])
                continue
            for label in bands:
                lo, hi = BAND_RANGE[label]
                table.add((max(lo, PREGNANCY_AGES[0]), min(hi, PREGNANCY_AGES[1])), 1, 0, code, per_band[label])

    def _menstruation_rows(self, col, rows, base, table):
        """Menstruating women: the difference from the base row, as mens 1 with pregnancy code 5."""
        diffs = defaultdict(_zero_values)
        for row in rows:
            if row["condition"] != "menstruating":
                continue
            for band in SOURCE_BANDS.get(row["age_band"], [row["age_band"]]):
                value = _zero_values()
                _put(value, row["indicator"], row)
                key = (band, SEX[row["sex"]])
                diffs[key][row["indicator"]] = value[row["indicator"]] - base[key][row["indicator"]]
        for label, _, _ in BANDS:
            if (label, 1) in diffs:
                table.add(BAND_RANGE[label], 1, 1, MENSTRUATION, diffs[(label, 1)])

    @staticmethod
    def _check_kinds(col, prop, table):
        """The kinds of value that IBColName declares are the kinds the table holds."""
        for key in VALUES:
            used = any(v[key] for *_, v in table.rows)
            declared = int(prop[key]) != 0
            if used != declared:
                raise ValueError(f"IBColName {col}: {key} is {'declared' if declared else 'not declared'} "
                                 f"but the table {'has no' if declared else 'has'} values")


    @staticmethod
    def _check_places(col, prop, table):
        """Every value keeps its digits at the places that IBColName gives the nutrient (Digit), at
        which the program shows and rounds it."""
        places = int(prop["Digit"])
        for *_, values in table.rows:
            for key in VALUES:
                value = Decimal(values[key])
                if value != round(value, places):
                    raise ValueError(f"IBColName {col}: {key} {value} has more than its {places} decimal places")


class EnergyTables:
    """Ene and the tables of the energy requirement dialog."""

    def __init__(self, source_dir):
        self.energy = read_rows(os.path.join(source_dir, "dri_2020_energy.csv"))
        self.body = read_rows(os.path.join(source_dir, "dri_2020_reference_body_bmr_pal.csv"))
        self.growth = read_rows(os.path.join(source_dir, "dri_2020_growth_energy_storage.csv"))
        self.school = read_rows(os.path.join(source_dir, "school_standard_weight_coefficients.csv"))

    def ene(self):
        """Base rows by age band, sex and level (ene = EAR; a band with one value for all levels gets
        it under every level), then one addition row per pregnancy code under level 3."""
        header = ["older_min", "older_max", "Sex", "activityLevel", "mens", "Preg", "ene", "EAR"]
        base = defaultdict(dict)
        additions = defaultdict(set)
        for row in self.energy:
            value = number(row["eer_kcal_per_day"])
            if row["life_stage"] == "general":
                base[(row["age_band"], SEX[row["sex"]])][LEVEL[row["pal_level"]]] = value
                continue
            for code, stages in PREGNANCY_STAGES.items():
                if row["life_stage"] in stages:
                    additions[code].add(value)
        rows = []
        for label, _, _ in BANDS:
            lo, hi = BAND_RANGE[label]
            for sex in (0, 1):
                levels = base[(label, sex)]
                if not levels:
                    raise ValueError(f"Ene: no energy requirement for {label} sex {sex}")
                if len(levels) == 1:
                    levels = dict.fromkeys(LEVELS, next(iter(levels.values())))
                for level, value in sorted(levels.items()):
                    rows.append([_age(lo), _age(hi), str(sex), str(level), "0", "0", fmt(value), fmt(value)])
        for code in sorted(PREGNANCY_STAGES):
            if len(additions[code]) != 1:
                raise ValueError(f"Ene: pregnancy code {code} needs one addition, got {sorted(additions[code])}")
            value = fmt(additions[code].pop())
            rows.append([_age(PREGNANCY_AGES[0]), _age(PREGNANCY_AGES[1]), "1", "3", "0", str(code), value, value])
        return csv_text(header, rows)

    def levels(self):
        """(band, level) -> physical activity level; a band with one value gets it under every level."""
        result = {}
        for row in self.body:
            pal = {LEVEL[k]: number(row[f"pal_{k}"]) for k in LEVEL if row[f"pal_{k}"]}
            if len(pal) == 1:
                pal = dict.fromkeys(LEVELS, next(iter(pal.values())))
            for level, value in pal.items():
                previous = result.setdefault((row["age_band"], level), value)
                if previous != value:
                    raise ValueError(f"ActivityLevel: {row['age_band']} level {level} differs by sex")
        return result

    def activity_level(self):
        rows = []
        for (label, level), value in sorted(self.levels().items(), key=lambda kv: (BAND_RANGE[kv[0][0]], kv[0][1])):
            lo, hi = BAND_RANGE[label]
            rows.append([_age(lo), _age(hi), str(level), fmt(value)])
        return csv_text(["older_min", "older_max", "activityLevel", "Val"], rows)

    def _by_band(self, source, header, columns):
        """One row per age band and sex of a source with the given value columns (bands without
        values are left out)."""
        rows = []
        for row in source:
            if not all(row[c] for c in columns):
                continue
            lo, hi = BAND_RANGE[row["age_band"]]
            rows.append([_age(lo), _age(hi), str(SEX[row["sex"]])] + [fmt(number(row[c])) for c in columns])
        rows.sort(key=lambda r: (Decimal(r[0]), r[2]))
        return csv_text(header, rows)

    def bm_standard(self):
        return self._by_band(self.body, ["older_min", "older_max", "Sex", "BMBase", "Val"],
                             ["bmr_std_kcal_per_kg_day", "bmr_at_ref_weight_kcal_day"])

    def reference_body(self):
        return self._by_band(self.body, ["older_min", "older_max", "Sex", "Tall", "Weight"],
                             ["ref_height_cm", "ref_weight_kg"])

    def inc_weight(self):
        return self._by_band(self.growth, ["older_min", "older_max", "Sex", "Val"], ["weight_gain_kg_per_year"])

    def store_up(self):
        return self._by_band(self.growth, ["older_min", "older_max", "Sex", "UpEnergy", "DeEnergy"],
                             ["energy_storage_kcal_per_day", "tissue_energy_density_kcal_per_g"])

    def base_weight(self):
        """Standard-weight coefficients by completed year of age: an age of n years up to n.99."""
        rows = []
        for row in self.school:
            age = number(row["age"])
            rows.append([fmt(age), fmt(age + Decimal("0.99")), str(SEX[row["sex"]]), row["a"], row["b"]])
        rows.sort(key=lambda r: (r[2], Decimal(r[0])))
        return csv_text(["older_min", "older_max", "Sex", "a", "b"], rows)


def check_activity_levels(act_levels, ene_csv):
    """Every level that ActLevel offers for an age has an Ene row for both sexes."""
    import csv
    import io
    ene = [r for r in csv.DictReader(io.StringIO(ene_csv)) if r["Preg"] == "0"]
    ages = [Decimal(m) / 100 for m in range(12)] + [Decimal(a) for a in range(1, 121)]
    for item in act_levels:
        lo, hi, level = Decimal(item["Oldermin"]), Decimal(item["Oldermax"]), item["ActivityLevel"]
        for age in (a for a in ages if lo <= a <= hi):
            for sex in ("0", "1"):
                if not any(r["activityLevel"] == level and r["Sex"] == sex
                           and Decimal(r["older_min"]) <= age <= Decimal(r["older_max"]) for r in ene):
                    raise ValueError(f"ActLevel offers level {level} at age {age}, but Ene has no row for sex {sex}")
