#!/usr/bin/env python3
"""Converts the raw public tables (../shared/data, see its SOURCES.md) into the reference data that
svbuild-db loads: data/csv/*.csv, data/schema/SVIntakeBase.sql and data/links/reference.csv; and
writes data/schema/ZMSTFM.sql, the reference copies, from the tables of data/schema/ZMSTF.sql.

    convert.py [--source DIR]          write the files
    convert.py [--source DIR] --check  compare instead of writing; exit 1 when a file differs

The rules are described in README.md beside this script. Handwritten inputs in data/csv (ColName,
IBColName, the group masters and the small lookups) are read, not written; ColName2 is ColName.
Exit code 77 means that the raw tables were not found (the check is then skipped).
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dri  # noqa: E402
import foods  # noqa: E402
from common import read_rows  # noqa: E402
from groups import GroupRules  # noqa: E402

DATA = os.path.dirname(HERE)
SKIP = 77

# Tables of the ingredient database files whose rows are handwritten or converted here.
ZMSTF_TABLES = ["zmst", "tan_m", "ColName", "IBColName", "OrderNameList", "bun_m", "tounyou_m", "zin_m"]
# Tables of the ingredient database that ship empty: the rate changes still to be recalculated.
ZMSTF_EMPTY_TABLES = ["w_chg_zai"]
# The maker's reference copies in ZMSTFM.mdb: copy -> table of ZMSTF.mdb with the same layout.
REFERENCE_COPIES = {"Zmst2": "zmst", "tan_m2": "tan_m", "ColName2": "ColName"}
ZMSTFM_TABLES = list(REFERENCE_COPIES)

INTAKE_LOOKUPS = """\
-- Age classes offered for eating groups; OlderMin is the age the group is evaluated at.
CREATE TABLE GenerationsItem (
    ID INTEGER NOT NULL PRIMARY KEY,
    Generation TEXT NOT NULL,
    OlderMin REAL NOT NULL,
    OlderMax REAL NOT NULL
);

-- Pregnancy and lactation codes: 0 none, 1 early, 2 mid, 3 late pregnancy, 4 lactation.
CREATE TABLE PregItem (
    Preg INTEGER NOT NULL PRIMARY KEY,
    Caption TEXT NOT NULL
);

-- Menstruation flag: 0 none, 1 menstruating.
CREATE TABLE MensItem (
    mens INTEGER NOT NULL PRIMARY KEY,
    Caption TEXT NOT NULL
);

-- Activity levels offered for an age range (Combo is the entry of the activity box).
CREATE TABLE ActLevel (
    ActivityLevel INTEGER NOT NULL,
    Oldermin REAL NOT NULL,
    Oldermax REAL NOT NULL,
    AVmin REAL NOT NULL DEFAULT 0,
    AVmax REAL NOT NULL DEFAULT 0,
    Combo TEXT NOT NULL,
    caption TEXT NOT NULL DEFAULT '',
    PrtCaption TEXT NOT NULL DEFAULT ''
);

-- Physical activity level (a factor) by age range and activity level.
CREATE TABLE ActivityLevel (
    older_min REAL NOT NULL,
    older_max REAL NOT NULL,
    activityLevel INTEGER NOT NULL,
    Val REAL NOT NULL DEFAULT 0
);

-- Basal metabolism: standard per kg of body weight (BMBase) and per day at the reference weight.
CREATE TABLE BMStandardVal (
    older_min REAL NOT NULL,
    older_max REAL NOT NULL,
    Sex INTEGER NOT NULL,
    BMBase REAL NOT NULL DEFAULT 0,
    Val REAL NOT NULL DEFAULT 0
);

-- Weight gain of children, kg per year.
CREATE TABLE IncWeight (
    older_min REAL NOT NULL,
    older_max REAL NOT NULL,
    Sex INTEGER NOT NULL,
    Val REAL NOT NULL DEFAULT 0
);

-- Energy stored in the tissue children gain: kcal per day and kcal per gram.
CREATE TABLE StoreUpEnergy (
    older_min REAL NOT NULL,
    older_max REAL NOT NULL,
    Sex INTEGER NOT NULL,
    UpEnergy REAL NOT NULL DEFAULT 0,
    DeEnergy REAL NOT NULL DEFAULT 0
);

-- Reference height (cm) and weight (kg).
CREATE TABLE ReferenceBody (
    older_min REAL NOT NULL,
    older_max REAL NOT NULL,
    Sex INTEGER NOT NULL,
    Tall REAL NOT NULL DEFAULT 0,
    Weight REAL NOT NULL DEFAULT 0
);

-- Standard weight of school children by height: a x height (cm) - b.
CREATE TABLE BaseWeightC (
    older_min REAL NOT NULL,
    older_max REAL NOT NULL,
    Sex INTEGER NOT NULL,
    a REAL NOT NULL,
    b REAL NOT NULL
);

-- Estimated energy requirement (ene, repeated in EAR): base rows by age, sex and activity level
-- (Preg 0), and one addition row per pregnancy and lactation code under activity level 3.
CREATE TABLE Ene (
    older_min REAL NOT NULL,
    older_max REAL NOT NULL,
    Sex INTEGER NOT NULL,
    activityLevel INTEGER NOT NULL,
    mens INTEGER NOT NULL DEFAULT 0,
    Preg INTEGER NOT NULL DEFAULT 0,
    ene REAL NOT NULL DEFAULT 0,
    EAR REAL NOT NULL DEFAULT 0,
    RDA REAL NOT NULL DEFAULT 0,
    AI REAL NOT NULL DEFAULT 0,
    UL REAL NOT NULL DEFAULT 0,
    DG REAL NOT NULL DEFAULT 0,
    GoalUL REAL NOT NULL DEFAULT 0
);
"""

NUTRIENT_TABLE = """CREATE TABLE {name} (older_min REAL NOT NULL, older_max REAL NOT NULL, Sex INTEGER NOT NULL, \
mens INTEGER NOT NULL DEFAULT 0, preg INTEGER NOT NULL DEFAULT 0, EAR REAL NOT NULL DEFAULT 0, \
RDA REAL NOT NULL DEFAULT 0, AI REAL NOT NULL DEFAULT 0, UL REAL NOT NULL DEFAULT 0, DG REAL NOT NULL DEFAULT 0, \
GoalUL REAL NOT NULL DEFAULT 0);"""

INTAKE_LOOKUP_TABLES = ["GenerationsItem", "PregItem", "MensItem", "ActLevel", "ActivityLevel", "BMStandardVal",
                        "IncWeight", "StoreUpEnergy", "ReferenceBody", "BaseWeightC", "Ene"]


def find_source():
    """The raw tables: ../shared/data from the repository or from any folder above it."""
    folder = DATA
    while True:
        candidate = os.path.join(folder, "shared", "data")
        if os.path.exists(os.path.join(candidate, "SOURCES.md")):
            return candidate
        parent = os.path.dirname(folder)
        if parent == folder:
            return None
        folder = parent


def intake_schema(nutrient_tables):
    lines = ["-- SVIntakeBase.mdb: the dietary reference intakes (2020 edition) and their lookup tables.",
             "-- Written by data/convert/convert.py; change the script, not this file.",
             "CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);", "", INTAKE_LOOKUPS,
             "-- One reference table per intake-standard nutrient (IBColName.Col): rows by age range, sex,",
             "-- menstruation (mens 0/1) and pregnancy code (preg 0 base, 1-4 pregnancy and lactation,",
             "-- 5 menstruation); values 0 where the reference gives none."]
    lines += [NUTRIENT_TABLE.format(name=name) for name in nutrient_tables]
    return "\n".join(lines) + "\n"


def reference_copies_schema():
    """ZMSTFM.sql: the blocks of ZMSTF.sql (a comment, a CREATE TABLE and its indexes, separated by
    blank lines) that define the copied tables, under the names of the copies."""
    with open(os.path.join(DATA, "schema", "ZMSTF.sql"), encoding="utf-8") as f:
        blocks = f.read().split("\n\n")
    parts = ["-- ZMSTFM.mdb: the maker's reference copies of the ingredient master, its units and its nutrient\n"
             "-- names, as shipped; the reset command and the data fixer read them.\n"
             "-- Written by data/convert/convert.py from the tables of ZMSTF.sql; change those, not this file.\n"
             "CREATE TABLE Dummy (ID INTEGER PRIMARY KEY);"]
    for copy, table in REFERENCE_COPIES.items():
        block = next((b for b in blocks if re.search(rf"^CREATE TABLE {table} \(", b, re.M)), None)
        if block is None:
            raise ValueError(f"ZMSTF.sql defines no table {table}")
        parts.append(re.sub(rf"\b{table}(?=\b|_)", copy, block.strip()))
    return "\n\n".join(parts) + "\n"


def links(nutrient_tables):
    rows = ["DBName,TableName,LinkName"]
    for file, tables in (("ZMSTF.mdb", ZMSTF_TABLES + ZMSTF_EMPTY_TABLES), ("ZMSTFM.mdb", ZMSTFM_TABLES),
                         ("SVIntakeBase.mdb", INTAKE_LOOKUP_TABLES + nutrient_tables)):
        rows += [f"{file},{t},{t}" for t in tables]
    return "\n".join(rows) + "\n"


def outputs(source):
    """Every generated file, by its path relative to data/."""
    csv_dir = os.path.join(DATA, "csv")
    col_names = read_rows(os.path.join(csv_dir, "ColName.csv"))
    properties = read_rows(os.path.join(csv_dir, "IBColName.csv"))
    rules = GroupRules(os.path.join(HERE, "group_rules.csv"))

    files = {f"csv/{name}": text
             for name, text in foods.outputs(source, [r["Col"] for r in col_names], rules).items()}
    with open(os.path.join(csv_dir, "ColName.csv"), encoding="utf-8") as f:
        files["csv/ColName2.csv"] = f.read()

    tables = dri.NutrientTables(source, properties)
    nutrient_tables = [p["Col"] for p in properties if p["Col"] != "Ene"]
    for col in nutrient_tables:
        files[f"csv/{col}.csv"] = tables.table(col).csv()
    energy = dri.EnergyTables(source)
    files["csv/Ene.csv"] = energy.ene()
    files["csv/ActivityLevel.csv"] = energy.activity_level()
    files["csv/BMStandardVal.csv"] = energy.bm_standard()
    files["csv/IncWeight.csv"] = energy.inc_weight()
    files["csv/StoreUpEnergy.csv"] = energy.store_up()
    files["csv/ReferenceBody.csv"] = energy.reference_body()
    files["csv/BaseWeightC.csv"] = energy.base_weight()
    dri.check_activity_levels(read_rows(os.path.join(csv_dir, "ActLevel.csv")), files["csv/Ene.csv"])

    files["schema/SVIntakeBase.sql"] = intake_schema(nutrient_tables)
    files["schema/ZMSTFM.sql"] = reference_copies_schema()
    files["links/reference.csv"] = links(nutrient_tables)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", help="folder of the raw tables (default: shared/data above the repository)")
    parser.add_argument("--check", action="store_true", help="compare with the files in data/ instead of writing")
    args = parser.parse_args()
    source = args.source or find_source()
    if not source or not os.path.isdir(source):
        print("convert.py: the raw tables (shared/data) were not found", file=sys.stderr)
        return SKIP
    files = outputs(source)
    differ = []
    for relative, text in sorted(files.items()):
        path = os.path.join(DATA, relative)
        if args.check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        differ.append(relative)
            except FileNotFoundError:
                differ.append(relative)
            continue
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    if differ:
        print("convert.py: these files differ from a new conversion:\n  " + "\n  ".join(differ), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
