-- The widths of the text columns that the company and table screens check before they write,
-- on every engine: a text longer than its column is refused, never cut.
CREATE TABLE larghezze_colonne (
    tabella TEXT NOT NULL,
    colonna TEXT NOT NULL,
    larghezza INTEGER NOT NULL,
    PRIMARY KEY (tabella, colonna)
);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('intesta', 'intesta', 60),
    ('intesta', 'indiriz', 60),
    ('intesta', 'cap', 10),
    ('intesta', 'citta', 50),
    ('intesta', 'prov', 5),
    ('intesta', 'piva', 16),
    ('intesta', 'codfisc', 16),
    ('intesta', 'titol', 60),
    ('intesta', 'tel', 20),
    ('intesta', 'tel2', 20),
    ('intesta', 'tel3', 20),
    ('intesta', 'cell1', 20),
    ('intesta', 'cell2', 20),
    ('intesta', 'fax', 20),
    ('intesta', 'sito', 100),
    ('intesta', 'mail', 100),
    ('intesta', 'docfisc', 100),
    ('intesta', 'noteg', 255),
    ('intesta', 'aspetto', 50),
    ('intesta', 'notegon', 255),
    ('intesta', 'annoc', 4),
    ('intesta', 'privacy', 60),
    ('intesta', 'suff', 3),
    ('intesta', 'impbol', 10),
    ('intesta', 'ipreg', 50),
    ('intesta', 'stampric', 255),
    ('intesta', 'i', 10),
    ('intesta', 'ii', 10),
    ('intesta', 'iii', 10),
    ('intesta', 'iv', 10),
    ('intesta', 'fta', 10),
    ('intesta', 'ftd', 10),
    ('intesta', 'pw3', 12),
    ('intesta', 'note', 255);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('magaz', 'sigla', 2),
    ('magaz', 'descrizione', 50),
    ('magaz', 'via', 60),
    ('magaz', 'città', 50),
    ('magaz', 'prov', 5),
    ('magaz', 'tel', 20);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('venditore', 'nome', 30),
    ('venditore', 'pv', 2);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('stagione', 'nome', 30);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('marche', 'cod', 10),
    ('marche', 'descr', 50);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('categ', 'codice', 20),
    ('categ', 'descr', 50),
    ('categ', 'um', 5),
    ('categ', 'tagclr', 10),
    ('categ', 'ordine', 10);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('udb', 'codice', 10),
    ('udb', 'descr', 50);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('banca', 'codice', 10),
    ('banca', 'descr', 50),
    ('banca', 'abi', 5),
    ('banca', 'cab', 5),
    ('banca', 'filiale', 50),
    ('banca', 'iban', 34);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('campagne', 'codice', 10),
    ('campagne', 'descr', 50),
    ('campagne', 'abi', 5),
    ('campagne', 'cab', 5),
    ('campagne', 'filiale', 50),
    ('campagne', 'iban', 34);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('corrieri', 'codice', 10),
    ('corrieri', 'descr', 50);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('pagam', 'descr', 50);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('causali', 'descr', 50),
    ('causali', 'estesa', 255);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('matricole', 'codice', 30),
    ('matricole', 'imei', 30);

INSERT INTO larghezze_colonne (tabella, colonna, larghezza) VALUES
    ('tagclr', 'id', 10),
    ('tagclr', 'd0', 8),
    ('tagclr', 'd1', 8),
    ('tagclr', 'd2', 8),
    ('tagclr', 'd3', 8),
    ('tagclr', 'd4', 8),
    ('tagclr', 'd5', 8),
    ('tagclr', 'd6', 8),
    ('tagclr', 'd7', 8),
    ('tagclr', 'd8', 8),
    ('tagclr', 'd9', 8),
    ('tagclr', 'd10', 8),
    ('tagclr', 'd11', 8),
    ('tagclr', 'd12', 8),
    ('tagclr', 'd13', 8),
    ('tagclr', 'd14', 8),
    ('tagclr', 'd15', 8),
    ('tagclr', 'd16', 8),
    ('tagclr', 'd17', 8),
    ('tagclr', 'd18', 8),
    ('tagclr', 'd19', 8),
    ('tagclr', 'd20', 8),
    ('tagclr', 'd21', 8),
    ('tagclr', 'd22', 8),
    ('tagclr', 'd23', 8),
    ('tagclr', 'd24', 8),
    ('tagclr', 'd25', 8);
