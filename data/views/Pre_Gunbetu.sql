-- The food groups in print order.
SELECT jun, dai_cd, dai_name, syou_cd, syou_name FROM bun_m ORDER BY jun
