/*
 * Posts transfers of an article's pieces between warehouses, and reads and exports the transfer
 * journal. GrigliaSpostamento keeps, for each colour row and size column, the origin and
 * destination quantities and the destination as loaded; edits keep origin plus destination
 * constant per cell, and differenze returns only the cells whose destination changed.
 * SalvaSpostamento checks those cells and hands them to registra, which in one transaction locks
 * the article, finds or creates each cell's variant, moves the goods and writes one register row
 * per cell, then the journal rows, then commits. ArriviDaOrdine walks the codes
 * ArticoliDelDocumento finds, and EsportaSpostamenti writes the rows LeggiSpostamenti reads into a
 * spreadsheet.
 */
#include "stock/Spostamenti.h"

#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "stock/Magazzini.h"
#include "stock/Movimenti.h"
#include "uscita/Foglio.h"

#include <QRegularExpression>
#include <algorithm>
#include <QSqlRecord>

namespace {

// The register types written here: a plain move between stores, or a purchase when the orders
// warehouse is one of the two ends.
const QString TipoSposta = QStringLiteral("SPOSTA");
const QString TipoAcquisto = QStringLiteral("ACQUISTO");

// What the register and the journal copy from the article.
struct ArticoloSpostato {
    QString Codice;
    QString Descrizione;
    QString F1;
    QString Stagione;
    QString Marca;
    double Iva = 0;
    Money Acquisto;
    Money Cons;
};

std::optional<ArticoloSpostato> leggiArticolo(const QString& codice)
{
    // The article row is locked first, as a sale takes it: a till selling the same article
    // waits for the transfer, or the transfer for the sale, never both for each other.
    const auto r = PrimaRiga(
        BloccandoLeRighe(QStringLiteral("SELECT Codice, Descrizione, F1, Stagione, Marca, Iva, Acquisto, Cons FROM anag WHERE Codice = ?")),
        {codice});
    // A missing article stops registra before any variant or row is written.
    if (!r)
        return std::nullopt;
    ArticoloSpostato a;
    a.Codice = TestoPulito(r->value(0));
    a.Descrizione = TestoPulito(r->value(1));
    a.F1 = TestoPulito(r->value(2));
    a.Stagione = TestoPulito(r->value(3));
    a.Marca = TestoPulito(r->value(4));
    a.Iva = r->value(5).toDouble();
    a.Acquisto = Money::fromDb(r->value(6));
    a.Cons = Money::fromDb(r->value(7));
    return a;
}

// An invalid date goes to the database as an empty date-typed QVariant, not as the invalid QDate
// itself.
QVariant dataSql(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// The register row of one cell, the goods going from one warehouse to the other. Out of the
// orders warehouse the goods arrive and are booked as a purchase; back into it the booking is
// given back (the transfer marker Arrivi tells which); between two stores they only move.
Movimento rigaRegistro(const Spostamento& s, const ArticoloSpostato& a, const CellaSpostata& c, qlonglong barcode,
                       const QString& nr, int da, int a_)
{
    // Empty when the session's orders warehouse has no number; then every row stays a SPOSTA.
    const std::optional<int> ordini = NumeroMagazzino(sessione().MagazzinoOrdini);
    // The sign only chose the direction in registra: a cell of -3 from origin 1 to destination 2
    // arrives here as da 2, a_ 1, and q 3.
    const int q = std::abs(c.quantita);
    Movimento m;
    m.Data = s.data.isValid() ? s.data : sessione().DataLavoro;
    m.NR = nr;
    m.Tipo = TipoSposta;
    // With the orders warehouse at position 0, goods leaving 0 book Arrivi +3 and goods returning
    // to 0 book Arrivi -3; both rows become ACQUISTO.
    if (ordini && da == *ordini) {
        m.Tipo = TipoAcquisto;
        m.Arrivi = q;
    } else if (ordini && a_ == *ordini) {
        m.Tipo = TipoAcquisto;
        m.Arrivi = -q;
    }
    // Cliente and Forn both take the main supplier F1, cut to 25 and 15 characters.
    m.Cliente = a.F1.left(25);
    m.orario = s.ora.toString(QStringLiteral("HH:mm"));
    m.AMPM = TurnoDi(s.ora);
    m.Forn = a.F1.left(15);
    m.CodArt = a.Codice;
    m.CodBarre = barcode;
    m.Qta = q;
    m.Prezzo = a.Acquisto;
    // Valued at the purchase price: 12.50 for 3 pieces gives 37.50.
    m.Totale = a.Acquisto * q;
    m.Desc = a.Descrizione.left(30);
    m.AIva = a.Iva;
    m.Oper = s.operatore;
    m.Stag = a.Stagione;
    m.Tgl = c.descrizioneTaglia.left(16);
    m.Clr = c.descrizioneColore.left(16);
    // PuntoV is the receiving warehouse and OrigPV the giving one, already swapped by registra for
    // negative cells.
    m.PuntoV = sessione().magazzino(a_).Sigla;
    m.OrigPV = sessione().magazzino(da).Sigla;
    m.Marca = a.Marca;
    return m;
}

// One journal row per register row; its Data is always the working date, while the register row
// may carry the document date from s.data.
void scriviGiornale(const Spostamento& s, const ArticoloSpostato& a, const Movimento& m)
{
    Inserisci(QStringLiteral("Spostamenti"), {
        {"Data", dataSql(sessione().DataLavoro)},
        {"Ora", s.ora.toString(QStringLiteral("HH:mm"))},
        {"Codice", a.Codice},
        {"CodBarre", QString::number(m.CodBarre)},
        {"Descr", a.Descrizione},
        {"PrezzoAcq", a.Acquisto.toDb()},
        {"PrezzoList", a.Cons.toDb()},
        {"Colore", m.Clr},
        {"Taglia", m.Tgl},
        {"Qta", m.Qta},
        {"MagOrigine", m.OrigPV},
        {"MagDestinazione", m.PuntoV},
        {"Operatore", s.operatore},
    });
}

// The barcodes of the cells, the variants the article lacks created with no stock.
QList<qlonglong> variantiCelle(const QString& codice, const QList<CellaSpostata>& celle)
{
    // Maps (CT, CC) to a barcode; reading by ascending CodBarre and skipping pairs already seen
    // keeps the lowest barcode when a pair has several rows.
    QMap<std::pair<int, int>, qlonglong> barcode;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT CT, CC, CodBarre FROM TabTag WHERE Codice = ? ORDER BY CodBarre"), {codice}); q.next();)
        if (!barcode.contains({q.value(0).toInt(), q.value(1).toInt()}))
            barcode.insert({q.value(0).toInt(), q.value(1).toInt()}, q.value(2).toLongLong());
    QList<qlonglong> elenco;
    for (const CellaSpostata& c : celle) {
        // A pair the article lacks reads 0 from the map, which sends it to CreaVariante.
        qlonglong b = barcode.value({c.taglia, c.colore});
        if (!b)
            b = CreaVariante(codice, c.taglia, c.descrizioneTaglia, c.colore, c.descrizioneColore);
        // The list runs parallel to celle, so registra reads barcode[i] for cell i.
        elenco << b;
    }
    return elenco;
}

EsitoSpostamento registra(const Spostamento& s)
{
    // Only tx.conferma() at the end commits; an early return or a throw leaves the transaction
    // unconfirmed.
    Transazione tx;
    const auto articolo = leggiArticolo(s.codice);
    if (!articolo)
        return EsitoSpostamento::ArticoloAssente;
    const QList<qlonglong> barcode = variantiCelle(s.codice, s.celle);
    // Every row of this transfer shares one NR: the document number trimmed and cut to 16
    // characters, or a new registration number when it is blank.
    const QString nr = s.numeroDocumento.trimmed().isEmpty() ? QString::number(NuovoNrMov()) : s.numeroDocumento.trimmed().left(16);
    QList<Movimento> righe;
    for (qsizetype i = 0; i < s.celle.size(); ++i) {
        const CellaSpostata& c = s.celle[i];
        // Positive cells go origin to destination; negative ones come back, so da and a_ are
        // swapped.
        const bool avanti = c.quantita > 0;
        const Movimento m = rigaRegistro(s, *articolo, c, barcode[i], nr, avanti ? s.origine : s.destinazione,
                                         avanti ? s.destinazione : s.origine);
        // The goods are moved with the effect of the row's type and Arrivi before the row itself
        // is written.
        MuoviMerce(m, EffettoRegistrato(m.Tipo, m.Arrivi));
        ScriviMovimento(m);
        righe << m;
    }
    // Journal rows are written after all register rows, still inside the same transaction.
    for (const Movimento& m : righe)
        scriviGiornale(s, *articolo, m);
    tx.conferma();
    return EsitoSpostamento::Registrato;
}

} // namespace

// One row per colour in the map's key order; quantities are looked up by (size index, warehouse,
// colour), a missing one reading 0.
GrigliaSpostamento::GrigliaSpostamento(const MatriceVarianti& varianti, QStringList taglie, int origine, int destinazione)
    : magazzinoOrigine_(origine), magazzinoDestinazione_(destinazione), taglie_(std::move(taglie))
{
    for (auto c = varianti.colori.cbegin(); c != varianti.colori.cend(); ++c) {
        colori_ << std::pair{c.key(), c.value()};
        QList<int> o;
        QList<int> d;
        for (int t = 0; t < taglie_.size(); ++t) {
            o << varianti.quantita.value({t, origine, c.key()});
            d << varianti.quantita.value({t, destinazione, c.key()});
        }
        origine_ << o;
        destinazione_ << d;
    }
    // The destination as loaded, the baseline differenze subtracts.
    caricata_ = destinazione_;
}

int GrigliaSpostamento::totaleOrigineRiga(int riga) const
{
    int n = 0;
    // A row out of range yields an empty list and a total of 0.
    for (int q : origine_.value(riga))
        n += q;
    return n;
}

int GrigliaSpostamento::totaleOrigineTaglia(int taglia) const
{
    int n = 0;
    for (int r = 0; r < righe(); ++r)
        n += origine(r, taglia);
    return n;
}

int GrigliaSpostamento::totaleOrigine() const
{
    int n = 0;
    for (int r = 0; r < righe(); ++r)
        n += totaleOrigineRiga(r);
    return n;
}

void GrigliaSpostamento::imposta(int riga, int taglia, int quantita)
{
    // Out-of-range cells and unnamed sizes are ignored silently.
    if (riga < 0 || riga >= righe() || taglia < 0 || taglia >= taglie_.size() || !modificabile(taglia))
        return;
    // Origin 5, destination 2, typed 4: origin becomes 5 + 2 - 4 = 3 and destination 4, the sum 7
    // kept; typing 9 would leave origin -2.
    origine_[riga][taglia] += destinazione_[riga][taglia] - quantita;
    destinazione_[riga][taglia] = quantita;
}

void GrigliaSpostamento::spostaColore(int riga)
{
    for (int t = 0; t < taglie_.size(); ++t)
        if (origine(riga, t) != 0)
            imposta(riga, t, destinazione(riga, t) + origine(riga, t));
}

void GrigliaSpostamento::spostaTutto()
{
    for (int r = 0; r < righe(); ++r)
        spostaColore(r);
}

QList<CellaSpostata> GrigliaSpostamento::differenze() const
{
    QList<CellaSpostata> celle;
    for (int r = 0; r < righe(); ++r)
        for (int t = 0; t < taglie_.size(); ++t)
            if (const int q = destinazione(r, t) - caricata(r, t))
                celle << CellaSpostata{t, colore(r), taglie_[t], descrizioneColore(r), q};
    return celle;
}

EsitoSpostamento SalvaSpostamento(const Spostamento& s)
{
    // The checks run in this order and return before anything is read or written.
    if (s.origine == s.destinazione)
        return EsitoSpostamento::StessoMagazzino;
    if (s.celle.isEmpty())
        return EsitoSpostamento::NienteDaSpostare;
    if (std::any_of(s.celle.cbegin(), s.celle.cend(), [](const CellaSpostata& c) { return c.descrizioneTaglia.trimmed().isEmpty(); }))
        return EsitoSpostamento::TagliaSenzaNome;
    // The posting itself runs through RiprovaSeStallo, with s captured by reference.
    return RiprovaSeStallo([&] { return registra(s); });
}

QStringList ArticoliDelDocumento(const QString& numero)
{
    QStringList codici;
    // Distinct article codes on register rows with that NR whose type contains ACQUIST or ORDINE,
    // sorted; blank codes are dropped.
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT DISTINCT CodArt FROM movimenti WHERE NR = ? AND (Tipo LIKE '%ACQUIST%' OR "
                                             "Tipo LIKE '%ORDINE%') ORDER BY CodArt"),
                              {numero});
         q.next();)
        if (const QString c = TestoPulito(q.value(0)); !c.isEmpty())
            codici << c;
    return codici;
}

bool ArriviDaOrdine::avanti()
{
    // At the last code it stays there and returns false.
    if (posizione_ + 1 >= codici_.size())
        return false;
    ++posizione_;
    return true;
}

bool ArriviDaOrdine::indietro()
{
    if (posizione_ <= 0)
        return false;
    --posizione_;
    return true;
}

QString ArriviDaOrdine::etichetta() const
{
    // Position 0 of 3 codes reads "1/3"; no codes give an empty label.
    return codici_.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(posizione_ + 1).arg(codici_.size());
}

QList<RigaSpostamento> LeggiSpostamenti(const FiltroSpostamenti& filtro)
{
    QStringList condizioni;
    QVariantList valori;
    const QList<std::pair<const char*, QString>> testi = {
        {"Codice", filtro.codice}, {"Taglia", filtro.taglia}, {"Colore", filtro.colore}};
    // Each non-blank criterion adds "column = ?" with its trimmed value bound; column names come
    // only from this fixed list.
    for (const auto& [colonna, valore] : testi)
        if (!valore.trimmed().isEmpty()) {
            condizioni << QStringLiteral("%1 = ?").arg(QString::fromLatin1(colonna));
            valori << valore.trimmed();
        }
    // A present but invalid day is ignored like an absent one, so every day is listed.
    if (filtro.giorno && filtro.giorno->isValid()) {
        condizioni << QStringLiteral("Data = ?");
        valori << *filtro.giorno;
    }
    // With no criteria the query reads the whole journal, ordered by ID.
    const QString dove = condizioni.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    QList<RigaSpostamento> righe;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT ID, Data, Ora, Codice, CodBarre, Descr, PrezzoAcq, PrezzoList, Colore, Taglia, Qta, "
                                             "MagOrigine, MagDestinazione, Operatore FROM Spostamenti%1 ORDER BY ID")
                                  .arg(dove),
                              valori);
         q.next();) {
        RigaSpostamento r;
        r.ID = q.value(0).toLongLong();
        r.Data = LeggiData(q.value(1));
        r.Ora = TestoPulito(q.value(2));
        r.Codice = TestoPulito(q.value(3));
        r.CodBarre = TestoPulito(q.value(4));
        r.Descr = TestoPulito(q.value(5));
        r.PrezzoAcq = Money::fromDb(q.value(6));
        r.PrezzoList = Money::fromDb(q.value(7));
        r.Colore = TestoPulito(q.value(8));
        r.Taglia = TestoPulito(q.value(9));
        r.Qta = q.value(10).toInt();
        r.MagOrigine = TestoPulito(q.value(11));
        r.MagDestinazione = TestoPulito(q.value(12));
        r.Operatore = TestoPulito(q.value(13));
        righe << r;
    }
    return righe;
}

int QuantitaSpostata(const QList<RigaSpostamento>& righe)
{
    int n = 0;
    // Journal quantities are stored without sign, so this is the total pieces moved in either
    // direction.
    for (const RigaSpostamento& r : righe)
        n += r.Qta;
    return n;
}

FileScritto EsportaSpostamenti(const QDate& giorno)
{
    // Everything is read before the workbook opens: a failure leaves no half-written file.
    const QList<RigaSpostamento> righe = LeggiSpostamenti(FiltroSpostamenti{{}, {}, {}, giorno});
    // A missing intesta row leaves every company field blank.
    const auto azienda = PrimaRiga(QStringLiteral("SELECT Titol, Indiriz, Cap, Citta, Prov, Piva FROM intesta"));
    const auto campo = [&](int i) { return azienda ? TestoPulito(azienda->value(i)) : QString(); };
    // Rows 1 to 5 of the sheet: this store's warehouse name, then the company name, address, city
    // line and VAT number.
    const QStringList testata = {
        sessione().magazzino(sessione().posizionePV()).Descrizione,
        campo(0),
        campo(1),
        campo(2) + QStringLiteral(" ") + campo(3) + QStringLiteral(" (") + campo(4) + QStringLiteral(")"),
        QStringLiteral("Partita Iva: ") + campo(5),
    };
    Foglio foglio = ApriFoglio(QStringLiteral("SPOSTAMENTI"), sessione().CartellaApp);
    if (!foglio)
        return {{}, ErroreFoglio(foglio)};
    int riga = 0;
    for (const QString& t : testata)
        ScriviCella(foglio, 1, ++riga, 1, t, FormatoTesto);
    // The day goes to row 8, the "DDT" label to column 6, the headings to row 10 and the data from
    // row 11 on.
    riga = 8;
    ScriviCella(foglio, 1, riga, 1, giorno.isValid() ? QVariant(giorno) : QVariant(), FormatoData);
    ScriviCella(foglio, 1, riga, 6, QStringLiteral("DDT"), FormatoTesto);
    riga = 10;
    const QStringList teste = {"NR", "CODICE ART", "QTA", "TAGLIA", "COLORE", "ORIGINE", "DESTINAZIONE"};
    for (int c = 0; c < teste.size(); ++c)
        ScriviCella(foglio, 1, riga, c + 1, teste[c], FormatoTesto);
    for (const RigaSpostamento& r : righe) {
        // The NR column holds the journal row's ID.
        const QVariantList valori = {r.ID, r.Codice, r.Qta, r.Taglia, r.Colore, r.MagOrigine, r.MagDestinazione};
        ++riga;
        for (int c = 0; c < valori.size(); ++c)
            ScriviCella(foglio, 1, riga, c + 1, valori[c], FormatoTesto);
    }
    // The path MostraFoglio returns, paired with any error the workbook reports.
    const QString percorso = MostraFoglio(foglio);
    return {percorso, ErroreFoglio(foglio)};
}
