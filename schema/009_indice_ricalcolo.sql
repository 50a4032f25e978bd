-- The stock recalculation reads the whole register in article order: every column it takes is
-- in this index, so the pass never leaves it for the table, row by row in random order. The
-- date and time stay after the code, for the searches and reports of one article by period.
DROP INDEX ix_movimenti_CodArt_Data;
CREATE INDEX ix_movimenti_CodArt_Data ON movimenti (CodArt, Data, orario, ID, CodBarre, Tipo, Tgl, Qta, Totale, OrigPV, PuntoV, Arrivi, NR);
