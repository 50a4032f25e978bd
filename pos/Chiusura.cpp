#include "pos/Chiusura.h"

#include "accounts/Clienti.h"
#include "core/Testo.h"
#include "core/Win1252.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "stock/RegolePrezzi.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

int pezzi(double quantita)
{
    return int(std::llround(quantita));
}

bool prenotaOSospeso(const Incasso& i)
{
    return i.Prenota || i.Sospesi;
}

QString cliente(const Incasso& i, const ContestoVendita& c)
{
    if (c.autoConsumo)
        return c.operatore.left(50);
    return i.NOMCLIENTE.isEmpty() ? QStringLiteral("AL BANCO") : i.NOMCLIENTE.left(50);
}

QString noteSenzaACapo(const QString& note)
{
    QString t = note;
    return t.replace(u'\r', u' ').replace(u'\n', u' ');
}

// The fields every row of the sale shares.
Movimento rigaComune(const Incasso& i, const ContestoVendita& c, const QString& nr)
{
    Movimento m;
    m.NR = nr;
    m.Data = c.data;
    m.orario = c.ora.toString(QStringLiteral("HH:mm"));
    m.AMPM = TurnoDi(c.ora);
    m.Cliente = cliente(i, c);
    m.PuntoV = c.siglaPV;
    m.Prenot = i.Prenota ? 1 : 0;
    m.DtPag = c.data;
    m.Prenote = noteSenzaACapo(i.PreNote);
    m.Telnote = i.TelNote.left(36);
    m.BW = c.modo == ModoChiusura::SenzaScontrino ? 0 : 1;
    return m;
}

const QString TipoTicket = QStringLiteral("TICKET");
const QString TipoAcconto = QStringLiteral("ACCONTO");

// A ticket or a deposit as its rows stand. A deposit can be topped up with more rows; a ticket
// has one.
struct RigheBuono {
    Money primaRiga;  // Totale − Acconto of the first row
    Money tutte;      // the same over all the rows
    QString telefono;
    QDate pagato;
};

std::optional<RigheBuono> leggiBuono(const QString& tipo, const QString& numero, bool perSpenderlo)
{
    QString sql = QStringLiteral("SELECT Totale, Acconto, Telnote, DtPag ") + RigheBuonoInOrdine;
    // On the server a second till about to spend the same rows waits here until the first one
    // has committed, then reads what it left. The embedded file needs nothing more: the posting
    // began by taking the file's single write lock, so nobody writes between this read and the commit.
    if (perSpenderlo)
        sql = BloccandoLeRighe(sql);
    QSqlQuery q = Esegui(sql, {tipo, numero});
    std::optional<RigheBuono> b;
    while (q.next()) {
        const Money resta = Money::fromDb(q.value(0)) - Money::fromDb(q.value(1));
        if (!b)
            b = RigheBuono{resta, Money(), TestoPulito(q.value(2)), LeggiData(q.value(3))};
        b->tutte += resta;
    }
    return b;
}

std::optional<Buono> cercaBuono(const QString& tipo, const QString& numero, bool tutteLeRighe)
{
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    const auto r = leggiBuono(tipo, n, false);
    if (!r)
        return std::nullopt;
    return Buono{n, tutteLeRighe ? r->tutte : r->primaRiga, r->telefono, r->pagato};
}

void consumaBuono(const QString& tipo, const QString& numero, Money usato, const ContestoVendita& c)
{
    SpendiBuono(tipo, numero, usato, c.data, c.siglaPV);
}

bool spendeAcconto(const Incasso& i)
{
    return i.Acconto > Money() && !i.numeroAcconto.trimmed().isEmpty();
}

// The tickets the sale spends something of, in the order they were handed over.
QList<TicketUsato> ticketSpesi(const Incasso& incasso)
{
    QList<TicketUsato> spesi;
    for (TicketUsato t : incasso.ticket) {
        t.numero = t.numero.trimmed();
        if (!t.numero.isEmpty() && t.usato() > Money())
            spesi << t;
    }
    return spesi;
}

Registrazione rifiuto(Registrazione::Esito esito, const QString& buono = {}, Money disponibile = {})
{
    Registrazione r;
    r.esito = esito;
    r.buono = buono;
    r.disponibile = disponibile;
    return r;
}

// Inside the posting and before anything is written: the tickets and the deposit the payment
// dialog read may have been spent by another till since.
std::optional<Registrazione> verificaBuoni(const Incasso& incasso)
{
    QStringList visti;
    for (const TicketUsato& t : incasso.ticket) {
        const QString n = t.numero.trimmed();
        if (n.isEmpty())
            continue;
        if (visti.contains(n)) {
            const auto b = leggiBuono(TipoTicket, n, true);
            return rifiuto(Registrazione::Esito::TicketRipetuto, n, b ? b->primaRiga : Money());
        }
        visti << n;
    }
    // Locked in the same order on every till, so that two sales sharing two tickets never wait
    // on each other.
    QList<TicketUsato> spesi = ticketSpesi(incasso);
    std::sort(spesi.begin(), spesi.end(), [](const TicketUsato& a, const TicketUsato& b) { return a.numero < b.numero; });
    for (const TicketUsato& t : spesi) {
        const auto b = leggiBuono(TipoTicket, t.numero, true);
        const Money resta = b ? b->primaRiga : Money();
        if (resta < t.usato())
            return rifiuto(Registrazione::Esito::TicketInsufficiente, t.numero, resta);
    }
    if (incasso.Acconto > Money()) {
        const QString n = incasso.numeroAcconto.trimmed();
        if (n.isEmpty())
            return rifiuto(Registrazione::Esito::AccontoSenzaNumero);
        const auto b = leggiBuono(TipoAcconto, n, true);
        const Money resta = b ? b->tutte : Money();
        if (resta < incasso.Acconto)
            return rifiuto(Registrazione::Esito::AccontoInsufficiente, n, resta);
    }
    return std::nullopt;
}

Movimento incassoTicket(const TicketUsato& t, const Incasso& i, const ContestoVendita& c)
{
    Movimento m;
    m.NR = t.numero;
    m.Data = c.data;
    m.orario = c.ora.toString(QStringLiteral("HH:mm"));
    m.AMPM = TurnoDi(c.ora);
    m.Tipo = QStringLiteral("INCASSO TICKET");
    m.CodArt = QStringLiteral(" ");
    m.Desc = QStringLiteral("INCASSO TICKET NR ") + t.numero;
    m.Oper = c.operatore;
    m.Cliente = i.NOMCLIENTE;
    m.Acconto = t.usato();
    m.DtPag = c.data;
    m.PuntoV = c.siglaPV;
    return m;
}

QString campo(const QString& testo)
{
    return testo + u';';
}

QString barcodeDocumento(qint64 barcode)
{
    return barcode == 0 ? QString() : QString::number(barcode);
}

// The customer's header when the customer table has that name, else the name and telephone typed.
TestataDocumento intestazioneCarrello(const QString& nome, const QString& telefono)
{
    TestataDocumento t;
    const std::optional<Cliente> cliente = ClienteNominato(nome);
    if (!cliente) {
        t.Ditta = nome;
        t.Cell = telefono;
        return t;
    }
    const Cliente& c = *cliente;
    t.Ditta = c.Nominativo;
    t.Titol = c.Titol;
    t.Via = c.Via;
    t.Cap = c.Cap;
    t.Citta = c.Citta;
    t.Piva = c.PIva;
    t.CodFisc = c.CodFisc;
    t.Note = c.Note;
    t.Tel = c.Tel;
    t.Cell = c.Cell;
    t.Pagam = c.Pagam;
    t.Dest = c.Dest;
    t.Dest2 = c.Dest2;
    t.Banca = c.Banca;
    t.NrList = c.List;
    return t;
}

// The line as a document row: its goods have not left stock, the document's save moves them.
RigaDocumento rigaDaCarrello(const RigaCarrello& r)
{
    RigaDocumento g;
    g.CodP = r.codice;
    g.CodB = barcodeDocumento(r.barcode);
    g.DesP = r.descrizione;
    g.UM = QStringLiteral("PZ");
    // A returned piece is a row of negative quantity: it takes its value off the document and
    // its save brings the goods back. The row is worth what the till charged for the line.
    g.QtaP = r.reso() ? -r.quantita : r.quantita;
    g.PrezzoP = r.reso() ? -r.listino : r.listino;
    g.Sconto = r.percento;
    g.TotP = r.netto();
    g.Aiva = r.iva;
    g.CBT = barcodeDocumento(r.barcodeCella);
    g.TGL = r.taglia;
    g.CLR = r.colore;
    g.STAG = r.stagione;
    g.FORN = r.fornitore;
    g.MARCA = r.marca;
    return g;
}

} // namespace

QString DescrizioneMovimento(const QString& descrizione)
{
    static const QString tolti = QStringLiteral(",%/'.();!+^&\\?][{}=|:_ìèéòàù");
    QString t = descrizione.left(30);
    for (const QChar c : tolti)
        t.remove(c);
    return t.trimmed();
}

QString TipoRiga(const RigaCarrello& riga, const Incasso& incasso, bool autoConsumo)
{
    if (riga.listino < Money())
        return QStringLiteral("RESO");
    if (autoConsumo)
        return QStringLiteral("AUTOCONSUMO");
    if (incasso.Prenota)
        return QStringLiteral("PRENOTA");
    if (incasso.Sospesi)
        return QStringLiteral("SOSPESO");
    return QStringLiteral("VENDITA");
}

QList<Movimento> MovimentiVendita(const Carrello& carrello, const Incasso& incasso, const ContestoVendita& c, const QString& nr)
{
    QList<Movimento> righe;
    bool pagamentoScritto = false;  // Moneta, Resto and POS go on the first row only
    bool incassoScritto = prenotaOSospeso(incasso); // TotInc, IMPSOSP, TotAbbuono on the first sale line
    Money totaleResi;
    for (int n = 0; n < carrello.righe().size(); ++n) {
        const RigaCarrello& r = carrello.righe()[n];
        if (r.codice == QStringLiteral("#"))
            continue;
        Movimento m = rigaComune(incasso, c, nr);
        m.Tipo = TipoRiga(r, incasso, c.autoConsumo);
        m.Forn = r.fornitore.left(50);
        m.Marca = r.marca.left(50);
        m.CodArt = r.codice;
        m.CodBarre = r.barcode;
        m.Desc = DescrizioneMovimento(r.descrizione);
        m.Qta = pezzi(r.quantita);
        m.Prezzo = r.reso() ? -r.listino : r.listino;
        m.Tgl = r.taglia;
        m.Clr = r.colore.left(8);
        m.AIva = r.iva;
        m.Sconto = PercentoRegistro(r.percento);
        m.Oper = r.operatore;
        m.RigSco = n + 1;
        m.OrigPV = r.magazzinoOrigine;
        m.Totale = r.valore();
        m.Stag = r.stagione.left(16);
        m.RepRg = r.reparto;
        m.Blocco = r.bloccato ? QStringLiteral("X") : QString();
        if (!incassoScritto && !r.reso()) {
            m.Contanti = incasso.TotInc;
            m.Sospeso = incasso.IMPSOSP;
            m.Abbuono = incasso.TotAbbuono;
            incassoScritto = true;
        }
        if (r.reso()) {
            totaleResi += m.Totale;
            if (!prenotaOSospeso(incasso))
                m.Acconto = m.Totale;
        }
        if (!pagamentoScritto) {
            m.Entrate = incasso.Moneta;
            m.Uscite = incasso.Resto;
            m.Pos = incasso.POS;
            pagamentoScritto = true;
        }
        righe << m;
    }
    if (prenotaOSospeso(incasso)) {
        Movimento p = rigaComune(incasso, c, nr);
        p.Tipo = incasso.Prenota ? QStringLiteral("INCASSO PRENOTA") : QStringLiteral("INCASSO SOSPESO");
        p.Oper = c.operatore;
        p.Contanti = incasso.TotInc;
        p.Sospeso = incasso.IMPSOSP;
        p.Acconto = incasso.Acconto + incasso.UsaTicket + totaleResi;
        p.Abbuono = incasso.TotAbbuono;
        p.Stag = carrello.vuoto() ? QString() : carrello.righe().last().stagione.left(16);
        if (!pagamentoScritto) {
            p.Entrate = incasso.Moneta;
            p.Uscite = incasso.Resto;
            p.Pos = incasso.POS;
        }
        righe << p;
    }
    if (spendeAcconto(incasso)) {
        Movimento s;
        s.NR = nr;
        s.Data = c.data;
        s.orario = c.ora.toString(QStringLiteral("HH:mm"));
        s.AMPM = TurnoDi(c.ora);
        s.Tipo = QStringLiteral("STORNO");
        s.CodArt = QStringLiteral(" ");
        s.Desc = QStringLiteral("STORNO ACCONTO NR ") + incasso.numeroAcconto.trimmed();
        s.Oper = c.operatore;
        s.Cliente = cliente(incasso, c);
        s.Acconto = incasso.Acconto;
        s.DtPag = c.data;
        s.PuntoV = c.siglaPV;
        righe << s;
    }
    return righe;
}

std::optional<Buono> CercaTicket(const QString& numero)
{
    return cercaBuono(TipoTicket, numero, false);
}

std::optional<Buono> CercaAcconto(const QString& numero)
{
    return cercaBuono(TipoAcconto, numero, true);
}

namespace {

// Generic lines, payment rows and the deposit's row move no stock.
bool muoveMerce(const Movimento& m)
{
    return !m.CodArt.trimmed().isEmpty() && m.CodArt != QStringLiteral("!");
}

Registrazione registraUnaVolta(const Carrello& carrello, const Incasso& incasso, const ContestoVendita& c, qlonglong numero)
{
    Transazione t;
    if (const auto rifiutata = verificaBuoni(incasso)) {
        // Nothing was written: ending the unit releases the locks without spoiling an enclosing one.
        t.conferma();
        return *rifiutata;
    }
    for (const TicketUsato& ticket : ticketSpesi(incasso)) {
        consumaBuono(TipoTicket, ticket.numero, ticket.usato(), c);
        ScriviMovimento(incassoTicket(ticket, incasso, c));
    }
    if (spendeAcconto(incasso))
        consumaBuono(TipoAcconto, incasso.numeroAcconto.trimmed(), incasso.Acconto, c);

    QList<Movimento> righe = MovimentiVendita(carrello, incasso, c, QString());
    // Every till changes article and variant rows in the same order, by article code and then
    // barcode, so that two sales sharing articles wait for each other instead of deadlocking.
    QList<const Movimento*> merce;
    for (const Movimento& m : righe)
        if (muoveMerce(m))
            merce << &m;
    std::stable_sort(merce.begin(), merce.end(), [](const Movimento* a, const Movimento* b) {
        return std::tie(a->CodArt, a->CodBarre) < std::tie(b->CodArt, b->CodBarre);
    });
    for (const Movimento* m : merce)
        MuoviMerce(*m, EffettoDi(m->Tipo));

    // The registration number last: the counter row stays locked only for the inserts that follow,
    // not while this sale waits on articles another till is selling.
    const qlonglong nr = numero > 0 ? numero : NuovoNrMov();
    for (Movimento& m : righe) {
        m.NR = QString::number(nr);
        ScriviMovimento(m);
    }
    t.conferma();
    Registrazione r;
    r.numero = nr;
    return r;
}

} // namespace

Registrazione RegistraVendita(const Carrello& carrello, const Incasso& incasso, const ContestoVendita& c, qlonglong numero)
{
    // A deadlock with a writer that takes rows in another order undoes the whole sale, which
    // can then simply be posted again before the clerk hears of it.
    return RiprovaSeStallo([&] { return registraUnaVolta(carrello, incasso, c, numero); });
}

Incasso IncassoDopoRegistrazione(const Carrello& carrello, const Incasso& incasso)
{
    Incasso dopo = incasso;
    const bool scritta = std::any_of(carrello.righe().cbegin(), carrello.righe().cend(),
                                     [](const RigaCarrello& r) { return r.codice != QStringLiteral("#"); });
    if (scritta || prenotaOSospeso(incasso))
        dopo.Moneta = dopo.Resto = dopo.POS = Money();
    const bool venduta = std::any_of(carrello.righe().cbegin(), carrello.righe().cend(),
                                     [](const RigaCarrello& r) { return r.codice != QStringLiteral("#") && !r.reso(); });
    if (!prenotaOSospeso(incasso) && venduta)
        dopo.TotInc = dopo.IMPSOSP = dopo.TotAbbuono = Money();
    return dopo;
}

QString FileGiornale(const QString& cartella, const QDate& data)
{
    return QDir(cartella).filePath(data.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".CSV"));
}

QStringList RigheGiornale(const Carrello& carrello, const Incasso& incasso, const ContestoVendita& c, qlonglong nr)
{
    const Incasso dopo = IncassoDopoRegistrazione(carrello, incasso);
    const QString pagamenti = campo(dopo.TotInc.toPlain()) + campo(dopo.IMPSOSP.toPlain()) + campo(dopo.TotAbbuono.toPlain())
        + campo(dopo.Moneta.toPlain()) + campo(dopo.Resto.toPlain()) + campo(dopo.POS.toPlain()) + campo(QString());
    const QString prenota = incasso.Prenota ? QStringLiteral("Vero") : QStringLiteral("Falso");
    const QString testa = campo(QString::number(nr)) + campo(c.data.toString(QStringLiteral("dd/MM/yyyy")))
        + campo(c.ora.toString(QStringLiteral("HH:mm")));
    QStringList righe;
    for (const RigaCarrello& r : carrello.righe()) {
        righe << testa + campo(TipoRiga(r, incasso, c.autoConsumo)) + campo(cliente(incasso, c)) + campo(r.fornitore)
                + campo(r.codice) + campo(QString::number(r.barcode)) + campo(r.descrizione) + campo(TestoNumero(r.quantita))
                + campo(r.listino.toPlain()) + campo(r.taglia) + campo(r.colore) + campo(TestoNumero(r.iva))
                + campo(TestoNumero(r.percento)) + campo(r.operatore) + campo(c.siglaPV) + campo(r.magazzinoOrigine)
                + campo(prenota) + campo((r.reso() ? r.listino + r.sconto : r.listino - r.sconto).toPlain())
                + pagamenti + r.marca;
    }
    if (prenotaOSospeso(incasso)) {
        const QString tipo = incasso.Prenota ? QStringLiteral("INCASSO PRENOTA") : QStringLiteral("INCASSO SOSPESO");
        righe << testa + campo(tipo) + campo(cliente(incasso, c)) + campo(QString()) + campo(QString()) + campo(QStringLiteral("0"))
                + campo(QString()) + campo(QStringLiteral("0")) + campo(Money().toPlain()) + campo(QString()) + campo(QString())
                + campo(QStringLiteral("0")) + campo(QStringLiteral("0")) + campo(c.operatore) + campo(c.siglaPV)
                + campo(c.siglaPV) + campo(prenota) + campo(Money().toPlain()) + pagamenti;
    }
    return righe;
}

bool AccodaGiornale(const QString& file, const QStringList& righe)
{
    QFile f(file);
    const bool nuovo = !f.exists() || f.size() == 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QString testo;
    if (nuovo)
        testo = QStringLiteral("NR;DATA;ORE;TIPO;CLIENTE;FORN;ARTICOLO;CODBARRE;DESCRIZIONE;QTA;IMPORTO;TAGLIA;COLORE;IVA;SCONTO;"
                               "OPERATORE;PUNTOV;ORIGINE;PRENOTA;IMPONIBILE;TOTALE;SOSPESO;ABBUONO;CONTANTI;RESTO;POS;TABELLA\r\n");
    for (const QString& r : righe)
        testo += r + QStringLiteral("\r\n");
    const QByteArray byte = aWin1252(testo);
    return f.write(byte) == byte.size() && f.flush();
}

TipoDocumento TipoDocumentoCarrello(DocumentoCarrello tipo)
{
    return *TipoDocumentoNumero(tipo == DocumentoCarrello::Fattura ? 4 : 2);
}

Documento DocumentoDaCarrello(const Carrello& carrello, DocumentoCarrello tipo, const TestataDocumento& intestazione,
                              const QDate& data)
{
    Documento d;
    d.tipo = TipoDocumentoCarrello(tipo);
    d.testata = intestazione;
    d.testata.DatDoc = data;
    d.testata.Causale = QStringLiteral("VENDITA");
    for (const RigaCarrello& r : carrello.righe())
        d.righe << rigaDaCarrello(r);
    Ricalcola(d);
    return d;
}

qlonglong CreaDocumentoDaCarrello(const Carrello& carrello, DocumentoCarrello tipo, const QString& nome,
                                  const QString& telefono, const QDate& data)
{
    Documento d = DocumentoDaCarrello(carrello, tipo, intestazioneCarrello(nome, telefono), data);
    SalvaBozza(d);
    return d.testata.NrDoc;
}
