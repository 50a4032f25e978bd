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
        {0, "&PREVENTIVO", "PREVENTIVO", "PREVENTIVO", "PR", false, false},
        {2, "&SCONTRINO FISCALE", "SCONTRINO", "SCONTRINO", "SC", true, true},
        {3, "DD&T", "D.D.T.", "DDT", "DD", true, false},
        {4, "FATTURA &VENDITA (F&V)", "FATTURA VENDITA", "FATTURA VENDITA", "FV", true, true},
        {5, "&ORDINE", "ORDINE", "ORDINE", "OR", true, false},
        {6, "", "NOTA DI CONSEGNA", "NOTA DI CONSEGNA", "CO", true, false},
        {7, "NOTA &CREDITO", "NOTA CREDITO", "NOTA DI CREDITO", "NC", true, true},
        {8, "P&REVENTIVO RIPARAZIONE", "PREVENTIVO RIPARAZIONE", "PREVENTIVO RIP.", "RI", true, false},
        {9, "FATTURA &VENDITA (FS)", "FATTURA IMMEDIATA", "FATTURA IMMEDIATA", "FS", true, true},
        {10, "&FATTURA IVA &AGEVOLATA", "FT IVA AG.", "FATTURA IVA AGEV.", "PC", true, true},
        {11, "FATTURA &DIFFERITA", "FATTURA DIFFERITA", "FATTURA DIFFERITA", "FD", false, true},
        {13, "&NOLEGGIO", "NOLEGGIO", "NOLEGGIO", "NO", false, true},
    };
    return tipi;
}

std::optional<TipoDocumento> TipoDocumentoNumero(int numero, bool ddtFornitore)
{
    const int cercato = numero == 12 ? 3 : numero;
    for (TipoDocumento t : TipiDocumento())
        if (t.numero == cercato) {
            t.numero = numero;
            if (t.ddt() && ddtFornitore)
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
