-- The widths of the partners' text fields, checked before a partner is written. The VAT field
-- takes 16 characters: a tax code typed there instead of a VAT number is kept whole.
INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('clienti', 'tipo', 1),
    ('clienti', 'nominativo', 50),
    ('clienti', 'titol', 50),
    ('clienti', 'via', 50),
    ('clienti', 'cap', 5),
    ('clienti', 'citta', 50),
    ('clienti', 'prov', 4),
    ('clienti', 'piva', 16),
    ('clienti', 'codfisc', 16),
    ('clienti', 'tel', 16),
    ('clienti', 'tel2', 16),
    ('clienti', 'tel3', 16),
    ('clienti', 'cell', 16),
    ('clienti', 'cell2', 16),
    ('clienti', 'fax', 16),
    ('clienti', 'fidelity', 7),
    ('clienti', 'dest', 50),
    ('clienti', 'dest2', 50),
    ('clienti', 'sito', 50),
    ('clienti', 'email', 50),
    ('clienti', 'periodo', 1);
