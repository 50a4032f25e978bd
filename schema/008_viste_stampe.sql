-- The views the reports read. Conditions are never part of a view: the reports bind them.

-- Movement rows with the article's fit, which the register does not carry.
CREATE VIEW QMovim AS
SELECT m.ID, m.NR, m.Data, m.orario, m.AMPM, m.Tipo, m.Cliente, m.CodArt, m.CodBarre, m."desc", m.Tgl, m.Clr,
       m.Stag, m.Qta, m.Prezzo, m.Sconto, m.Totale, m.AIva, m.Oper, m.Forn, m.Marca, m.Categ,
       COALESCE(a.UDB, '') AS UDB, m.Colloc, m.RepRg, m.PuntoV, m.OrigPV, COALESCE(m.Arrivi, 0) AS Arrivi
FROM movimenti m
LEFT JOIN anag a ON a.Codice = m.CodArt;

-- One row per size/colour variant of every article, with the variant's stock in Qta.
CREATE VIEW EXPORT AS
SELECT t.CodBarre AS CodBTG, a.Codice, a.Descrizione, a.Marca, a.Categ, a.Stagione, a.UDB, a.F1, a.UM,
       a.Acquisto, a.V1, a.Cons, a.Iva, t.DC, t.DT,
       t.MG000, t.MG001, t.MG002, t.MG003, t.MG004, t.MG005, t.MG006, t.MG007, t.MG008, t.MG009,
       COALESCE(t.MG000, 0) + COALESCE(t.MG001, 0) + COALESCE(t.MG002, 0) + COALESCE(t.MG003, 0)
       + COALESCE(t.MG004, 0) + COALESCE(t.MG005, 0) + COALESCE(t.MG006, 0) + COALESCE(t.MG007, 0)
       + COALESCE(t.MG008, 0) + COALESCE(t.MG009, 0) AS Qta,
       a.PuntoV, a.Colloc
FROM anag a
JOIN TabTag t ON t.Codice = a.Codice;

-- Supplier orders and the goods that arrived against them, with the variant's size and colour.
CREATE VIEW Arrivi AS
SELECT m.ID, m.Tipo, m.NR AS Nr, m.Data, m.CodArt, m."desc", m.Forn, m.Stag, m.Marca, m.Oper, m.PuntoV, m.OrigPV,
       COALESCE(t.DT, m.Tgl) AS Taglia, COALESCE(t.DC, m.Clr) AS Colore, m.Tgl AS TGL, m.Clr, m.Qta, m.Prezzo,
       m.Totale
FROM movimenti m
LEFT JOIN TabTag t ON t.CodBarre = m.CodBarre AND m.CodBarre <> 0
WHERE m.Tipo = 'ORDINE' OR m.Tipo = 'ACQUISTO';

-- The articles whose stock went below zero.
CREATE VIEW View_2 AS
SELECT Codice FROM anag WHERE Qta < 0;

-- Every report pass selects articles by one of these; movements by period come from
-- ix_movimenti_Data_PuntoV and by article from ix_movimenti_CodArt_Data.
CREATE INDEX ix_anag_Marca ON anag (Marca);
CREATE INDEX ix_anag_F1 ON anag (F1);
CREATE INDEX ix_anag_Categ ON anag (Categ);
CREATE INDEX ix_anag_PuntoV ON anag (PuntoV);
