-- Delivery notes handed over (NOTA DI CONSEGNA) and invoices at the reduced VAT rate are numbered
-- in series of their own, as every other kind of document is.
ALTER TABLE NumDoc ADD COLUMN NumCO BIGINT DEFAULT 0;
ALTER TABLE NumDoc ADD COLUMN NumPC BIGINT DEFAULT 0;

-- Document rows whose goods left stock at the till, which registered the sale: saving the
-- document again must neither give them back nor register them a second time.
ALTER TABLE CorpoR ADD COLUMN DaCassa INTEGER DEFAULT 0;
