-- The ingredient lines of the previous version's menu groups, from its linked table 献立明細ﾃﾞｰﾀ.
SELECT "献立ｷｰ", "献立日付", "食事区分" AS meal, "料理№", "ﾚｺｰﾄﾞ番号", "栄大ｺｰﾄﾞ", "正味量"
FROM "献立明細ﾃﾞｰﾀ"
