/*
 * Stores, reopens, lists and deletes documents. A document is a header in IntRic, lines in CorpoR
 * keyed by the header ID and kind, rental readings in Noleggi, movement rows in movimenti, and an
 * entry in the prima nota. Each change runs in one Transazione inside RiprovaSeStallo. The stored
 * document is read back locked and its fingerprint compared with the one taken when it was opened.
 * The goods its old rows discharged are netted against the new ones, one count per article key,
 * before rows and movements are deleted and rewritten. A save ends by reading the document back,
 * so the caller holds exactly what was stored.
 */
#include "documents/ArchivioDocumenti.h"

#include "accounts/Clienti.h"
#include "accounts/PrimaNota.h"
#include "core/Sessione.h"
#include "core/Testo.h"
#include "db/Database.h"
#include "db/Scansione.h"
#include "stock/Movimenti.h"
#include "tables/Azienda.h"
#include "tables/Contatori.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

const QString AvvisoSenzaIntestazione = QStringLiteral("INTESTAZIONE NON TROVATA, NON E' POSSIBILE SALVARE IL DOCUMENTO");

namespace {

// testataDa reads these columns by position, so a column moved here must move there too. Tipo
// comes last and is read into no field.
const QString ColonneTestata = QStringLiteral(
    "ID, NrDoc, DatDoc, Ditta, Titol, Via, Cap, Citta, Prov, Piva, CodFisc, Tel, Cell, Note, NrList, Aliq, Spese, "
    "Acconto, Dest, Dest2, Sede, Porto, Causale, Corriere, Colli, Aspetto, "
    "DatTra, OraTra, Pagam, Banca, Tecnico, Difetto, DtPrev, DtRes, Ora, Pronto, Esterno, GARANZIA, Salvataggio, "
    "Recupero, Opzion1, Opzion2, Opzion3, NrFat, DatFat, Tipo");

// rigaDa reads these columns by position, in this order.
const QString ColonneRiga = QStringLiteral(
    "ID, CodP, CodB, DesP, UM, QtaP, PrezzoP, Sconto, ValP, Timp, Tiva, TotP, Aiva, Omaggio, Scaricato, DaCassa, CBT, "
    "TGL, CLR, STAG, FORN, MARCA, Categ, Colloc, CodMag, DataAcq, DataSca, Giorni, Note");

// A missing date is bound as a typed null date rather than an untyped null.
QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// "hh:mm" when the text is a time, else nothing.
QVariant ora(const QString& testo)
{
    const QTime t = LeggiOra(testo);
    return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm"))) : QVariant(QString());
}

// The totals are computed from d.totali() at write time. Via is cut to 50 characters. Cap is
// trimmed, then padded or cut to exactly 5, so "123" becomes "123  ". A transport time that is not
// a time is stored as 00:00, while an unreadable Ora stores empty text. ID, NrFat and DatFat are
// not written.
Campi campiTestata(const Documento& d)
{
    const TestataDocumento& h = d.testata;
    const TotaliDocumento t = d.totali();
    const QString oraTrasporto = ora(h.OraTra).toString();
    return {
        {"NrDoc", h.NrDoc}, {"Tipo", d.tipo.tipo}, {"DatDoc", data(h.DatDoc)}, {"Ditta", h.Ditta}, {"Titol", h.Titol},
        {"Via", h.Via.left(50)}, {"Cap", h.Cap.trimmed().leftJustified(5, u' ', true)}, {"Citta", h.Citta},
        {"Prov", h.Prov}, {"Piva", h.Piva}, {"CodFisc", h.CodFisc}, {"Tel", h.Tel}, {"Cell", h.Cell}, {"Note", h.Note},
        {"NrList", h.NrList}, {"Aliq", h.Aliq}, {"Spese", h.Spese.toDb()}, {"Acconto", h.Acconto.toDb()},
        {"ImpLordo", t.lordo.toDb()}, {"Imponibile", t.imponibile.toDb()}, {"Iva", t.imposta.toDb()},
        {"Totale", t.totale.toDb()}, {"Importo", t.importo.toDb()}, {"Dest", h.Dest}, {"Dest2", h.Dest2},
        {"Sede", h.Sede}, {"Porto", h.Porto}, {"Causale", h.Causale}, {"Corriere", h.Corriere}, {"Colli", h.Colli},
        {"Aspetto", h.Aspetto}, {"DatTra", data(h.DatTra)},
        {"OraTra", oraTrasporto.isEmpty() ? QStringLiteral("00:00") : oraTrasporto}, {"Pagam", h.Pagam},
        {"Banca", h.Banca}, {"Tecnico", h.Tecnico}, {"Difetto", h.Difetto}, {"DtPrev", data(h.DtPrev)},
        {"DtRes", data(h.DtRes)}, {"Ora", ora(h.Ora)}, {"Pronto", int(h.Pronto)}, {"Esterno", int(h.Esterno)},
        {"GARANZIA", int(h.GARANZIA)}, {"Salvataggio", int(h.Salvataggio)}, {"Recupero", int(h.Recupero)},
        {"Opzion1", h.Opzion1}, {"Opzion2", h.Opzion2}, {"Opzion3", h.Opzion3},
    };
}

bool flag(const QVariant& v)
{
    return v.toInt() != 0;
}

// Each helper consumes the next column through the shared counter i, so the order of the
// statements below must match ColonneTestata exactly.
TestataDocumento testataDa(const QSqlRecord& r)
{
    int i = 0;
    const auto testo = [&] { return TestoPulito(r.value(i++)); };
    const auto denaro = [&] { return Money::fromDb(r.value(i++)); };
    const auto giorno = [&] { return LeggiData(r.value(i++)); };
    const auto si = [&] { return flag(r.value(i++)); };
    TestataDocumento h;
    h.ID = r.value(i++).toLongLong();
    h.NrDoc = r.value(i++).toLongLong();
    h.DatDoc = giorno();
    h.Ditta = testo();
    h.Titol = testo();
    h.Via = testo();
    h.Cap = testo();
    h.Citta = testo();
    h.Prov = testo();
    h.Piva = testo();
    h.CodFisc = testo();
    h.Tel = testo();
    h.Cell = testo();
    h.Note = testo();
    h.NrList = r.value(i++).toInt();
    h.Aliq = r.value(i++).toDouble();
    h.Spese = denaro();
    h.Acconto = denaro();
    h.Dest = testo();
    h.Dest2 = testo();
    h.Sede = testo();
    h.Porto = testo();
    h.Causale = testo();
    h.Corriere = testo();
    h.Colli = testo();
    h.Aspetto = testo();
    h.DatTra = giorno();
    h.OraTra = testo();
    h.Pagam = testo();
    h.Banca = testo();
    h.Tecnico = testo();
    h.Difetto = testo();
    h.DtPrev = giorno();
    h.DtRes = giorno();
    h.Ora = testo();
    h.Pronto = si();
    h.Esterno = si();
    h.GARANZIA = si();
    h.Salvataggio = si();
    h.Recupero = si();
    h.Opzion1 = testo();
    h.Opzion2 = testo();
    h.Opzion3 = testo();
    h.NrFat = r.value(i++).toLongLong();
    h.DatFat = giorno();
    return h;
}

RigaDocumento rigaDa(const QSqlRecord& r)
{
    int i = 0;
    const auto testo = [&] { return TestoPulito(r.value(i++)); };
    const auto denaro = [&] { return Money::fromDb(r.value(i++)); };
    const auto numero = [&] { return r.value(i++).toDouble(); };
    RigaDocumento g;
    g.ID = r.value(i++).toLongLong();
    g.CodP = testo();
    g.CodB = testo();
    g.DesP = testo();
    g.UM = testo();
    g.QtaP = numero();
    g.PrezzoP = denaro();
    g.Sconto = numero();
    g.ValP = denaro();
    g.Timp = denaro();
    g.Tiva = denaro();
    g.TotP = denaro();
    g.Aiva = numero();
    // Omaggio is stored as the text "1" or "0" (see scriviRighe), so it is compared as text after
    // trimming.
    g.Omaggio = testo().trimmed() == QStringLiteral("1");
    g.Scaricato = flag(r.value(i++));
    g.DaCassa = flag(r.value(i++));
    g.CBT = testo();
    g.TGL = testo();
    g.CLR = testo();
    g.STAG = testo();
    g.FORN = testo();
    g.MARCA = testo();
    g.Categ = testo();
    g.Colloc = testo();
    g.CodMag = testo();
    g.DataAcq = LeggiData(r.value(i++));
    g.DataSca = LeggiData(r.value(i++));
    g.Giorni = r.value(i++).toInt();
    g.Note = testo();
    return g;
}

// The values in scriviRighe follow this order. NrDoc here holds the header's ID as text, not the
// document number.
const QStringList ColonneScritteRiga = {
    "NrDoc", "Tipo", "CodP", "CodB", "DesP", "UM", "QtaP", "PrezzoP", "Sconto", "ValP", "Timp", "Tiva", "TotP", "Aiva",
    "Omaggio", "Scaricato", "DaCassa", "CBT", "TGL", "CLR", "STAG", "FORN", "MARCA", "Categ", "Colloc", "CodMag",
    "DataAcq", "DataSca", "Giorni", "Note",
};

// DesP is cut to 250 characters. The final svuota is needed because InserimentoMultiplo may still
// hold rows that have not been written.
void scriviRighe(qlonglong testata, const QString& tipo, const QList<RigaDocumento>& righe)
{
    InserimentoMultiplo inserimento(QStringLiteral("CorpoR"), ColonneScritteRiga);
    for (const RigaDocumento& g : righe)
        inserimento.aggiungi({
            QString::number(testata), tipo, g.CodP, g.CodB, g.DesP.left(250), g.UM, g.QtaP, g.PrezzoP.toDb(), g.Sconto,
            g.ValP.toDb(), g.Timp.toDb(), g.Tiva.toDb(), g.TotP.toDb(), g.Aiva,
            g.Omaggio ? QStringLiteral("1") : QStringLiteral("0"), int(g.Scaricato), int(g.DaCassa), g.CBT, g.TGL, g.CLR,
            g.STAG, g.FORN, g.MARCA, g.Categ, g.Colloc, g.CodMag, data(g.DataAcq), data(g.DataSca), g.Giorni, g.Note,
        });
    inserimento.svuota();
}

// The register's references a document's movement rows carry. A DDT's number belongs to one
// series whichever way the goods went, so both of its references are its own.
QStringList riferimenti(const TipoDocumento& tipo, qlonglong numero)
{
    // Number 12 of a DDT gives 12/DD and 12/DF.
    if (tipo.ddt)
        return {QString::number(numero) + QStringLiteral("/DD"), QString::number(numero) + QStringLiteral("/DF")};
    return {RiferimentoDocumento(numero, tipo.codice)};
}

QString segnaposti(int quanti)
{
    QStringList p;
    for (int i = 0; i < quanti; ++i)
        p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

// Appends its values to valori in placeholder order, so the caller must add nothing before using
// the returned condition. A DDT numbered 7 gives NR IN (?, ?) AND Tipo = ?, bound to 7/DD, 7/DF
// and the kind.
QString condizioneMovimenti(const TipoDocumento& tipo, qlonglong numero, QVariantList& valori)
{
    const QStringList nr = riferimenti(tipo, numero);
    for (const QString& r : nr)
        valori << r;
    valori << tipo.tipo;
    return QStringLiteral("NR IN (%1) AND Tipo = ?").arg(segnaposti(int(nr.size())));
}

// The codes of the rows that still name an article: a row of a deleted article moves nothing.
QSet<QString> articoliEsistenti(const QList<RigaDocumento>& righe)
{
    // Each code is listed once. With no codes the function returns before the query, since an
    // empty IN () list is not valid SQL.
    QStringList codici;
    for (const RigaDocumento& g : righe)
        if (g.articolo() && !codici.contains(g.CodP))
            codici << g.CodP;
    QSet<QString> esistenti;
    if (codici.isEmpty())
        return esistenti;
    const QVariantList valori(codici.cbegin(), codici.cend());
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT Codice FROM anag WHERE Codice IN (%1)").arg(segnaposti(int(codici.size()))),
                              valori);
         q.next();)
        esistenti.insert(q.value(0).toString());
    return esistenti;
}

int pezzi(double quantita)
{
    // Quantities round to whole pieces, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::llround(quantita));
}

// The line as a movement of the register, before its stock effect or its own row.
Movimento movimentoDi(const Documento& d, const RigaDocumento& g, const QTime& orario, const QDate& dataLavoro)
{
    // daRendere and daScaricare pass a null time and date, because only the stock key and quantity
    // matter there. The barcode comes from CBT, or from CodB when CBT is blank, and is 0 when it
    // is not a whole number. The store is this session's; daRendere replaces it with the one the
    // movement rows name.
    Movimento m;
    m.NR = d.riferimento();
    m.Data = d.testata.DatDoc;
    m.orario = orario.toString(QStringLiteral("HH:mm"));
    m.AMPM = TurnoDi(orario);
    m.Tipo = d.tipo.tipo;
    m.Cliente = d.testata.Ditta;
    m.Forn = g.FORN;
    m.CodArt = g.CodP;
    bool numerico = false;
    const qlonglong barcode = (g.CBT.trimmed().isEmpty() ? g.CodB : g.CBT).trimmed().toLongLong(&numerico);
    m.CodBarre = numerico ? barcode : 0;
    m.Desc = g.DesP.left(30);
    m.Qta = pezzi(g.QtaP);
    m.Prezzo = g.PrezzoP;
    m.Tgl = g.TGL;
    m.Clr = g.CLR;
    m.AIva = g.Aiva;
    m.Sconto = PercentoRegistro(g.Sconto);
    m.Totale = m.Acconto = g.TotP;
    m.OrigPV = m.PuntoV = sessione().SiglaPV;
    m.BW = 1;
    m.Stag = g.STAG;
    m.Marca = g.MARCA;
    m.Categ = g.Categ;
    m.Colloc = g.Colloc;
    m.DtPag = dataLavoro;
    return m;
}

struct Memorizzato {
    Documento documento;   // as stored: rows with their flags
    std::optional<bool> fornitore; // the goods went back to a supplier, as its movement rows tell
    QTime orario;          // when its movement rows were first written
    // The store whose warehouse each article and variant moved in, as its movement rows name it,
    // and the store of its first movement row for a row that has none.
    QHash<std::pair<QString, qlonglong>, QString> magazzini;
    QString magazzino;

    QString magazzinoDi(const Movimento& m) const
    {
        const QString v = magazzini.value({m.CodArt, m.CodBarre});
        return !v.isEmpty() ? v : !magazzino.isEmpty() ? magazzino : sessione().SiglaPV;
    }
    // The quote's goods left stock ("SCARICA ARTICOLI DEL PREVENTIVO"): they stay out.
    bool scaricato() const
    {
        // Rows the till discharged (DaCassa) do not count: only the quote's own discharge does.
        return std::any_of(documento.righe.cbegin(), documento.righe.cend(),
                           [](const RigaDocumento& g) { return g.Scaricato && !g.DaCassa; });
    }
};

// Each column's text is followed by a separator byte, a null column adds its own marker, and
// another marker closes the record. Text moved between columns or rows therefore changes the
// digest.
void aggiungiImpronta(QCryptographicHash& h, const QSqlRecord& r)
{
    for (int i = 0; i < r.count(); ++i) {
        const QVariant v = r.value(i);
        h.addData(v.isNull() ? QByteArrayLiteral("\x01") : v.toString().toUtf8());
        h.addData(QByteArray(1, '\0'));
    }
    h.addData(QByteArrayLiteral("\x02"));
}

// Rows come in ID order, the same order in which they enter the fingerprint. Pass a null impronta
// when no fingerprint is wanted.
QList<RigaDocumento> righe(qlonglong id, const QString& tipo, QCryptographicHash* impronta)
{
    QList<RigaDocumento> righe;
    for (QSqlQuery q = Esegui(QStringLiteral("SELECT %1 FROM CorpoR WHERE NrDoc = ? AND Tipo = ? ORDER BY ID").arg(ColonneRiga),
                              {QString::number(id), tipo});
         q.next();) {
        const QSqlRecord r = q.record();
        if (impronta)
            aggiungiImpronta(*impronta, r);
        righe << rigaDa(r);
    }
    return righe;
}

// The stored document, locked until the end of the unit of work when it is to be changed: a
// second workstation at the same document waits, then reads what the first one left. (The
// embedded file has one writer at a time already.)
std::optional<Memorizzato> memorizzato(qlonglong id, const TipoDocumento& tipo, bool blocca = false)
{
    const QString sql = QStringLiteral("SELECT %1 FROM IntRic WHERE ID = ?").arg(ColonneTestata);
    const auto r = PrimaRiga(blocca ? BloccandoLeRighe(sql) : sql, {id});
    if (!r)
        return std::nullopt;
    QCryptographicHash impronta(QCryptographicHash::Sha256);
    // The fingerprint covers the header and then every row in order; movement rows are not part of
    // it.
    aggiungiImpronta(impronta, *r);
    Memorizzato m;
    m.documento.tipo = tipo;
    m.documento.testata = testataDa(*r);
    m.documento.righe = righe(id, tipo.tipo, &impronta);
    m.documento.impronta = impronta.result();
    QVariantList valori;
    const QString dove = condizioneMovimenti(tipo, m.documento.testata.NrDoc, valori);
    QSqlQuery mov = Esegui(QStringLiteral("SELECT orario, NR, CodArt, CodBarre, OrigPV FROM movimenti WHERE ") + dove
                               + QStringLiteral(" ORDER BY ID"),
                           valori);
    while (mov.next()) {
        const QTime orario = LeggiOra(mov.value(0));
        // orario ends as the earliest valid time among the movement rows.
        if (orario.isValid() && (!m.orario.isValid() || orario < m.orario))
            m.orario = orario;
        // fornitore stays empty when there are no movement rows, and turns true once any reference
        // ends in /DF.
        m.fornitore = m.fornitore.value_or(false) || TestoPulito(mov.value(1)).endsWith(QStringLiteral("/DF"));
        const QString magazzino = TestoPulito(mov.value(4)).trimmed();
        if (magazzino.isEmpty())
            continue;
        // magazzino keeps the first non-blank store in ID order, while a later row for the same
        // article and barcode overwrites its map entry.
        if (m.magazzino.isEmpty())
            m.magazzino = magazzino;
        m.magazzini.insert({TestoPulito(mov.value(2)), mov.value(3).toLongLong()}, magazzino);
    }
    return m;
}

QString nomeDocumento(const Documento& d)
{
    QString nome = d.tipo.titolo + QStringLiteral(" NR. ") + d.riferimento();
    if (d.testata.DatDoc.isValid())
        nome += QStringLiteral(" DEL ") + d.testata.DatDoc.toString(QStringLiteral("dd/MM/yyyy"));
    return nome;
}

QString avvisoCambiato(const Documento& d, bool eliminato)
{
    return QStringLiteral("%1 E' STATO %2 DA UN'ALTRA POSTAZIONE DOPO CHE QUI E' STATO APERTO, E NON E' STATO TOCCATO: "
                          "RIAPRIRE IL DOCUMENTO PER VEDERLO COM'E' ORA.")
        .arg(nomeDocumento(d), eliminato ? QStringLiteral("ELIMINATO") : QStringLiteral("MODIFICATO"));
}

// The stored document as this workstation read it, locked; refused when another workstation
// changed or deleted it since. Nothing for a document never read (built by a caller).
std::optional<Memorizzato> bloccato(const Documento& d)
{
    // A document read from the archive carries a fingerprint. If its row is gone, or the stored
    // fingerprint differs, the whole unit is refused. With an empty fingerprint the lock is still
    // taken but nothing is compared.
    auto m = memorizzato(d.testata.ID, d.tipo, true);
    if (!d.impronta.isEmpty() && (!m || m->documento.impronta != d.impronta))
        throw DocumentoRifiutato(avvisoCambiato(d, !m));
    return m;
}

// The key of one stock change: an article and its variant in one warehouse, counted as sold or
// as returned to the supplier. Its order is the till's, article code then barcode.
struct ChiaveMerce {
    QString codice;
    qlonglong barcode = 0;
    QString taglia;
    QString magazzino;
    bool fornitore = false;
    bool operator<(const ChiaveMerce& b) const
    {
        // Compares all five fields in turn, so std::map visits article codes in ascending order,
        // as muovi's comment relies on.
        return std::tie(codice, barcode, taglia, magazzino, fornitore) < std::tie(b.codice, b.barcode, b.taglia, b.magazzino, b.fornitore);
    }
};

// Goods leaving stock (positive) or coming back (negative) under each key.
using Differenza = std::map<ChiaveMerce, int>;

void conta(Differenza& differenza, const Movimento& m, bool fornitore, int segno)
{
    // Adds sign × quantity under the key; the size is trimmed so padded and unpadded sizes share a
    // key. An old row of 3 pieces (−3) and a new row of 5 under the same key (+5) net to +2.
    differenza[{m.CodArt, m.CodBarre, m.Tgl.trimmed(), m.OrigPV, fornitore}] += segno * m.Qta;
}

// The goods the stored rows took out of stock come back (not those the till took), each to the
// warehouse it left.
void daRendere(Differenza& differenza, const Memorizzato& vecchio)
{
    const Documento& d = vecchio.documento;
    if (d.tipo.righeConsegnate)
        return;
    // Without movement rows to say otherwise, the kind's own direction decides.
    const bool fornitore = vecchio.fornitore.value_or(d.tipo.ddtFornitore());
    const QSet<QString> articoli = articoliEsistenti(d.righe);
    for (const RigaDocumento& g : d.righe)
        if (g.Scaricato && !g.DaCassa && articoli.contains(g.CodP)) {
            Movimento m = movimentoDi(d, g, QTime(), QDate());
            m.OrigPV = m.PuntoV = vecchio.magazzinoDi(m);
            conta(differenza, m, fornitore, -1);
        }
}

// Marks the rows the document discharges, and counts the goods they take out of this store.
void daScaricare(Differenza& differenza, Documento& d)
{
    const QSet<QString> articoli = articoliEsistenti(d.righe);
    for (RigaDocumento& g : d.righe) {
        // Till rows and rows coded "!" are never discharged. A row whose article was deleted is
        // still marked but moves no stock.
        if (g.DaCassa || g.CodP.trimmed() == QStringLiteral("!"))
            continue;
        g.Scaricato = true;
        if (articoli.contains(g.CodP))
            conta(differenza, movimentoDi(d, g, QTime(), QDate()), d.tipo.ddtFornitore(), 1);
    }
}

// Moves what changed, article by article in code order: two writers that share articles then
// wait for each other instead of deadlocking.
void muovi(const Differenza& differenza, const TipoDocumento& tipo)
{
    for (const auto& [chiave, pezzi] : differenza) {
        // A zero net count, where the same goods go back and out again, writes nothing. A positive
        // count applies the kind's outgoing effect and a negative one its inverse, both for the
        // absolute quantity.
        if (pezzi == 0)
            continue;
        Movimento m;
        m.Tipo = tipo.tipo;
        m.CodArt = chiave.codice;
        m.CodBarre = chiave.barcode;
        m.Tgl = chiave.taglia;
        m.OrigPV = m.PuntoV = chiave.magazzino;
        m.Qta = std::abs(pezzi);
        const EffettoStock uscita = EffettoDocumento(tipo.tipo, chiave.fornitore);
        MuoviMerce(m, pezzi > 0 ? uscita : Inverso(uscita));
    }
}

void eliminaMovimenti(const TipoDocumento& tipo, qlonglong numero)
{
    EliminaRegistrazioni(tipo.tipo, riferimenti(tipo, numero));
}

void eliminaRighe(const Documento& d)
{
    Esegui(QStringLiteral("DELETE FROM CorpoR WHERE NrDoc = ? AND Tipo = ?"), {QString::number(d.testata.ID), d.tipo.tipo});
}

// Registers every row the till has not registered already.
void registra(const Documento& d, const QTime& orario, const QDate& dataLavoro)
{
    QList<Movimento> righe;
    for (const RigaDocumento& g : d.righe)
        if (!g.DaCassa)
            righe << movimentoDi(d, g, orario, dataLavoro);
    ScriviMovimenti(righe);
}

// The entry in cents; a credit note lowers what the customer owes, so it is booked on the other
// side: its total as Debito, what was already paid back of it as Credito.
DocumentoPrimaNota vocePrimaNota(const Documento& d)
{
    DocumentoPrimaNota v{d.tipo.titolo, d.testata.Ditta, d.testata.NrDoc, d.tipo.codice, d.testata.DatDoc,
                         d.totali().totale, d.testata.Acconto.rounded(2)};
    v.aFavoreCliente = d.tipo.stornoCliente;
    return v;
}

QString costo(Money m, int decimali)
{
    return m.toPlain(decimali);
}

Money costoDa(const QVariant& testo)
{
    // Text that does not parse as an amount becomes zero.
    return Money::parse(TestoPulito(testo)).value_or(Money());
}

// The reading the bill keeps and the customer's meters, which the next bill starts from.
void scriviNoleggio(const Documento& d)
{
    // The first machine's fields are always written; the second's only when the reading has one.
    // The header's earlier reading is deleted first, so one reading is kept per document. Costs
    // keep 4 decimals.
    const LetturaNoleggio& l = *d.noleggio;
    const MacchinaNoleggio& a = l.prima;
    Campi campi = {
        {"NrDoc", QString::number(d.testata.ID)}, {"Cliente", d.testata.Ditta}, {"DataLettura", data(l.DataLettura)},
        {"Periodo", l.Periodo}, {"Canon", a.Canon.toDb()}, {"ContatB", a.ContatB}, {"ContatC", a.ContatC},
        {"ContNewB", a.ContNewB}, {"ContNewC", a.ContNewC}, {"CostoB", costo(a.CostoB, 4)}, {"CostoC", costo(a.CostoC, 4)},
        {"CopieB", a.CopieB}, {"CopieC", a.CopieC},
    };
    if (l.conSeconda()) {
        const MacchinaNoleggio& b = l.seconda;
        campi += Campi{{"Canon1", b.Canon.toDb()}, {"ContatB1", b.ContatB}, {"ContatC1", b.ContatC},
                       {"ContNewB1", b.ContNewB}, {"ContNewC1", b.ContNewC}, {"CostoB1", costo(b.CostoB, 4)},
                       {"CostoC1", costo(b.CostoC, 4)}, {"CopieB1", b.CopieB}, {"CopieC1", b.CopieC}};
    }
    Esegui(QStringLiteral("DELETE FROM Noleggi WHERE NrDoc = ?"), {QString::number(d.testata.ID)});
    Inserisci(QStringLiteral("Noleggi"), campi);
    ContatoriNoleggio contatori{l.DataLettura, a.ContNewB, a.ContNewC, l.conSeconda()};
    if (l.conSeconda()) {
        contatori.ContatB1 = l.seconda.ContNewB;
        contatori.ContatC1 = l.seconda.ContNewC;
    }
    // The customer's meters move to this reading's new counts, where the next bill starts.
    AggiornaContatoriNoleggio(d.testata.Ditta, contatori);
}

std::optional<LetturaNoleggio> leggiNoleggio(qlonglong id)
{
    // NrDoc holds the header ID as text; if several readings exist, the first by ID is read. After
    // date and period, two blocks of nine columns fill the first machine and then the second: 2 +
    // 9 × 2 = 20 columns.
    const auto r = PrimaRiga(QStringLiteral(
        "SELECT DataLettura, Periodo, Canon, ContatB, ContatC, ContNewB, ContNewC, CostoB, CostoC, CopieB, CopieC, "
        "Canon1, ContatB1, ContatC1, ContNewB1, ContNewC1, CostoB1, CostoC1, CopieB1, CopieC1 FROM Noleggi WHERE NrDoc = ? "
        "ORDER BY ID"), {QString::number(id)});
    if (!r)
        return std::nullopt;
    LetturaNoleggio l;
    l.DataLettura = LeggiData(r->value(0));
    l.Periodo = TestoPulito(r->value(1));
    int i = 2;
    for (MacchinaNoleggio* m : {&l.prima, &l.seconda}) {
        m->Canon = Money::fromDb(r->value(i++));
        m->ContatB = r->value(i++).toInt();
        m->ContatC = r->value(i++).toInt();
        m->ContNewB = r->value(i++).toInt();
        m->ContNewC = r->value(i++).toInt();
        m->CostoB = costoDa(r->value(i++));
        m->CostoC = costoDa(r->value(i++));
        m->CopieB = r->value(i++).toInt();
        m->CopieC = r->value(i++).toInt();
    }
    return l;
}

// Opens the stored document of that header as the grid shows it: rows discharged by the
// document are to be discharged again by its next save, which first gives their goods back.
Documento aperto(const Memorizzato& m)
{
    Documento d = m.documento;
    // A DDT's kind is replaced by the direction its movement rows show, or by the requested
    // direction when it has none.
    if (d.tipo.ddt)
        d.tipo = *TipoDocumentoNumero(d.tipo.numero, m.fornitore.value_or(d.tipo.ddtFornitore()));
    for (RigaDocumento& g : d.righe)
        g.Scaricato = g.DaCassa;
    if (d.tipo.noleggio)
        d.noleggio = leggiNoleggio(d.testata.ID);
    d.regimeMinimo = RegimeMinimoAzienda();
    // Values and totals are recomputed under the company's current regime, not the one in force
    // when the document was stored.
    Ricalcola(d);
    return d;
}

// The highest number a document can keep (IntRic.NrDoc is a 32-bit integer on both engines).
constexpr qlonglong NumeroMassimo = std::numeric_limits<qint32>::max();

// A new document takes the next number of its kind's counter.
void numera(Documento& d)
{
    d.testata.ID = 0;
    // When AvanzaContatore gives nothing, the number is 0, which numeroUsato lets through without
    // a query.
    d.testata.NrDoc = AvanzaContatore(d.tipo.contatore).value_or(0);
}

QString avvisoNumeroUsato(const Documento& d)
{
    if (d.testata.NrDoc > NumeroMassimo)
        return QStringLiteral("IL NUMERO %1 E' OLTRE IL MASSIMO CHE UN DOCUMENTO PUO' AVERE (%2): CORREGGERE IL CONTATORE "
                              "DEI DOCUMENTI %3. IL DOCUMENTO NON E' STATO SALVATO.")
            .arg(d.testata.NrDoc).arg(NumeroMassimo).arg(d.tipo.titolo);
    return QStringLiteral("IL NUMERO %1 E' GIA' DI UN ALTRO DOCUMENTO %2 DEL %3: CORREGGERE IL CONTATORE DEI DOCUMENTI. "
                          "IL DOCUMENTO NON E' STATO SALVATO.")
        .arg(d.testata.NrDoc)
        .arg(d.tipo.titolo, d.testata.DatDoc.isValid() ? QString::number(d.testata.DatDoc.year()) : QStringLiteral("ARCHIVIO"));
}

// Another document of the kind has that number in the document's year (a counter set back by
// hand), or the number is past what a document can keep.
bool numeroUsato(const Documento& d)
{
    // 0 means no number and is never refused; a negative number or one above NumeroMassimo always
    // is. Otherwise the query looks for another header (a different ID) of the same kind and
    // number. When DatDoc is valid, only that calendar year is searched, so a 5 collides only with
    // a 5 dated in the same year. Any row found makes Valore valid.
    if (d.testata.NrDoc == 0)
        return false;
    if (d.testata.NrDoc < 0 || d.testata.NrDoc > NumeroMassimo)
        return true;
    QString sql = QStringLiteral("SELECT 1 FROM IntRic WHERE Tipo = ? AND NrDoc = ? AND ID <> ?");
    QVariantList valori = {d.tipo.tipo, d.testata.NrDoc, d.testata.ID};
    if (d.testata.DatDoc.isValid()) {
        const int anno = d.testata.DatDoc.year();
        sql += QStringLiteral(" AND DatDoc >= ? AND DatDoc <= ?");
        valori << QDate(anno, 1, 1) << QDate(anno, 12, 31);
    }
    return Valore(sql + QStringLiteral(" LIMIT 1"), valori).isValid();
}

// The rows a rental bill's reading makes, and every row's value and the header's totals.
void completa(Documento& d)
{
    // The rental rows are rebuilt from the reading and replace the rows in d. A total out of
    // limits throws ImportoFuoriLimite, which abandons the unit.
    if (d.tipo.noleggio && d.noleggio)
        d.righe = RigheNoleggio(*d.noleggio);
    d.regimeMinimo = RegimeMinimoAzienda();
    Ricalcola(d);
    if (!d.fuoriLimite().isEmpty())
        throw ImportoFuoriLimite();
}

// The header written over the stored one, or inserted as a new one that keeps its new ID.
void scriviTestata(Documento& d, bool memorizzata)
{
    const Campi testata = campiTestata(d);
    if (!memorizzata) {
        d.testata.ID = Inserisci(QStringLiteral("IntRic"), testata);
        return;
    }
    QStringList assegna;
    QVariantList valori;
    // The update binds the values in campiTestata's order, with the ID appended last for the
    // WHERE.
    for (const auto& [nome, valore] : testata) {
        assegna << nome + QStringLiteral(" = ?");
        valori << valore;
    }
    Esegui(QStringLiteral("UPDATE IntRic SET %1 WHERE ID = ?").arg(assegna.join(QStringLiteral(", "))), valori << d.testata.ID);
}

QString colonnaFiltro(FiltroDocumenti filtro)
{
    switch (filtro) {
    case FiltroDocumenti::Titolare: return QStringLiteral("Titol");
    case FiltroDocumenti::Citta: return QStringLiteral("Citta");
    case FiltroDocumenti::Provincia: return QStringLiteral("Prov");
    // Every other filter searches the company name. InterventiEsterni never reaches here, because
    // ElencoDocumenti handles it separately.
    default: return QStringLiteral("Ditta");
    }
}

Documento salvaUnaVolta(const Documento& documento, const QDate& dataLavoro)
{
    Documento d = documento;
    Transazione t;
    std::optional<Memorizzato> vecchio;
    // A new document, or one without an ID, has no stored version to lock or give back, so it is
    // saved as new.
    if (!d.nuovo() && d.testata.ID != 0)
        vecchio = bloccato(d);
    completa(d);
    Differenza differenza;
    if (vecchio)
        daRendere(differenza, *vecchio);
    // A quote leaves stock only when discharged, and then stays so.
    const bool scarica = d.tipo.magazzino || (d.tipo.preventivo && vecchio && vecchio->scaricato());
    // A quote that was not discharged keeps only its till rows marked.
    if (scarica)
        daScaricare(differenza, d);
    else if (d.tipo.preventivo)
        for (RigaDocumento& g : d.righe)
            g.Scaricato = g.DaCassa;
    // Stock moves by the net count per key before the old rows and movements are deleted.
    muovi(differenza, d.tipo);
    if (vecchio) {
        // The old rows and movements are deleted under the stored number and kind, which may
        // differ from the ones being saved.
        eliminaRighe(vecchio->documento);
        eliminaMovimenti(vecchio->documento.tipo, vecchio->documento.testata.NrDoc);
    } else {
        numera(d);
    }
    // Numbers are unique per year, so the check runs only for a new number or a changed year. A
    // stored document that keeps its year keeps its number unchecked.
    const bool annoCambiato = vecchio && vecchio->documento.testata.DatDoc.year() != d.testata.DatDoc.year();
    if ((!vecchio || annoCambiato) && numeroUsato(d))
        throw DocumentoRifiutato(avvisoNumeroUsato(d));
    scriviTestata(d, vecchio.has_value());
    if (d.tipo.noleggio && d.noleggio)
        scriviNoleggio(d);
    scriviRighe(d.testata.ID, d.tipo.tipo, d.righe);
    if (d.tipo.primaNota)
        RegistraDocumentoInPrimaNota(vocePrimaNota(d), vecchio ? std::optional(vocePrimaNota(vecchio->documento))
                                                              : std::nullopt);
    if (scarica)
        registra(d, vecchio && vecchio->orario.isValid() ? vecchio->orario : QTime::currentTime(), dataLavoro);
    // Read back before the commit: after it, nothing is left that could fail and leave the
    // screen holding a saved document as new.
    const auto salvato = memorizzato(d.testata.ID, d.tipo);
    if (!salvato)
        throw ErroreDatabase(QStringLiteral("il documento appena scritto non si rilegge dall'archivio"));
    // The caller receives the document as aperto builds it, carrying the fingerprint just written,
    // so the next save passes bloccato.
    Documento fatto = aperto(*salvato);
    t.conferma();
    return fatto;
}

} // namespace

EsitoSalvataggio Salva(Documento& documento, const QDate& dataLavoro)
{
    // These checks need no database and return before any transaction is opened.
    if (documento.testata.Ditta.trimmed().isEmpty())
        return EsitoSalvataggio::SenzaIntestazione;
    if (!documento.fuoriLimite().isEmpty())
        return EsitoSalvataggio::FuoriLimite;
    // salvaUnaVolta works on a copy, so the caller's document changes only when the save succeeds,
    // and a rerun after a deadlock starts again from the unchanged input.
    documento = RiprovaSeStallo([&] { return salvaUnaVolta(documento, dataLavoro); });
    return EsitoSalvataggio::Salvato;
}

void SalvaBozza(Documento& documento)
{
    // Always writes a new header with a fresh number. It takes no lock, moves no stock, and writes
    // no movements, prima nota entry or rental reading.
    documento = RiprovaSeStallo([&] {
        Documento d = documento;
        Transazione t;
        numera(d);
        completa(d);
        scriviTestata(d, false);
        scriviRighe(d.testata.ID, d.tipo.tipo, d.righe);
        t.conferma();
        return d;
    });
}

bool Elimina(const Documento& documento)
{
    if (documento.nuovo() || documento.testata.ID == 0)
        return false;
    // Returns false when nothing is stored under the ID; throws DocumentoRifiutato when another
    // workstation changed the document since it was read. The prima nota entry goes first, then
    // the goods come back, then the rows, movements, rental readings and header are deleted.
    return RiprovaSeStallo([&] {
        Transazione t;
        const auto vecchio = bloccato(documento);
        if (!vecchio)
            return false;
        const Documento& d = vecchio->documento;
        EliminaDocumentoDaPrimaNota(vocePrimaNota(d));
        Differenza differenza;
        daRendere(differenza, *vecchio);
        muovi(differenza, d.tipo);
        eliminaRighe(d);
        eliminaMovimenti(d.tipo, d.testata.NrDoc);
        Esegui(QStringLiteral("DELETE FROM Noleggi WHERE NrDoc = ?"), {QString::number(d.testata.ID)});
        Esegui(QStringLiteral("DELETE FROM IntRic WHERE ID = ?"), {d.testata.ID});
        t.conferma();
        return true;
    });
}

void Duplica(Documento& documento, const QDate& dataLavoro)
{
    // With ID 0 the next save locks nothing and takes a new number. The rows lose their discharged
    // and till marks, so a discharging kind discharges every one of them.
    documento.testata.ID = 0;
    documento.testata.NrDoc = 0;
    documento.testata.DatDoc = dataLavoro;
    documento.impronta.clear();
    for (RigaDocumento& g : documento.righe) {
        g.ID = 0;
        g.Scaricato = g.DaCassa = false;
    }
}

// Goods the stored rows already discharged come back first, so they are not counted twice. Then
// every non-till row not coded "!" goes out. The UPDATE marks the same rows that daScaricare
// marked in memory, and the movements are rewritten. The new fingerprint is read before the commit
// and given to the caller's document, so that document's next save passes bloccato.
void ScaricaPreventivo(Documento& documento)
{
    if (documento.nuovo() || documento.testata.ID == 0)
        return;
    const QByteArray impronta = RiprovaSeStallo([&] {
        Transazione t;
        auto vecchio = bloccato(documento);
        // With nothing stored or no rows, nothing moves and the fingerprint stays as it was.
        if (!vecchio || vecchio->documento.righe.isEmpty())
            return documento.impronta;
        Documento d = vecchio->documento;
        Differenza differenza;
        daRendere(differenza, *vecchio);
        daScaricare(differenza, d);
        muovi(differenza, d.tipo);
        Esegui(QStringLiteral("UPDATE CorpoR SET Scaricato = 1 WHERE NrDoc = ? AND Tipo = ? AND DaCassa = 0 "
                              "AND COALESCE(TRIM(CodP), '') <> '!'"),
               {QString::number(d.testata.ID), d.tipo.tipo});
        eliminaMovimenti(d.tipo, d.testata.NrDoc);
        registra(d, vecchio->orario.isValid() ? vecchio->orario : QTime::currentTime(), sessione().DataLavoro);
        const QByteArray nuova = memorizzato(d.testata.ID, d.tipo)->documento.impronta;
        t.conferma();
        return nuova;
    });
    documento.impronta = impronta;
    for (RigaDocumento& g : documento.righe)
        g.Scaricato = true;
}

bool RegimeMinimoAzienda()
{
    const auto azienda = LeggiIntestazione();
    // False when there is no company header.
    return azienda && azienda->value(QStringLiteral("RegimeMin")).toInt() != 0;
}

std::optional<Documento> Apri(qlonglong id, bool ddtFornitore)
{
    const auto tipo = PrimaRiga(QStringLiteral("SELECT Tipo FROM IntRic WHERE ID = ?"), {id});
    if (!tipo)
        return std::nullopt;
    const auto kind = TipoDocumentoDi(TestoPulito(tipo->value(0)));
    if (!kind)
        return std::nullopt;
    // The stored kind's number is combined with the requested direction to read the document;
    // aperto then resolves a DDT's direction from its movement rows.
    const auto m = memorizzato(id, *TipoDocumentoNumero(kind->numero, ddtFornitore));
    return m ? std::optional(aperto(*m)) : std::nullopt;
}

std::optional<Documento> ApriNumero(const TipoDocumento& tipo, qlonglong numero)
{
    if (numero < 0 || numero > NumeroMassimo)
        return std::nullopt;
    // When several headers share the number, the highest ID is opened. Numbers out of range give
    // nothing without a query.
    const QVariant id = Valore(QStringLiteral("SELECT MAX(ID) FROM IntRic WHERE Tipo = ? AND NrDoc = ?"), {tipo.tipo, numero});
    return id.isNull() ? std::nullopt : Apri(id.toLongLong(), tipo.ddtFornitore());
}

std::optional<Documento> ApriDiPrimaNota(const TipoDocumento& tipo, qlonglong numero, const QString& ditta, const QDate& data)
{
    if (numero < 0 || numero > NumeroMassimo)
        return std::nullopt;
    // Two documents of a kind may share a number (counters set back by hand before saves refused
    // it): the entry's customer and date tell its own.
    const QVariant id = Valore(QStringLiteral("SELECT MIN(ID) FROM IntRic WHERE Tipo = ? AND NrDoc = ? AND Ditta = ? AND DatDoc = ?"),
                               {tipo.tipo, numero, ditta, data});
    return id.isNull() ? std::nullopt : Apri(id.toLongLong(), tipo.ddtFornitore());
}

QList<RigaDocumento> RigheDocumento(qlonglong id, const QString& tipo)
{
    return righe(id, tipo, nullptr);
}

QList<TestataDocumento> ElencoDocumenti(const CriteriDocumenti& c)
{
    // Builds the filter one clause at a time, binding a value for each placeholder in order.
    // InterventiEsterni ignores the search text. Both date bounds are inclusive, and the headers
    // come back in ID order.
    QString sql = QStringLiteral("SELECT %1 FROM IntRic WHERE Tipo = ?").arg(ColonneTestata);
    QVariantList valori = {c.tipo};
    if (c.filtro == FiltroDocumenti::InterventiEsterni) {
        sql += QStringLiteral(" AND Esterno <> 0");
    } else if (!c.testo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + SimileA(colonnaFiltro(c.filtro));
        valori << ModelloContiene(c.testo.trimmed());
    }
    if (c.dal.isValid()) {
        sql += QStringLiteral(" AND DatDoc >= ?");
        valori << c.dal;
    }
    if (c.al.isValid()) {
        sql += QStringLiteral(" AND DatDoc <= ?");
        valori << c.al;
    }
    QList<TestataDocumento> elenco;
    for (QSqlQuery q = Esegui(sql + QStringLiteral(" ORDER BY ID"), valori); q.next();)
        elenco << testataDa(q.record());
    return elenco;
}
