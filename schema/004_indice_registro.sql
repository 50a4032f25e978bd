-- The register searched by period: a store, a customer or a supplier are tested on the index
-- itself, so that only the rows found are read from the table, however many the period holds.
DROP INDEX ix_movimenti_Data_PuntoV;
CREATE INDEX ix_movimenti_Data_PuntoV ON movimenti (Data, PuntoV, Cliente, Forn);
