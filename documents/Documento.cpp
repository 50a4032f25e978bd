/*
 * Defines the fixed table of document kinds and the arithmetic that turns a document's rows into
 * values and totals. ValoreRiga values each row. totali groups those values by VAT rate, takes the
 * header discount off each rate's sum, and splits each result into taxable and VAT with
 * ripartisci; it then adds expenses and subtracts the advance. Ricalcola writes the per-row values
 * back into the rows before returning the totals. fuoriLimite checks rows and header against
 * LimiteRiga and also catches an ImportoFuoriLimite thrown while totalling. Rental bills get free
 * rows built from the machines' meter readings.
 */
#include "documents/Documento.h"

#include "core/Limiti.h"
#include "stock/Prezzi.h"

#include <QMap>
#include <algorithm>

namespace {

// The code of a free row, one with no article behind it; articolo() treats it like a blank code.
const QString Libera = QStringLiteral("!");

// The taxable part of a gross amount at a rate, to the cent; a credit line keeps its sign.
Money imponibileDi(Money lordo, double aliquota)
{
    // Scorporo and the rounding work on the positive amount and the sign is put back afterwards,
    // so a credit line rounds exactly like the same charge.
    const Money positivo = Scorporo(lordo < Money() ? -lordo : lordo, aliquota).rounded(2);
    return lordo < Money() ? -positivo : positivo;
}

// An amount less the document discount; a credit keeps its sign.
Money scontatoConSegno(Money importo, double sconto)
{
    // Scontato clamps its result at zero, so a negative amount is negated before and after;
    // otherwise every credit would come back as zero.
    return importo < Money() ? -Scontato(-importo, sconto) : Scontato(importo, sconto);
}

// A rate's amount in cents split into a taxable in cents and its VAT, the taxable × rate to the
// cent. The taxable is the one taken out of the amount, or the cent beside it when that one's
// VAT makes the amount again: a customer's total stays what was charged wherever it can.
IvaAliquota ripartisci(double aliquota, Money importo)
{
    // A credit is split on its positive amount and both parts are negated at the end.
    const bool credito = importo < Money();
    const Money x = credito ? -importo : importo;
    const auto iva = [aliquota](Money n) { return n.percentRounded(aliquota, 2); };
    const Money stimato = Scorporo(x, aliquota).rounded(2);
    Money scelto = stimato;
    // The estimate is tried first, then one cent below, then one cent above. If none of them plus
    // its VAT gives back x, the estimate is kept and the rate's total differs from x by the
    // rounding.
    for (const Money n : {stimato, stimato - Money::fromCents(1), stimato + Money::fromCents(1)})
        if (n >= Money() && n + iva(n) == x) {
            scelto = n;
            break;
        }
    const Money imposta = iva(scelto);
    return {aliquota, credito ? -scelto : scelto, credito ? -imposta : imposta};
}

double aliquotaDi(const Documento& d, const RigaDocumento& r)
{
    // Under the flat-rate scheme every row is grouped at rate 0 here without the row being
    // changed; Ricalcola writes the 0 into the rows.
    return d.regimeMinimo ? 0 : r.Aiva;
}

RigaDocumento rigaLibera(const QString& descrizione, const QString& um, double quantita, Money prezzo)
{
    RigaDocumento r;
    r.CodP = Libera;
    r.DesP = descrizione;
    r.UM = um;
    r.QtaP = quantita;
    r.PrezzoP = prezzo;
    // TotP is filled in so ValoreRiga takes this product as it stands. Every free row carries the
    // fixed rate 22.
    r.TotP = prezzo.times(quantita);
    r.Aiva = 22;
    return r;
}

void aggiungiMacchina(QList<RigaDocumento>& righe, const MacchinaNoleggio& m)
{
    // Each machine gives three rows: the fee, the black-and-white excess and the colour excess. An
    // excess of 0 pages gives a row worth 0.
    righe << rigaLibera(QStringLiteral("CANONE"), QStringLiteral("PZ"), 1, m.Canon)
          << rigaLibera(QStringLiteral("ECCEDENZA B/N"), QStringLiteral("PG"), m.eccedenzaB(), m.CostoB)
          << rigaLibera(QStringLiteral("ECCEDENZA CLR"), QStringLiteral("PG"), m.eccedenzaC(), m.CostoC);
}

} // namespace

const QList<TipoDocumento>& TipiDocumento()
{
    // Kinds are found by numero. Number 12 is not in the table and is answered by
    // TipoDocumentoNumero from the DDT entry.
    static const QList<TipoDocumento> tipi = {
        {.numero = 0, .pulsante = "&PREVENTIVO", .titolo = "PREVENTIVO", .tipo = "PREVENTIVO", .codice = "PR",
         .contatore = 0, .preventivo = true, .titoloStampa = "PREVENTIVO"},
        {.numero = 2, .pulsante = "&SCONTRINO FISCALE", .titolo = "SCONTRINO", .tipo = "SCONTRINO", .codice = "SC",
         .contatore = 2, .magazzino = true, .primaNota = true, .titoloStampa = "SCONTRINO FISCALE", .numeroFiscale = true},
        {.numero = 3, .pulsante = "DD&T", .titolo = "D.D.T.", .tipo = "DDT", .codice = "DD", .contatore = 3,
         .magazzino = true, .ddt = true, .titoloStampa = "D.D.T.", .notaAzienda = true, .prezziFacoltativi = true},
        {.numero = 4, .pulsante = "FATTURA &VENDITA (F&V)", .titolo = "FATTURA VENDITA", .tipo = "FATTURA VENDITA",
         .codice = "FV", .contatore = 4, .magazzino = true, .primaNota = true, .titoloStampa = "FATTURA VENDITA"},
        {.numero = 5, .pulsante = "&ORDINE", .titolo = "ORDINE", .tipo = "ORDINE", .codice = "OR", .contatore = 5,
         .magazzino = true, .prezzoAcquisto = true, .titoloStampa = "ORDINE", .notaAzienda = true},
        {.numero = 6, .pulsante = "", .titolo = "NOTA DI CONSEGNA", .tipo = "NOTA DI CONSEGNA", .codice = "CO",
         .contatore = 6, .magazzino = true},
        {.numero = 7, .pulsante = "NOTA &CREDITO", .titolo = "NOTA CREDITO", .tipo = "NOTA DI CREDITO", .codice = "NC",
         .contatore = 7, .magazzino = true, .primaNota = true, .titoloStampa = "NOTA DI CREDITO", .stornoCliente = true},
        {.numero = 8, .pulsante = "P&REVENTIVO RIPARAZIONE", .titolo = "PREVENTIVO RIPARAZIONE", .tipo = "PREVENTIVO RIP.",
         .codice = "RI", .contatore = 8, .magazzino = true, .riparazione = true, .titoloStampa = "PREVENTIVO RIPARAZIONE"},
        {.numero = 9, .pulsante = "FATTURA &VENDITA (FS)", .titolo = "FATTURA IMMEDIATA", .tipo = "FATTURA IMMEDIATA",
         .codice = "FS", .contatore = 9, .magazzino = true, .primaNota = true, .titoloStampa = "FATTURA VENDITA"},
        {.numero = 10, .pulsante = "&FATTURA IVA &AGEVOLATA", .titolo = "FT IVA AG.", .tipo = "FATTURA IVA AGEV.",
         .codice = "PC", .contatore = 10, .magazzino = true, .primaNota = true, .ivaAgevolata = true,
         .titoloStampa = "FATTURA VENDITA"},
        {.numero = 11, .pulsante = "FATTURA &DIFFERITA", .titolo = "FATTURA DIFFERITA", .tipo = "FATTURA DIFFERITA",
         .codice = "FD", .contatore = 11, .primaNota = true, .righeConsegnate = true},
        {.numero = 13, .pulsante = "&NOLEGGIO", .titolo = "NOLEGGIO", .tipo = "NOLEGGIO", .codice = "NO",
         .contatore = 13, .primaNota = true, .noleggio = true, .titoloStampa = "NOLEGGIO"},
    };
    return tipi;
}

std::optional<TipoDocumento> TipoDocumentoNumero(int numero, bool ddtFornitore)
{
    // 12 is the other key of the DDT, with the same counter.
    const int cercato = numero == 12 ? 3 : numero;
    // The loop works on a copy, so setting numero and codice changes only the returned kind and
    // never the shared table. A supplier DDT gets the code "DF".
    for (TipoDocumento t : TipiDocumento())
        if (t.numero == cercato) {
            t.numero = numero;
            if (t.ddt && ddtFornitore)
                t.codice = QStringLiteral("DF");
            return t;
        }
    return std::nullopt;
}

std::optional<TipoDocumento> TipoDocumentoDi(const QString& tipo)
{
    for (const TipoDocumento& t : TipiDocumento())
        if (t.tipo == tipo)
            return t;
    return std::nullopt;
}

Money Scontato(Money importo, double sconto)
{
    // A zero discount returns the amount unrounded. Any other discount first rounds the amount to
    // the cent.
    if (sconto == 0)
        return importo;
    const Money arrotondato = importo.rounded(2);
    // A negative discount takes nothing off. A discount of 100 or more leaves zero, never a
    // negative amount. Example: 10.00 at 15 gives 10.00 - 1.50 = 8.50.
    const Money netto = arrotondato - (sconto > 0 ? arrotondato.percentRounded(sconto, 2) : Money());
    return netto > Money() ? netto : Money();
}

bool RigaDocumento::articolo() const
{
    const QString codice = CodP.trimmed();
    return !codice.isEmpty() && codice != Libera;
}

int MacchinaNoleggio::eccedenzaB() const
{
    // New meter less old meter less included copies, not below zero: 1500 - 1000 - 300 gives 200
    // pages.
    return std::max(0, ContNewB - ContatB - CopieB);
}

int MacchinaNoleggio::eccedenzaC() const
{
    return std::max(0, ContNewC - ContatC - CopieC);
}

QString Documento::riferimento() const
{
    // For example, number 15 of kind FV gives "15/FV".
    return QString::number(testata.NrDoc) + u'/' + tipo.codice;
}

Money ValoreRiga(const RigaDocumento& r)
{
    // Gifts and rows with no positive price are worth nothing.
    if (r.Omaggio || r.PrezzoP <= Money())
        return {};
    // A stored total is used only when its sign agrees with the quantity's. A positive total with
    // a zero or negative quantity counts as zero.
    if (!r.TotP.isZero())
        return (r.TotP > Money()) == (r.QtaP > 0) ? r.TotP : Money();
    // With no total, the discounted unit price is multiplied by the quantity: 10.00 at 10% for 3
    // pieces gives 9.00 × 3 = 27.00. A negative quantity gives a credit value.
    const Money unitario = Scontato(r.PrezzoP, r.Sconto);
    return unitario > Money() ? unitario.times(r.QtaP) : Money();
}

TotaliDocumento Documento::totali() const
{
    TotaliDocumento t;
    QMap<double, Money> perAliquota;
    Money lordo;
    for (const RigaDocumento& r : righe) {
        // Pieces count every row, including those worth nothing.
        t.pezzi += r.QtaP;
        const Money valore = ValoreRiga(r);
        if (valore.isZero())
            continue;
        lordo += valore;
        perAliquota[aliquotaDi(*this, r)] += valore;
    }
    t.lordo = lordo.rounded(2);
    Money scontato;
    for (auto a = perAliquota.cbegin(); a != perAliquota.cend(); ++a) {
        // Each rate's sum is rounded and then discounted by testata.Aliq on its own. Example:
        // 100.00 at 22 and 50.00 at 10 with 10 become 90.00 and 45.00.
        const Money netto = scontatoConSegno(a.value().rounded(2), testata.Aliq);
        scontato += netto;
        const IvaAliquota iva = ripartisci(a.key(), netto);
        t.imponibile += iva.imponibile;
        t.imposta += iva.imposta;
        t.perAliquota << iva;
    }
    // The discount is what the rates lost together, 15.00 in that example. It also absorbs any
    // difference between rounding the whole sum and rounding each rate's sum.
    t.sconto = t.lordo - scontato;
    t.totale = t.imponibile + t.imposta + testata.Spese.rounded(2);
    t.importo = t.totale - testata.Acconto.rounded(2);
    return t;
}

QString Documento::fuoriLimite() const
{
    const auto primo = [](std::initializer_list<QString> motivi) {
        for (const QString& m : motivi)
            if (!m.isEmpty())
                return m;
        return QString();
    };
    // Returns the first reason found, in this order: each row's quantity, price and discount, then
    // the row's total, then the header's expenses and advance. An empty result means the document
    // is within bounds.
    for (const RigaDocumento& r : righe)
        if (const QString m = primo({LimiteRiga(r.QtaP, r.PrezzoP, r.Sconto), LimiteRiga(1, r.TotP)}); !m.isEmpty())
            return m;
    if (const QString m = primo({LimiteRiga(1, testata.Spese, testata.Aliq), LimiteRiga(1, testata.Acconto)}); !m.isEmpty())
        return m;
    // The totals can overflow even when every single row fits, so they are computed only to catch
    // that case.
    try {
        (void)totali();
    } catch (const ImportoFuoriLimite&) {
        return AvvisoImportoFuoriLimite;
    }
    return {};
}

TotaliDocumento Ricalcola(Documento& d)
{
    for (RigaDocumento& r : d.righe) {
        // Under the flat-rate scheme the rows' rate is set to 0 for good, not only for the totals.
        if (d.regimeMinimo)
            r.Aiva = 0;
        r.ValP = ValoreRiga(r);
        r.Timp = imponibileDi(r.ValP, r.Aiva);
        // The VAT is taken as value less taxable, so each row's two parts always add up to its
        // value exactly. The document totals are split per rate and do not sum these row parts.
        r.Tiva = r.ValP - r.Timp;
    }
    return d.totali();
}

QList<RigaDocumento> RigheNoleggio(const LetturaNoleggio& lettura)
{
    QList<RigaDocumento> righe;
    aggiungiMacchina(righe, lettura.prima);
    // The second machine's rows are added only when the reading has one.
    if (lettura.conSeconda())
        aggiungiMacchina(righe, lettura.seconda);
    return righe;
}
