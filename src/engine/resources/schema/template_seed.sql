-- Rows the template database carries: the catalogue of rejection reasons.
INSERT INTO FByS (FByY) VALUES ('投标文件未按招标文件要求签字盖章');
