-- The basic data of every person with the texts that reports print: age (months under one year),
-- sex, height, weight, menstruation, pregnancy or lactation, and the activity level (the first
-- three characters of its entry, preferring the entry offered for the person's age).
SELECT p.*,
       '年齢：' || CASE WHEN p.age < 1 THEN printf('%g', RoundHalfUp(p.age * 100, 0)) || 'ヶ月'
                        ELSE printf('%g', p.age) || '歳' END AS prtAge,
       '性別：' || CASE WHEN p.sex = 1 THEN '女性' ELSE '男性' END AS prtSex,
       '身長：' || printf('%g', p.tall) || 'cm' AS prtTall,
       '体重：' || printf('%g', p.weight) || 'kg' AS prtWeight,
       CASE WHEN p.mens = 1 THEN '(月経あり)' ELSE '' END AS prtMens,
       CASE WHEN p.preg <> 0 THEN coalesce((SELECT Caption FROM PregItem WHERE Preg = p.preg), '') ELSE '' END AS prtPreg,
       '身体活動区分：' || substr(coalesce((SELECT a.Combo FROM ActLevel AS a
                                           WHERE a.ActivityLevel = p.ActivityLevel
                                             AND p.age BETWEEN a.Oldermin AND a.Oldermax LIMIT 1),
                                          (SELECT a.Combo FROM ActLevel AS a
                                           WHERE a.ActivityLevel = p.ActivityLevel LIMIT 1), ''), 1, 3) AS prtCaption
FROM ParsonalData AS p
