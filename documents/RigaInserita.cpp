/*
 * Turns articles, till movements, stock and stored rows into the fields of a document row being
 * typed, and back, and fills a document header or a rental reading from a customer. VoceDaArticolo
 * prices the entry from the cost, the company list or the customer's list. The Conferma functions
 * then keep gross, discounts, price and net in step as each field is confirmed. RigaDaVoce turns
 * the entry into a RigaDocumento with its rate, taxable part, VAT and TotP. RigheDaMovimenti and
 * RigheDaGiacenza build rows in bulk through the same two steps, and the customer functions read
 * and store partners through the database helpers.
 */
#include "documents/RigaInserita.h"

#include "core/Limiti.h"
#include "db/Database.h"
#include "stock/Prezzi.h"
#include "stock/RegolePrezzi.h"

#include <QSqlQuery>
#include <cmath>

namespace {

const QString Libera = QStringLiteral("!");

// Rounds half away from zero at the given decimals: 12.3456 at 2 becomes 1234.56, then 1235, then
// 12.35.
double arrotonda(double valore, int decimali)
{
    const double scala = std::pow(10.0, decimali);
    return std::round(valore * scala) / scala;
}

// price ÷ reference × 100 at the given decimals; nothing to say when either is zero.
double rapporto(Money prezzo, Money riferimento, int decimali)
{
    if (prezzo.isZero() || riferimento.isZero())
        return 0;
    // The units' scale cancels out: 250 units over 1000 units gives 25.0.
    return arrotonda(double(prezzo.units()) / double(riferimento.units()) * 100.0, decimali);
}

// The first column of each result row, in the order the query gives; the caller's SQL does the
// DISTINCT.
QStringList distinti(const QString& sql)
{
    QStringList valori;
    QSqlQuery q = Esegui(sql);
    while (q.next())
        valori << q.value(0).toString();
    return valori;
}

} // namespace

bool RegoleRiga::ivaAgevolata() const
{
    // A number that is no kind gives false here and in tipoAlCosto.
    const auto tipo = TipoDocumentoNumero(numeroTipo);
    return tipo && tipo->ivaAgevolata;
}

bool RegoleRiga::tipoAlCosto() const
{
    const auto tipo = TipoDocumentoNumero(numeroTipo);
    return tipo && tipo->prezzoAcquisto;
}

double AliquotaArticolo(double iva, const RegoleRiga& regole)
{
    // The reduced rate replaces whatever rate the article has, a zero one included.
    return regole.ivaAgevolata() ? 4 : iva;
}

Money AcquistoIvato(const PrezziArticolo& p)
{
    // Acquisto 10,00 at Iva 22 gives 10,00 plus 22 % of it.
    return p.Acquisto + p.Acquisto.percent(p.Iva);
}

QString AcquistoCamuffato(Money acquistoIvato)
{
    return QStringLiteral("*I") + acquistoIvato.toPlain(2).remove(u',') + QStringLiteral("I*");
}

VoceRiga VoceDaArticolo(const Articolo& a, const RegoleRiga& regole)
{
    VoceRiga v;
    v.codice = a.Codice;
    // A zero barcode stands for none and leaves the field empty.
    v.barcode = a.CodBarre == 0 ? QString() : QString::number(a.CodBarre);
    v.descrizione = a.Descrizione;
    v.um = a.UM;
    v.iva = AliquotaArticolo(a.prezzi.Iva, regole);
    v.stagione = a.Stagione;
    // Only the article's first supplier goes on the row.
    v.fornitore = a.F[0];
    v.marca = a.Marca;
    v.categoria = a.Categ;
    v.collocazione = a.Colloc;
    const PrezziArticolo& p = a.prezzi;
    // The cost takes precedence over the company list, which in turn takes precedence over the
    // customer's list.
    if (regole.tipoAlCosto() || regole.prezzoAcquisto) {
        v.lordo = v.importo = AcquistoIvato(p);
        v.netto = p.Acquisto;
    } else if (regole.listinoAzienda) {
        v.lordo = v.importo = p.Cons;
        v.netto = Scorporo(p.Cons, p.Iva);
    } else {
        // The customer pays the price of the list: the row's value, its line total and the
        // discount shown then agree. A list left empty falls back to the first one.
        const int lista = std::clamp(regole.listino, 0, 3);
        // With listino 2 and VIva[2] zero, the row takes VIva[0] and V[0].
        const bool vuota = p.VIva[lista].isZero();
        v.lordo = v.importo = vuota ? p.VIva[0] : p.VIva[lista];
        v.netto = vuota ? p.V[0] : p.V[lista];
    }
    // Every branch sets lordo equal to importo, so this is always zero.
    v.scontoEuro = v.lordo - v.importo;
    return v;
}

std::array<Money, 4> PrezziListino(const Articolo& a)
{
    return a.prezzi.VIva;
}

int PosizioneListino(int posizione, int passo)
{
    // The added 4 turns C++'s negative remainder round: position 0 with passo -1 gives (-1 + 4) %
    // 4 = 3.
    return ((posizione + passo) % 4 + 4) % 4;
}

QString AvvisoScorta(const Articolo& a, bool conTitolare)
{
    // A document with a holder never shows the minimum-stock warning.
    if (a.Qta < a.Scorta && !conTitolare)
        return QStringLiteral("!!! ALLARME: ARTICOLO SOTTO SCORTA MINIMA !!!");
    return {};
}

QString AvvisoQuantita(int disponibile)
{
    // Zero and negative availability both warn.
    return disponibile < 1 ? QStringLiteral("!!! ALLARME: QUANTITA'  MINORE DI  1 !!!") : QString();
}

void ConfermaLordo(VoceRiga& v)
{
    // A new gross keeps the discount percent typed, so that the price and net follow it.
    ConfermaScontoPercento(v);
}

void ConfermaScontoEuro(VoceRiga& v)
{
    // With no euro discount or no gross, every field stays as it was, the percent included.
    if (v.scontoEuro.isZero() || v.lordo.isZero())
        return;
    // A discount of 2,50 on a gross of 10,00 gives 25.000 %.
    v.scontoPercento = rapporto(v.scontoEuro, v.lordo, 3);
    v.importo = v.lordo - v.scontoEuro;
    v.netto = Scorporo(v.importo, v.iva);
}

void ConfermaScontoPercento(VoceRiga& v)
{
    // The price the row will be worth: a percent is taken as the document takes it.
    v.importo = Scontato(v.lordo, v.scontoPercento);
    // The euro discount is taken from the rounded price, so discount and price always add up to
    // the gross.
    v.scontoEuro = v.lordo - v.importo;
    v.netto = Scorporo(v.importo, v.iva);
}

void ConfermaImporto(VoceRiga& v)
{
    // Without a gross, the price becomes the gross, and the percent comes out 0.
    if (v.lordo.isZero())
        v.lordo = v.importo;
    // Gross 10,00 and price 7,50 give 100 − 75.00 = 25 %. A zero price gives 100 %, and a price
    // above the gross gives a negative percent.
    v.scontoPercento = v.importo.isZero() ? 100 : 100 - rapporto(v.importo, v.lordo, 2);
    v.scontoEuro = v.lordo - v.importo;
    v.netto = Scorporo(v.importo, v.iva);
}

void ConfermaNetto(VoceRiga& v)
{
    // When a gross is already there, confirming the net changes nothing else.
    if (!v.lordo.isZero())
        return;
    // A net of 10,00 at 22 gives 12,20 as both gross and price.
    v.lordo = v.importo = v.netto + v.netto.percentRounded(v.iva, 2);
}

QString LimiteVoce(const VoceRiga& v)
{
    // Each of the four amounts is checked with the quantity and the percent, and the first reason
    // found is returned.
    for (const Money m : {v.lordo, v.scontoEuro, v.netto, v.importo})
        if (const QString motivo = LimiteRiga(v.quantita, m, v.scontoPercento); !motivo.isEmpty())
            return motivo;
    return {};
}

RigaDocumento RigaDaVoce(const VoceRiga& v, const RegoleRiga& regole)
{
    RigaDocumento r;
    r.CodP = v.codice;
    r.CodB = v.barcode;
    r.DesP = v.descrizione.left(250);
    r.UM = v.um;
    r.QtaP = v.quantita;
    // Without a gross, the price stands as the unit price with no discount.
    r.PrezzoP = v.lordo.isZero() ? v.importo : v.lordo;
    r.Sconto = v.lordo.isZero() ? 0 : v.scontoPercento;
    r.Aiva = regole.regimeMinimo ? 0 : AliquotaArticolo(v.iva, regole);
    // No split for the flat-rate scheme, a price not above zero or a zero rate: the whole price is
    // taxable and Tiva stays zero.
    if (regole.regimeMinimo || v.importo <= Money() || r.Aiva <= 0) {
        r.Timp = v.importo;
    } else {
        r.Timp = Scorporo(v.importo, r.Aiva);
        r.Tiva = r.Timp.percentRounded(r.Aiva, 2);
    }
    // TotP keeps the price typed times the quantity, so the row is worth that price even where the
    // percent only approximates it. A zero quantity leaves it zero.
    r.TotP = v.quantita == 0 ? Money() : v.importo.times(v.quantita);
    r.Omaggio = v.omaggio;
    // Goods taken at the till count both as discharged and as from the till.
    r.Scaricato = r.DaCassa = v.scaricato;
    r.CBT = v.varianteBarcode;
    r.TGL = v.taglia;
    r.CLR = v.colore;
    r.STAG = v.stagione;
    r.FORN = v.fornitore;
    r.MARCA = v.marca;
    r.Categ = v.categoria;
    r.Colloc = v.collocazione;
    return r;
}

VoceRiga VoceDaRiga(const RigaDocumento& r)
{
    VoceRiga v;
    v.codice = r.CodP;
    v.barcode = r.CodB;
    v.descrizione = r.DesP;
    v.um = r.UM;
    v.quantita = r.QtaP;
    v.lordo = r.PrezzoP;
    v.iva = r.Aiva;
    v.scontoPercento = r.Sconto;
    ConfermaScontoPercento(v);
    // TotP 22,50 over quantity 3 gives a unit price of 7,50, rounded to the nearest unit.
    if (!r.TotP.isZero() && r.QtaP != 0) {
        // The net price entered, which the percent shown only approximates.
        v.importo = Money::fromUnits(std::llround(double(r.TotP.units()) / r.QtaP));
        v.scontoEuro = v.lordo - v.importo;
        v.netto = Scorporo(v.importo, v.iva);
    }
    v.omaggio = r.Omaggio;
    v.varianteBarcode = r.CBT;
    v.taglia = r.TGL;
    v.colore = r.CLR;
    v.stagione = r.STAG;
    v.fornitore = r.FORN;
    v.marca = r.MARCA;
    v.categoria = r.Categ;
    v.collocazione = r.Colloc;
    // Only DaCassa comes back as scaricato, so a row discharged by the document itself is not
    // taken as a till row.
    v.scaricato = r.DaCassa;
    return v;
}

QList<RigaDocumento> RigheDaMovimenti(const QString& numero, const RegoleRiga& regole)
{
    QList<RigaDocumento> righe;
    // A blank number gives no rows and runs no search.
    if (numero.trimmed().isEmpty())
        return righe;
    CriteriMovimenti criteri;
    criteri.numero = numero.trimmed();
    for (const Movimento& m : CercaMovimenti(criteri)) {
        // Movements without an article code give no row.
        if (m.CodArt.isEmpty())
            continue;
        VoceRiga v;
        v.codice = m.CodArt;
        v.barcode = m.CodBarre == 0 ? QString() : QString::number(m.CodBarre);
        v.descrizione = m.Desc;
        v.um = QStringLiteral("PZ");
        v.quantita = m.Qta;
        v.lordo = m.Prezzo;
        v.iva = m.AIva;
        // The till's line value is the discounted price of the whole quantity.
        v.importo = m.Qta == 0 ? m.Totale : m.Totale.divided(m.Qta);
        ConfermaImporto(v);
        // The till's barcode also serves as the variant's barcode.
        v.varianteBarcode = v.barcode;
        v.taglia = m.Tgl;
        v.colore = m.Clr;
        v.stagione = m.Stag;
        v.fornitore = m.Forn;
        v.marca = m.Marca;
        v.categoria = m.Categ;
        v.collocazione = m.Colloc;
        v.scaricato = true;
        RigaDocumento r = RigaDaVoce(v, regole);
        r.TotP = m.Totale; // what the customer paid for the line, not a unit price times it again
        righe << r;
    }
    return righe;
}

QList<RigaDocumento> RigheDaGiacenza(const QStringList& marche, const QStringList& stagioni, const RegoleRiga& regole)
{
    QList<RigaDocumento> righe;
    for (const QString& marca : marche)
        for (const QString& stagione : stagioni) {
            // One query for each brand and season pair. The codes are read first, then each
            // article is looked up, and any article that can no longer be read is skipped.
            QSqlQuery q = Esegui(QStringLiteral("SELECT Codice FROM anag WHERE Qta > 0 AND Marca = ? AND Stagione = ? ORDER BY Codice"),
                                 {marca, stagione});
            QStringList codici;
            while (q.next())
                codici << q.value(0).toString();
            for (const QString& codice : codici) {
                const auto a = LeggiArticolo(codice);
                if (!a)
                    continue;
                // Only the kind number goes through, so the entry is priced on list 0, without the
                // cost option or the company list. RigaDaVoce still applies regole's flat-rate
                // scheme.
                VoceRiga v = VoceDaArticolo(*a, RegoleRiga{regole.numeroTipo});
                v.quantita = a->Qta;
                righe << RigaDaVoce(v, regole);
            }
        }
    return righe;
}

QStringList MarcheInAnagrafica()
{
    return distinti(QStringLiteral("SELECT DISTINCT Marca FROM anag ORDER BY Marca"));
}

QStringList StagioniInAnagrafica()
{
    return distinti(QStringLiteral("SELECT DISTINCT Stagione FROM anag ORDER BY Stagione"));
}

std::optional<Cliente> ClienteDiNome(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return std::nullopt;
    const QString cercato = nome.trimmed();
    // Search rows are matched by name, trimmed and ignoring case. The full record comes from the
    // list of all partners, matched by the exact stored name, and the first match is returned.
    for (const RigaRicercaCliente& r : RicercaClienti(cercato, OrdineRicercaClienti::Nominativo))
        if (r.Nominativo.trimmed().compare(cercato, Qt::CaseInsensitive) == 0)
            for (const Cliente& c : ElencoClienti(TipiClienti::Tutti))
                if (c.Nominativo == r.Nominativo)
                    return c;
    return std::nullopt;
}

void IntestaDocumento(TestataDocumento& t, const Cliente& c)
{
    t.Ditta = c.Nominativo;
    t.Titol = c.Titol;
    t.Via = c.Via;
    t.Cap = c.Cap;
    t.Citta = c.Citta;
    t.Prov = c.Prov;
    t.Note = c.Note;
    t.Piva = c.PIva;
    t.CodFisc = c.CodFisc;
    t.Tel = c.Tel;
    t.Cell = c.Cell;
    // The customer's two discounts are combined into a single document percent.
    t.Aliq = ComponiPercento(c.Sconto1, c.Sconto2);
    t.NrList = std::clamp(c.List, 0, 3);
}

EsitoSalvaCliente SalvaClienteDaTestata(const TestataDocumento& t, const QString& email)
{
    // When the name is empty or already belongs to a partner, nothing is stored and the default
    // outcome is returned.
    if (t.Ditta.trimmed().isEmpty() || ClienteDiNome(t.Ditta))
        return {};
    Cliente c;
    // The new partner is stored as type "C".
    c.Tipo = QStringLiteral("C");
    c.Nominativo = t.Ditta;
    c.Titol = t.Titol;
    c.Via = t.Via;
    c.Cap = t.Cap;
    c.Citta = t.Citta;
    c.Prov = t.Prov;
    c.Note = t.Note;
    c.PIva = t.Piva;
    c.CodFisc = t.CodFisc;
    c.Tel = t.Tel;
    c.Cell = t.Cell;
    c.EMail = email;
    return SalvaCliente(c);
}

LetturaNoleggio LetturaDaContratto(const Cliente& c)
{
    LetturaNoleggio l;
    l.DataLettura = c.DataLettura;
    l.Periodo = c.Periodo; // the code: the frame and the print show its word
    l.prima.Canon = c.Canon;
    l.prima.ContatB = c.ContatB;
    l.prima.ContatC = c.ContatC;
    l.prima.CostoB = c.CostoB;
    l.prima.CostoC = c.CostoC;
    l.prima.CopieB = c.CopieB;
    l.prima.CopieC = c.CopieC;
    // The second machine takes the contract's "1" fields; a zero Canon there means the bill has no
    // second machine.
    l.seconda.Canon = c.Canon1;
    l.seconda.ContatB = c.ContatB1;
    l.seconda.ContatC = c.ContatC1;
    l.seconda.CostoB = c.CostoB1;
    l.seconda.CostoC = c.CostoC1;
    l.seconda.CopieB = c.CopieB1;
    l.seconda.CopieC = c.CopieC1;
    return l;
}
