"""The ingredient master (zmst, Zmst2) and its units (tan_m, tan_m2) from the food composition
table, eighth revision, 2023 supplement, with its fatty-acid volume."""

import os

from common import csv_text, marker_value, read_rows
from groups import GroupRules

MAIN = "mext_fct_2023_main.csv"
FATTY_ACIDS = "mext_fct_2023_fatty_acids_summary.csv"
INDIVIDUAL_FATTY_ACIDS = "mext_fct_2023_fatty_acids_ara_epa_dha.csv"

# Ingredient-master column -> (source file, source column). Every nutrient column that a reader
# copies is here; Sol and Ins (soluble and insoluble fibre) have no column in the main table and
# keep their default 0.
SOURCES = {
    "Enj": (MAIN, "enerc_kj"), "Ene": (MAIN, "enerc_kcal"), "Wat": (MAIN, "water_g"),
    "Ami": (MAIN, "protcaa_g"), "Pro": (MAIN, "prot_g"), "Tri": (MAIN, "fatnlea_g"),
    "Cho": (MAIN, "chole_mg"), "Lip": (MAIN, "fat_g"),
    "Fac": (FATTY_ACIDS, "facid_g"), "Sat": (FATTY_ACIDS, "fasat_g"), "Mon": (FATTY_ACIDS, "fams_g"),
    "Pol": (FATTY_ACIDS, "fapu_g"), "Pn3": (FATTY_ACIDS, "fapun3_g"), "Pn6": (FATTY_ACIDS, "fapun6_g"),
    "Ara": (INDIVIDUAL_FATTY_ACIDS, "ara_mg"), "Epa": (INDIVIDUAL_FATTY_ACIDS, "epa_mg"),
    "Dha": (INDIVIDUAL_FATTY_ACIDS, "dha_mg"),
    "Vlm": (MAIN, "choavlm_g"), "Vld": (MAIN, "choavldf_g"), "Tot": (MAIN, "fib_g"),
    "Ply": (MAIN, "polyl_g"), "Car": (MAIN, "chocdf_g"), "Ora": (MAIN, "oa_g"), "Ash": (MAIN, "ash_g"),
    "Nat": (MAIN, "na_mg"), "Kal": (MAIN, "k_mg"), "Cal": (MAIN, "ca_mg"), "Mag": (MAIN, "mg_mg"),
    "Pho": (MAIN, "p_mg"), "Iro": (MAIN, "fe_mg"), "Zin": (MAIN, "zn_mg"), "Cop": (MAIN, "cu_mg"),
    "Man": (MAIN, "mn_mg"), "Iod": (MAIN, "id_ug"), "Sel": (MAIN, "se_ug"), "Chr": (MAIN, "cr_ug"),
    "Mol": (MAIN, "mo_ug"), "Ret": (MAIN, "retol_ug"), "Caa": (MAIN, "carta_ug"), "Cab": (MAIN, "cartb_ug"),
    "Cry": (MAIN, "crypxb_ug"), "Bca": (MAIN, "cartbeq_ug"), "Ere": (MAIN, "vita_rae_ug"),
    "ViD": (MAIN, "vitd_ug"), "ToA": (MAIN, "tocpha_mg"), "ToB": (MAIN, "tocphb_mg"),
    "ToG": (MAIN, "tocphg_mg"), "ToD": (MAIN, "tocphd_mg"), "ViK": (MAIN, "vitk_ug"),
    "VB1": (MAIN, "thia_mg"), "VB2": (MAIN, "ribf_mg"), "Nia": (MAIN, "nia_mg"), "Eni": (MAIN, "ne_mg"),
    "VB6": (MAIN, "vitb6a_mg"), "B12": (MAIN, "vitb12_ug"), "Fol": (MAIN, "fol_ug"),
    "Pan": (MAIN, "pantac_mg"), "Bio": (MAIN, "biot_ug"), "ViC": (MAIN, "vitc_mg"), "Alc": (MAIN, "alc_g"),
    "Esa": (MAIN, "nacl_eq_g"),
    "Cvl": (MAIN, "choavl_g"),
}

MASTER_HEADER = ["PecNo", "Code", "FindNo", "Name", "D_S", "syou_cd", "tou_cd", "zin_cd", "Ref", "Wca"]
UNIT_HEADER = ["Z_Code", "PecNo", "tan_cd", "tan", "jun", "jyuuryou"]


def master_rows(source_dir, nutrient_columns, rules: GroupRules):
    """(header, rows) of the ingredient master: one row per food in food-number order, PecNo from 1."""
    main = read_rows(os.path.join(source_dir, MAIN))
    extra = {name: {r["food_number"]: r for r in read_rows(os.path.join(source_dir, name))}
             for name in (FATTY_ACIDS, INDIVIDUAL_FATTY_ACIDS)}
    columns = list(nutrient_columns) + [c for c in SOURCES if c not in nutrient_columns]
    missing = [c for c in nutrient_columns if c not in SOURCES]
    if missing:
        raise ValueError(f"no source for the nutrient columns {missing}")
    header = MASTER_HEADER + columns + ["Text"]
    rows = []
    for pec_no, food in enumerate(sorted(main, key=lambda r: r["food_number"]), start=1):
        code = food["food_number"]
        values = {}
        for col in columns:
            file, source_col = SOURCES[col]
            record = food if file == MAIN else extra[file].get(code)
            # A food that the fatty-acid volume does not list has 0 for its fatty acids.
            values[col] = marker_value(record[source_col], f"{code} {source_col}") if record else "0"
        groups = rules.classify(food, values)
        rows.append([str(pec_no), code, food["index_number"], food["food_name"], groups.d_s,
                     groups.syou_cd, groups.tou_cd, groups.zin_cd, marker_value(food["refuse_pct"], code), "0"]
                    + [values[c] for c in columns] + [food["remarks"]])
    return header, rows


def unit_rows(master_header, master):
    """A gram and a kilogram unit for every ingredient."""
    code_at, pec_at = master_header.index("Code"), master_header.index("PecNo")
    rows = []
    for row in master:
        rows.append([row[code_at], row[pec_at], "1", "g", "1", "1"])
        rows.append([row[code_at], row[pec_at], "2", "kg", "2", "1000"])
    return UNIT_HEADER, rows


def outputs(source_dir, nutrient_columns, rules):
    """The CSV files of the ingredient master and its units, both copies, by file name."""
    header, master = master_rows(source_dir, nutrient_columns, rules)
    master_csv = csv_text(header, master)
    units_csv = csv_text(*unit_rows(header, master))
    return {"zmst.csv": master_csv, "Zmst2.csv": master_csv, "tan_m.csv": units_csv, "tan_m2.csv": units_csv}
