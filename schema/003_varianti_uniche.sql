-- One variant per article, size and colour, so that two workstations creating the same variant
-- at once get the same row. Variants already doubled are merged into the first one (the lowest
-- barcode): it keeps its size and colour descriptions, takes the sum of the quantities of all of
-- them, takes an alternative code from the others when it has none, and the register's rows of
-- the article that name a merged barcode name the kept one, so that the stock recalculation
-- still finds every movement.
CREATE TABLE varianti_doppie AS
SELECT d.CodBarre AS doppia,
       (SELECT MIN(k.CodBarre) FROM TabTag k WHERE k.Codice = d.Codice AND k.CT = d.CT AND k.CC = d.CC) AS tenuta,
       d.Codice AS codice
FROM TabTag d
WHERE d.CodBarre > (SELECT MIN(k.CodBarre) FROM TabTag k WHERE k.Codice = d.Codice AND k.CT = d.CT AND k.CC = d.CC);

UPDATE TabTag SET
    MG000 = COALESCE(MG000, 0) + (SELECT COALESCE(SUM(d.MG000), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG001 = COALESCE(MG001, 0) + (SELECT COALESCE(SUM(d.MG001), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG002 = COALESCE(MG002, 0) + (SELECT COALESCE(SUM(d.MG002), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG003 = COALESCE(MG003, 0) + (SELECT COALESCE(SUM(d.MG003), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG004 = COALESCE(MG004, 0) + (SELECT COALESCE(SUM(d.MG004), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG005 = COALESCE(MG005, 0) + (SELECT COALESCE(SUM(d.MG005), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG006 = COALESCE(MG006, 0) + (SELECT COALESCE(SUM(d.MG006), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG007 = COALESCE(MG007, 0) + (SELECT COALESCE(SUM(d.MG007), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG008 = COALESCE(MG008, 0) + (SELECT COALESCE(SUM(d.MG008), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre),
    MG009 = COALESCE(MG009, 0) + (SELECT COALESCE(SUM(d.MG009), 0) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre WHERE v.tenuta = TabTag.CodBarre)
WHERE CodBarre IN (SELECT tenuta FROM varianti_doppie);

UPDATE TabTag SET CodAlt = (SELECT MIN(d.CodAlt) FROM TabTag d JOIN varianti_doppie v ON v.doppia = d.CodBarre
                            WHERE v.tenuta = TabTag.CodBarre AND d.CodAlt <> '')
WHERE COALESCE(CodAlt, '') = ''
  AND CodBarre IN (SELECT v.tenuta FROM varianti_doppie v JOIN TabTag d ON d.CodBarre = v.doppia WHERE d.CodAlt <> '');

UPDATE movimenti SET CodBarre = (SELECT v.tenuta FROM varianti_doppie v WHERE v.doppia = movimenti.CodBarre)
WHERE CodBarre IN (SELECT doppia FROM varianti_doppie)
  AND CodArt = (SELECT v.codice FROM varianti_doppie v WHERE v.doppia = movimenti.CodBarre);

DELETE FROM TabTag WHERE CodBarre IN (SELECT doppia FROM varianti_doppie);

DROP TABLE varianti_doppie;

CREATE UNIQUE INDEX ux_TabTag_Codice_CT_CC ON TabTag (Codice, CT, CC);
