-- Base tables of the shop database. The identity and money macros are expanded
-- by the schema loader for the engine in use. Money is a 64-bit count of
-- ten-thousandths of a euro.

-- Articles (one row per article code) with prices, stock counters and attributes.
CREATE TABLE anag (
    CodBarre {ID},
    Codice TEXT NOT NULL UNIQUE,
    CodAlt TEXT DEFAULT '',
    Descrizione TEXT DEFAULT '',
    Marca TEXT DEFAULT '',
    Categ TEXT DEFAULT '',
    UDB TEXT DEFAULT '',
    Stagione TEXT DEFAULT '',
    TabTag TEXT DEFAULT '',
    F1 TEXT DEFAULT '',
    F2 TEXT DEFAULT '',
    F3 TEXT DEFAULT '',
    F4 TEXT DEFAULT '',
    UM TEXT DEFAULT '',
    Iva DOUBLE PRECISION DEFAULT 0,
    Acquisto {MONEY} DEFAULT 0,
    Cons {MONEY} DEFAULT 0,
    RicLis DOUBLE PRECISION DEFAULT 0,
    V1 {MONEY} DEFAULT 0,
    V2 {MONEY} DEFAULT 0,
    V3 {MONEY} DEFAULT 0,
    V4 {MONEY} DEFAULT 0,
    V1Iva {MONEY} DEFAULT 0,
    V2Iva {MONEY} DEFAULT 0,
    V3Iva {MONEY} DEFAULT 0,
    V4Iva {MONEY} DEFAULT 0,
    RS1 DOUBLE PRECISION DEFAULT 0,
    RS2 DOUBLE PRECISION DEFAULT 0,
    RS3 DOUBLE PRECISION DEFAULT 0,
    RS4 DOUBLE PRECISION DEFAULT 0,
    Sc1 DOUBLE PRECISION DEFAULT 0,
    Sc2 DOUBLE PRECISION DEFAULT 0,
    Sc3 DOUBLE PRECISION DEFAULT 0,
    Sc4 DOUBLE PRECISION DEFAULT 0,
    Sconto DOUBLE PRECISION DEFAULT 0,
    TabSconti TEXT DEFAULT '',
    Qta INTEGER DEFAULT 0,
    QtaA INTEGER DEFAULT 0,
    QtaV INTEGER DEFAULT 0,
    QtaO INTEGER DEFAULT 0,
    QtaRB INTEGER DEFAULT 0,
    QtaRF INTEGER DEFAULT 0,
    QtaG INTEGER DEFAULT 0,
    QtaN INTEGER DEFAULT 0,
    Scorta INTEGER DEFAULT 0,
    PrezM {MONEY} DEFAULT 0,
    CoefM DOUBLE PRECISION DEFAULT 0,
    DtUC DATE,
    Colloc TEXT DEFAULT '',
    RepRg TEXT DEFAULT '',
    Note TEXT DEFAULT '',
    PuntoV TEXT DEFAULT '',
    Matricola INTEGER DEFAULT 0,
    IMG0 TEXT DEFAULT '',
    IMG1 TEXT DEFAULT '',
    IMG2 TEXT DEFAULT '',
    IMG3 TEXT DEFAULT '',
    IMG4 TEXT DEFAULT ''
);

CREATE INDEX ix_anag_CodAlt ON anag (CodAlt);

-- Size/colour variants of an article, with the quantity held in each of warehouses 0-9.
CREATE TABLE TabTag (
    CodBarre {ID},
    Codice TEXT DEFAULT '',
    CodAlt TEXT DEFAULT '',
    CC INTEGER DEFAULT 0,
    DC TEXT DEFAULT '',
    CT INTEGER DEFAULT 0,
    DT TEXT DEFAULT '',
    MG000 INTEGER DEFAULT 0,
    MG001 INTEGER DEFAULT 0,
    MG002 INTEGER DEFAULT 0,
    MG003 INTEGER DEFAULT 0,
    MG004 INTEGER DEFAULT 0,
    MG005 INTEGER DEFAULT 0,
    MG006 INTEGER DEFAULT 0,
    MG007 INTEGER DEFAULT 0,
    MG008 INTEGER DEFAULT 0,
    MG009 INTEGER DEFAULT 0
);

CREATE INDEX ix_TabTag_Codice ON TabTag (Codice);
CREATE INDEX ix_TabTag_CodAlt ON TabTag (CodAlt);

-- Movement register: one row per goods or money line of every till, purchase, transfer and document operation.
CREATE TABLE movimenti (
    ID {ID},
    NR TEXT DEFAULT '',
    Data DATE,
    orario TEXT DEFAULT '',
    AMPM TEXT DEFAULT '',
    Tipo TEXT DEFAULT '',
    Cliente TEXT DEFAULT '',
    CodArt TEXT DEFAULT '',
    -- Manufacturer barcodes do not fit in 32 bits
    CodBarre BIGINT DEFAULT 0,
    -- DESC is a reserved word, so the name is quoted in lower case
    "desc" TEXT DEFAULT '',
    Tgl TEXT DEFAULT '',
    Clr TEXT DEFAULT '',
    Stag TEXT DEFAULT '',
    Qta INTEGER DEFAULT 0,
    Prezzo {MONEY} DEFAULT 0,
    Sconto {MONEY} DEFAULT 0,
    Totale {MONEY} DEFAULT 0,
    AIva DOUBLE PRECISION DEFAULT 0,
    Acconto {MONEY} DEFAULT 0,
    Contanti {MONEY} DEFAULT 0,
    Abbuono {MONEY} DEFAULT 0,
    Pos {MONEY} DEFAULT 0,
    Sospeso {MONEY} DEFAULT 0,
    Entrate {MONEY} DEFAULT 0,
    Uscite {MONEY} DEFAULT 0,
    Oper TEXT DEFAULT '',
    Forn TEXT DEFAULT '',
    Marca TEXT DEFAULT '',
    Categ TEXT DEFAULT '',
    Colloc TEXT DEFAULT '',
    RepRg TEXT DEFAULT '',
    TabTag TEXT DEFAULT '',
    Prenot INTEGER DEFAULT 0,
    Prenote TEXT DEFAULT '',
    Telnote TEXT DEFAULT '',
    DtPag DATE,
    Promoz INTEGER DEFAULT 0,
    RigSco INTEGER DEFAULT 0,
    BW INTEGER DEFAULT 0,
    Blocco TEXT DEFAULT '',
    Arrivi INTEGER DEFAULT 0,
    PuntoV TEXT DEFAULT '',
    OrigPV TEXT DEFAULT '',
    -- Only read, by the purchase report and grouped movement filters
    F1 TEXT DEFAULT '',
    UDB TEXT DEFAULT ''
);

-- Lookups by article and date; the stock recalculation also reads the whole register from it,
-- article by article, without touching the rows themselves.
CREATE INDEX ix_movimenti_CodArt_Data ON movimenti (CodArt, Data, orario, ID, CodBarre, Tipo, Tgl, Qta, Totale, OrigPV);
CREATE INDEX ix_movimenti_Data_PuntoV ON movimenti (Data, PuntoV);
CREATE INDEX ix_movimenti_NR ON movimenti (NR);
CREATE INDEX ix_movimenti_CodBarre ON movimenti (CodBarre);

-- Single-row counter of till registration numbers.
CREATE TABLE NRMOV (
    NumRCL BIGINT DEFAULT 0
);

-- Company record (a single row) with letterhead data, till and printing options.
CREATE TABLE intesta (
    Intesta TEXT DEFAULT '',
    Indiriz TEXT DEFAULT '',
    Cap TEXT DEFAULT '',
    Citta TEXT DEFAULT '',
    Prov TEXT DEFAULT '',
    Piva TEXT DEFAULT '',
    CodFisc TEXT DEFAULT '',
    Titol TEXT DEFAULT '',
    Tel TEXT DEFAULT '',
    Tel2 TEXT DEFAULT '',
    Tel3 TEXT DEFAULT '',
    Cell1 TEXT DEFAULT '',
    Cell2 TEXT DEFAULT '',
    Fax TEXT DEFAULT '',
    Sito TEXT DEFAULT '',
    Mail TEXT DEFAULT '',
    DocFisc TEXT DEFAULT '',
    NoteG TEXT DEFAULT '',
    Aspetto TEXT DEFAULT '',
    NoteGon TEXT DEFAULT '',
    AnnoC TEXT DEFAULT '',
    Privacy TEXT DEFAULT '',
    Suff TEXT DEFAULT '',
    ImpBol TEXT DEFAULT '',
    NPar INTEGER DEFAULT 0,
    NNol INTEGER DEFAULT 0,
    ScontoFisso DOUBLE PRECISION DEFAULT 0,
    FiscAcc INTEGER DEFAULT 0,
    Listino INTEGER DEFAULT 0,
    Automatico INTEGER DEFAULT 0,
    PrimaCasa INTEGER DEFAULT 0,
    RegimeMin INTEGER DEFAULT 0,
    Multi INTEGER DEFAULT 0,
    Gasoli INTEGER DEFAULT 0,
    Kelo INTEGER DEFAULT 0,
    NrDec INTEGER DEFAULT 0,
    TipoReg INTEGER DEFAULT 0,
    Comter INTEGER DEFAULT 0,
    IPREG TEXT DEFAULT '',
    StampRic TEXT DEFAULT '',
    R1 DOUBLE PRECISION DEFAULT 0,
    R2 DOUBLE PRECISION DEFAULT 0,
    R3 DOUBLE PRECISION DEFAULT 0,
    R4 DOUBLE PRECISION DEFAULT 0,
    I TEXT DEFAULT '',
    II TEXT DEFAULT '',
    III TEXT DEFAULT '',
    IV TEXT DEFAULT '',
    FtA TEXT DEFAULT '',
    FtD TEXT DEFAULT '',
    Pw3 TEXT DEFAULT '',
    Note TEXT DEFAULT ''
);

-- Single-row table of the last number used per document kind, plus the first-note counter.
CREATE TABLE NumDoc (
    NumP BIGINT DEFAULT 0,
    NumR BIGINT DEFAULT 0,
    NumD BIGINT DEFAULT 0,
    NumF BIGINT DEFAULT 0,
    NumO BIGINT DEFAULT 0,
    NumC BIGINT DEFAULT 0,
    NumS BIGINT DEFAULT 0,
    NumG BIGINT DEFAULT 0,
    NumN BIGINT DEFAULT 0,
    NrPN BIGINT DEFAULT 0
);

-- Warehouses and stores. Their order is the warehouse number that picks MG000-MG009.
CREATE TABLE magaz (
    ID {ID},
    Sigla TEXT DEFAULT '',
    Descrizione TEXT DEFAULT '',
    Via TEXT DEFAULT '',
    Città TEXT DEFAULT '',
    Prov TEXT DEFAULT '',
    Tel TEXT DEFAULT ''
);

-- Operators (sales clerks), with their store.
CREATE TABLE venditore (
    ID {ID},
    Nome TEXT DEFAULT '',
    PV TEXT DEFAULT ''
);

-- Seasons, with the highest till discount allowed.
CREATE TABLE stagione (
    ID {ID},
    Nome TEXT DEFAULT '',
    MaxS DOUBLE PRECISION DEFAULT 0
);

-- Brands.
CREATE TABLE marche (
    ID {ID},
    COD TEXT DEFAULT '',
    Descr TEXT DEFAULT ''
);

-- Product categories.
CREATE TABLE categ (
    ID {ID},
    Codice TEXT DEFAULT '',
    Descr TEXT DEFAULT '',
    UM TEXT DEFAULT '',
    Aiva DOUBLE PRECISION DEFAULT 0,
    TagClr TEXT DEFAULT '',
    Ordine TEXT DEFAULT ''
);

-- Fits.
CREATE TABLE udb (
    ID {ID},
    Codice TEXT DEFAULT '',
    Descr TEXT DEFAULT ''
);

-- Banks.
CREATE TABLE banca (
    ID {ID},
    Codice TEXT DEFAULT '',
    Descr TEXT DEFAULT '',
    Abi TEXT DEFAULT '',
    Cab TEXT DEFAULT '',
    Filiale TEXT DEFAULT '',
    Iban TEXT DEFAULT ''
);

-- Couriers.
CREATE TABLE corrieri (
    ID {ID},
    Codice TEXT DEFAULT '',
    Descr TEXT DEFAULT ''
);

-- Payment terms.
CREATE TABLE pagam (
    ID {ID},
    Descr TEXT DEFAULT ''
);

-- Warehouse reasons (reason of transport on documents).
CREATE TABLE causali (
    ID {ID},
    Descr TEXT DEFAULT '',
    Estesa TEXT DEFAULT ''
);

-- Serial numbers of articles tracked by serial.
CREATE TABLE Matricole (
    ID {ID},
    Codice TEXT DEFAULT '',
    Imei TEXT DEFAULT '',
    Dispon INTEGER DEFAULT 0
);

CREATE INDEX ix_Matricole_Codice ON Matricole (Codice);

-- Notes shown on the main menu. ID is the day the note was written.
CREATE TABLE postit (
    Riga {ID},
    ID DATE,
    Note TEXT DEFAULT ''
);

-- Size tables: up to 26 size labels per table code.
CREATE TABLE tagclr (
    -- The size table code typed by the user, stored in anag.TabTag
    ID TEXT NOT NULL PRIMARY KEY,
    D0 TEXT DEFAULT '',
    D1 TEXT DEFAULT '',
    D2 TEXT DEFAULT '',
    D3 TEXT DEFAULT '',
    D4 TEXT DEFAULT '',
    D5 TEXT DEFAULT '',
    D6 TEXT DEFAULT '',
    D7 TEXT DEFAULT '',
    D8 TEXT DEFAULT '',
    D9 TEXT DEFAULT '',
    D10 TEXT DEFAULT '',
    D11 TEXT DEFAULT '',
    D12 TEXT DEFAULT '',
    D13 TEXT DEFAULT '',
    D14 TEXT DEFAULT '',
    D15 TEXT DEFAULT '',
    D16 TEXT DEFAULT '',
    D17 TEXT DEFAULT '',
    D18 TEXT DEFAULT '',
    D19 TEXT DEFAULT '',
    D20 TEXT DEFAULT '',
    D21 TEXT DEFAULT '',
    D22 TEXT DEFAULT '',
    D23 TEXT DEFAULT '',
    D24 TEXT DEFAULT '',
    D25 TEXT DEFAULT ''
);

-- Journal of stock transfers between warehouses, one row per size and colour moved.
CREATE TABLE Spostamenti (
    ID {ID},
    Data DATE,
    Ora TEXT DEFAULT '',
    Codice TEXT DEFAULT '',
    CodBarre TEXT DEFAULT '',
    Descr TEXT DEFAULT '',
    PrezzoAcq {MONEY} DEFAULT 0,
    PrezzoList {MONEY} DEFAULT 0,
    Colore TEXT DEFAULT '',
    Taglia TEXT DEFAULT '',
    Qta INTEGER DEFAULT 0,
    MagOrigine TEXT DEFAULT '',
    MagDestinazione TEXT DEFAULT '',
    Operatore TEXT DEFAULT ''
);

CREATE INDEX ix_Spostamenti_Codice ON Spostamenti (Codice);

-- Label layout waiting to be printed, kept across sessions.
CREATE TABLE etic (
    ID {ID},
    Codice TEXT DEFAULT '',
    NrEtic INTEGER DEFAULT 0,
    CodBarre TEXT DEFAULT '',
    CodAlt TEXT DEFAULT '',
    Descr TEXT DEFAULT '',
    Listino {MONEY} DEFAULT 0,
    Prezzo {MONEY} DEFAULT 0,
    Agg TEXT DEFAULT '',
    Camuf TEXT DEFAULT '',
    Stag TEXT DEFAULT '',
    Marca TEXT DEFAULT '',
    Categ TEXT DEFAULT '',
    DesTag TEXT DEFAULT '',
    DesClr TEXT DEFAULT '',
    Forn TEXT DEFAULT ''
);

-- Document headers (quotes, orders, delivery notes, invoices, credit notes, repair sheets, rentals).
CREATE TABLE IntRic (
    ID {ID},
    NrDoc INTEGER DEFAULT 0,
    Tipo TEXT DEFAULT '',
    DatDoc DATE,
    Ditta TEXT DEFAULT '',
    Titol TEXT DEFAULT '',
    Via TEXT DEFAULT '',
    Cap TEXT DEFAULT '',
    Citta TEXT DEFAULT '',
    Prov TEXT DEFAULT '',
    Piva TEXT DEFAULT '',
    CodFisc TEXT DEFAULT '',
    Tel TEXT DEFAULT '',
    Cell TEXT DEFAULT '',
    Note TEXT DEFAULT '',
    NrList INTEGER DEFAULT 0,
    Aliq DOUBLE PRECISION DEFAULT 0,
    Spese {MONEY} DEFAULT 0,
    Acconto {MONEY} DEFAULT 0,
    ImpLordo {MONEY} DEFAULT 0,
    Imponibile {MONEY} DEFAULT 0,
    Iva {MONEY} DEFAULT 0,
    Totale {MONEY} DEFAULT 0,
    Importo {MONEY} DEFAULT 0,
    ImpScont {MONEY} DEFAULT 0,
    Dest TEXT DEFAULT '',
    Dest2 TEXT DEFAULT '',
    Sede TEXT DEFAULT '',
    Porto TEXT DEFAULT '',
    Causale TEXT DEFAULT '',
    Corriere TEXT DEFAULT '',
    Colli TEXT DEFAULT '',
    Aspetto TEXT DEFAULT '',
    DatTra DATE,
    OraTra TEXT DEFAULT '',
    Pagam TEXT DEFAULT '',
    Banca TEXT DEFAULT '',
    Tecnico TEXT DEFAULT '',
    Difetto TEXT DEFAULT '',
    DtPrev DATE,
    DtRes DATE,
    Ora TEXT DEFAULT '',
    Pronto INTEGER DEFAULT 0,
    Esterno INTEGER DEFAULT 0,
    GARANZIA INTEGER DEFAULT 0,
    Salvataggio INTEGER DEFAULT 0,
    Recupero INTEGER DEFAULT 0,
    Opzion1 TEXT DEFAULT '',
    Opzion2 TEXT DEFAULT '',
    Opzion3 TEXT DEFAULT '',
    NrFat INTEGER DEFAULT 0,
    DatFat DATE,
    DaFatt INTEGER DEFAULT 0
);

CREATE INDEX ix_IntRic_Tipo_NrDoc ON IntRic (Tipo, NrDoc);
CREATE INDEX ix_IntRic_Tipo_DatDoc ON IntRic (Tipo, DatDoc);

-- Document rows. NrDoc holds the ID of the header in IntRic, as text.
CREATE TABLE CorpoR (
    ID {ID},
    NrDoc TEXT DEFAULT '',
    Tipo TEXT DEFAULT '',
    CodP TEXT DEFAULT '',
    CodB TEXT DEFAULT '',
    DesP TEXT DEFAULT '',
    UM TEXT DEFAULT '',
    QtaP DOUBLE PRECISION DEFAULT 0,
    PrezzoP {MONEY} DEFAULT 0,
    Sconto DOUBLE PRECISION DEFAULT 0,
    ValP {MONEY} DEFAULT 0,
    Timp {MONEY} DEFAULT 0,
    Tiva {MONEY} DEFAULT 0,
    TotP {MONEY} DEFAULT 0,
    Aiva DOUBLE PRECISION DEFAULT 0,
    Omaggio TEXT DEFAULT '',
    Scaricato INTEGER DEFAULT 0,
    CBT TEXT DEFAULT '',
    TGL TEXT DEFAULT '',
    CLR TEXT DEFAULT '',
    STAG TEXT DEFAULT '',
    FORN TEXT DEFAULT '',
    MARCA TEXT DEFAULT '',
    Categ TEXT DEFAULT '',
    Colloc TEXT DEFAULT '',
    CodMag TEXT DEFAULT '',
    DataAcq DATE,
    DataSca DATE,
    Giorni INTEGER DEFAULT 0,
    Note TEXT DEFAULT ''
);

CREATE INDEX ix_CorpoR_NrDoc_Tipo ON CorpoR (NrDoc, Tipo);

-- Copier meter readings billed by a rental document (NrDoc = IntRic ID).
CREATE TABLE Noleggi (
    ID {ID},
    NrDoc TEXT DEFAULT '',
    Cliente TEXT DEFAULT '',
    DataLettura DATE,
    Periodo TEXT DEFAULT '',
    Canon {MONEY} DEFAULT 0,
    ContatB INTEGER DEFAULT 0,
    ContatC INTEGER DEFAULT 0,
    ContNewB INTEGER DEFAULT 0,
    ContNewC INTEGER DEFAULT 0,
    CostoB TEXT DEFAULT '',
    CostoC TEXT DEFAULT '',
    CopieB INTEGER DEFAULT 0,
    CopieC INTEGER DEFAULT 0,
    Canon1 {MONEY} DEFAULT 0,
    ContatB1 INTEGER DEFAULT 0,
    ContatC1 INTEGER DEFAULT 0,
    ContNewB1 INTEGER DEFAULT 0,
    ContNewC1 INTEGER DEFAULT 0,
    CostoB1 TEXT DEFAULT '',
    CostoC1 TEXT DEFAULT '',
    CopieB1 INTEGER DEFAULT 0,
    CopieC1 INTEGER DEFAULT 0
);

CREATE INDEX ix_Noleggi_NrDoc ON Noleggi (NrDoc);

-- Customers and suppliers. Nominativo is the name other tables refer to.
CREATE TABLE Clienti (
    ID {ID},
    Tipo TEXT DEFAULT '',
    Nominativo TEXT DEFAULT '',
    Titol TEXT DEFAULT '',
    Via TEXT DEFAULT '',
    Cap TEXT DEFAULT '',
    Citta TEXT DEFAULT '',
    Prov TEXT DEFAULT '',
    List INTEGER DEFAULT 0,
    PIva TEXT DEFAULT '',
    CodFisc TEXT DEFAULT '',
    Tel TEXT DEFAULT '',
    Tel2 TEXT DEFAULT '',
    Tel3 TEXT DEFAULT '',
    Cell TEXT DEFAULT '',
    Cell2 TEXT DEFAULT '',
    Fax TEXT DEFAULT '',
    Fidelity TEXT DEFAULT '',
    Dest TEXT DEFAULT '',
    Dest2 TEXT DEFAULT '',
    Sito TEXT DEFAULT '',
    EMail TEXT DEFAULT '',
    Note TEXT DEFAULT '',
    Sconto1 DOUBLE PRECISION DEFAULT 0,
    Sconto2 DOUBLE PRECISION DEFAULT 0,
    Pagam TEXT DEFAULT '',
    Banca TEXT DEFAULT '',
    Noleggio INTEGER DEFAULT 0,
    DataLettura DATE,
    Periodo TEXT DEFAULT '',
    Canon {MONEY} DEFAULT 0,
    CostoB {MONEY} DEFAULT 0,
    CostoC {MONEY} DEFAULT 0,
    ContatB INTEGER DEFAULT 0,
    ContatC INTEGER DEFAULT 0,
    CopieB INTEGER DEFAULT 0,
    CopieC INTEGER DEFAULT 0,
    Canon1 {MONEY} DEFAULT 0,
    CostoB1 {MONEY} DEFAULT 0,
    CostoC1 {MONEY} DEFAULT 0,
    ContatB1 INTEGER DEFAULT 0,
    ContatC1 INTEGER DEFAULT 0,
    CopieB1 INTEGER DEFAULT 0,
    CopieC1 INTEGER DEFAULT 0
);

CREATE INDEX ix_Clienti_Nominativo ON Clienti (Nominativo);
CREATE INDEX ix_Clienti_Fidelity ON Clienti (Fidelity);

-- First-note cash book entries, one per saved document or hand registration.
CREATE TABLE PrimaN (
    -- Assigned by the program from the NrPN counter, not by the database
    ID {ID},
    Data DATE,
    TipoIn TEXT DEFAULT '',
    Ditta TEXT DEFAULT '',
    NrDoc TEXT DEFAULT '',
    DtDoc DATE,
    Credito {MONEY} DEFAULT 0,
    Debito {MONEY} DEFAULT 0,
    Entrate {MONEY} DEFAULT 0,
    Uscite {MONEY} DEFAULT 0,
    DescMov TEXT DEFAULT ''
);

CREATE INDEX ix_PrimaN_Ditta_Data ON PrimaN (Ditta, Data);
CREATE INDEX ix_PrimaN_Data ON PrimaN (Data);

-- Cash-book reasons: E income, U expense, N neutral.
CREATE TABLE causpriman (
    ID {ID},
    Descr TEXT DEFAULT '',
    Tipo TEXT DEFAULT ''
);

-- Daily cash reconciliation, one row per store and day.
CREATE TABLE Cassa (
    ID {ID},
    DtCassa DATE,
    PuntoV TEXT DEFAULT '',
    SaldoApertura {MONEY} DEFAULT 0,
    Pos {MONEY} DEFAULT 0,
    SaldoGiorno {MONEY} DEFAULT 0,
    SaldoChiusura {MONEY} DEFAULT 0,
    Uscite {MONEY} DEFAULT 0,
    Assegni {MONEY} DEFAULT 0,
    Anomalie {MONEY} DEFAULT 0,
    ChiusuraPos {MONEY} DEFAULT 0,
    SbilancioPos {MONEY} DEFAULT 0
);

CREATE UNIQUE INDEX ix_Cassa_PuntoV_DtCassa ON Cassa (PuntoV, DtCassa);

-- Work shifts of the operators, one row per operator and day.
CREATE TABLE TURNI (
    ID {ID},
    Nominativo TEXT DEFAULT '',
    Giorno DATE,
    AMInizio TEXT DEFAULT '',
    AMFine TEXT DEFAULT '',
    PMInizio TEXT DEFAULT '',
    PMFine TEXT DEFAULT '',
    Note TEXT DEFAULT '',
    PV TEXT DEFAULT ''
);

CREATE INDEX ix_TURNI_Nominativo_Giorno ON TURNI (Nominativo, Giorno);

-- The registration counter always has its one row, so taking a number is a single update.
INSERT INTO NRMOV (NumRCL) VALUES (0);

-- Marketing campaigns, kept with the same columns as the banks.
CREATE TABLE campagne (
    ID {ID},
    Codice TEXT DEFAULT '',
    Descr TEXT DEFAULT '',
    Abi TEXT DEFAULT '',
    Cab TEXT DEFAULT '',
    Filiale TEXT DEFAULT '',
    Iban TEXT DEFAULT ''
);
