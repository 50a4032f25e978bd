#include "documents/Documento.h"

#include "stock/Prezzi.h"

#include <QMap>
#include <algorithm>

namespace {

const QString Libera = QStringLiteral("!");

// The taxable part of a gross amount at a rate, to the cent; a credit line keeps its sign.
Money imponibileDi(Money lordo, double aliquota)
{
    const Money positivo = Scorporo(lordo < Money() ? -lordo : lordo, aliquota).rounded(2);
    return lordo < Money() ? -positivo : positivo;
}

RigaDocumento rigaLibera(const QString& descrizione, const QString& um, double quantita, Money prezzo)
{
    RigaDocumento r;
    r.CodP = Libera;
    r.DesP = descrizione;
    r.UM = um;
    r.QtaP = quantita;
    r.PrezzoP = prezzo;
    r.TotP = prezzo.times(quantita);
    r.Aiva = 22;
    return r;
}

void aggiungiMacchina(QList<RigaDocumento>& righe, const MacchinaNoleggio& m)
{
    righe << rigaLibera(QStringLiteral("CANONE"), QStringLiteral("PZ"), 1, m.Canon)
          << rigaLibera(QStringLiteral("ECCEDENZA B/N"), QStringLiteral("PG"), m.eccedenzaB(), m.CostoB)
          << rigaLibera(QStringLiteral("ECCEDENZA CLR"), QStringLiteral("PG"), m.eccedenzaC(), m.CostoC);
}

} // namespace

const QList<TipoDocumento>& TipiDocumento()
{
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
         .contatore = 7, .magazzino = true, .primaNota = true, .titoloStampa = "NOTA DI CREDITO"},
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
    if (sconto == 0)
        return importo;
    const Money arrotondato = importo.rounded(2);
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
    return std::max(0, ContNewB - ContatB - CopieB);
}

int MacchinaNoleggio::eccedenzaC() const
{
    return std::max(0, ContNewC - ContatC - CopieC);
}

QString Documento::riferimento() const
{
    return QString::number(testata.NrDoc) + u'/' + tipo.codice;
}

TotaliDocumento Ricalcola(Documento& d)
{
    TotaliDocumento t;
    Money imponibile, imposta, totale;
    QMap<double, IvaAliquota> perAliquota;
    for (RigaDocumento& r : d.righe) {
        t.pezzi += r.QtaP;
        r.ValP = r.Timp = r.Tiva = Money();
        if (r.Omaggio || r.PrezzoP <= Money())
            continue;
        const Money unitario = Scontato(r.PrezzoP, r.Sconto);
        if (unitario <= Money())
            continue;
        const Money lordo = unitario.times(r.QtaP);
        t.lordo += lordo;
        r.Timp = imponibileDi(lordo, r.Aiva);
        r.Tiva = lordo - r.Timp;
        r.ValP = lordo;
        imponibile += r.Timp;
        imposta += r.Tiva;
        totale += lordo;
        IvaAliquota& a = perAliquota[r.Aiva];
        a.aliquota = r.Aiva;
        a.imponibile += r.Timp;
        a.imposta += r.Tiva;
    }
    const auto applica = [&d](Money x) { return Scontato(x, d.testata.Aliq); };
    t.imponibile = applica(imponibile);
    t.imposta = applica(imposta);
    t.totale = applica(totale) + d.testata.Spese;
    for (IvaAliquota a : perAliquota) {
        a.imponibile = applica(a.imponibile);
        a.imposta = applica(a.imposta);
        t.perAliquota << a;
    }
    TestataDocumento& h = d.testata;
    h.ImpLordo = t.lordo;
    h.Imponibile = t.imponibile;
    h.Iva = t.imposta;
    h.Totale = t.totale;
    h.Importo = h.Totale - h.Acconto;
    return t;
}

QList<RigaDocumento> RigheNoleggio(const LetturaNoleggio& lettura)
{
    QList<RigaDocumento> righe;
    aggiungiMacchina(righe, lettura.prima);
    if (lettura.conSeconda())
        aggiungiMacchina(righe, lettura.seconda);
    return righe;
}
