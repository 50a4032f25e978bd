/*
 * Writes register rows, or grouped variant totals, to a spreadsheet opened in the application
 * folder: the titles go in row 1, then one row per record from row 2. RigaFoglio fills the cells
 * of one row left to right, so each export lists its cells in one chained call whose order must
 * match its titles. Both movement exports share esportaRighe, which takes a reader that hands rows
 * over one at a time, either from a list in memory or streamed by ScorriMovimenti. Each export
 * returns the path of the shown sheet together with the sheet's error.
 */
#include "stock/StampaMovimenti.h"

#include "core/Sessione.h"
#include "uscita/Foglio.h"

#include <QTime>

namespace {

// The head row, then one cell after another: each export lists its columns once.
class RigaFoglio {
public:
    RigaFoglio(Foglio& foglio, int riga) : foglio_(foglio), riga_(riga) {}
    RigaFoglio& operator()(const QVariant& valore, int formato = FormatoTesto)
    {
        // Columns count from 1: the pre-increment makes the first call write column 1 and the next
        // column 2.
        ScriviCella(foglio_, 1, riga_, ++colonna_, valore, formato);
        return *this;
    }

private:
    Foglio& foglio_;
    int riga_;
    int colonna_ = 0;
};

void intestazione(Foglio& foglio, const QStringList& titoli)
{
    RigaFoglio riga(foglio, 1);
    for (const QString& t : titoli)
        riga(t);
}

QVariant importo(Money m)
{
    return QVariant::fromValue(m);
}

// A register row without a barcode carries 0: the cell stays empty rather than show a code.
QVariant codice(qlonglong codBarre)
{
    return codBarre ? QVariant(codBarre) : QVariant();
}

// The register keeps the time as "hh:mm" text: a real time sorts and filters as one. Invalid
// for a text that is no time, which then goes to the sheet as it is.
QTime ora(const QString& orario)
{
    const QString t = orario.trimmed();
    for (const QString& schema : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm"), QStringLiteral("H:mm")}) {
        const QTime tempo = QTime::fromString(t, schema);
        if (tempo.isValid())
            return tempo;
    }
    return {};
}

void intestazioneMovimenti(Foglio& foglio)
{
    intestazione(foglio, {"PUNTO V", "ORIG. V", "Nr", "Data", "Orario", "AM/PM", "Tipo", "Cliente", "Codice Art",
                  "Cod.Barre", "Taglia", "Colore", "Descrizione", "Qta", "Prezzo U.", "Sconto", "Totale",
                  "Acconto", "Incassato", "Abbuono", "Sospeso", "Operatore", "Stagione", "Tab.Tag.",
                  "Fornitore", "Contanti", "Pos", "Resto"});
}

void rigaMovimento(Foglio& foglio, int n, const Movimento& m)
{
    const QTime orario = ora(m.orario);
    // Cells follow the titles one for one, so a cell added or moved here must be matched in
    // intestazioneMovimenti. The "Incassato" column gets Contanti, the "Contanti" column gets
    // Entrate and the "Resto" column gets Uscite. A time that parses goes in as a time cell; any
    // other text goes in as text.
    RigaFoglio(foglio, n)(m.PuntoV)(m.OrigPV)(m.NR)(m.Data, FormatoData)
        (orario.isValid() ? QVariant(orario) : QVariant(m.orario), orario.isValid() ? FormatoOra : FormatoTesto)
        (m.AMPM)(m.Tipo)(m.Cliente)(m.CodArt)(codice(m.CodBarre))(m.Tgl)(m.Clr)(m.Desc)(m.Qta)
        (importo(m.Prezzo), FormatoImporto)(importo(m.Sconto), FormatoAliquota)
        (importo(m.Totale), FormatoImporto)(importo(m.Acconto), FormatoImporto)
        (importo(m.Contanti), FormatoImporto)(importo(m.Abbuono), FormatoImporto)
        (importo(m.Sospeso), FormatoImporto)(m.Oper)(m.Stag)(m.TabTag)(m.Forn)
        (importo(m.Entrate), FormatoImporto)(importo(m.Pos), FormatoImporto)(importo(m.Uscite), FormatoImporto);
}

// The workbook of the rows the reader hands over, one by one.
FileScritto esportaRighe(const std::function<void(const std::function<void(const Movimento&)>&)>& leggi)
{
    // A sheet that does not open returns no path and the sheet's error, before any row is read.
    Foglio foglio = ApriFoglio(QStringLiteral("MOVIMENTI"), sessione().CartellaApp);
    if (!foglio)
        return {{}, ErroreFoglio(foglio)};
    intestazioneMovimenti(foglio);
    // n starts at 1, so the first data row goes to row 2, under the titles.
    int n = 1;
    try {
        leggi([&](const Movimento& m) { rigaMovimento(foglio, ++n, m); });
    } catch (...) {
        AbbandonaFoglio(foglio);
        throw;
    }
    const QString percorso = MostraFoglio(foglio);
    return {percorso, ErroreFoglio(foglio)};
}

} // namespace

FileScritto EsportaMovimenti(const QList<Movimento>& righe)
{
    // The lambda captures the list by reference, which holds because esportaRighe finishes before
    // this function returns.
    return esportaRighe([&righe](const auto& perRiga) {
        for (const Movimento& m : righe)
            perRiga(m);
    });
}

FileScritto EsportaMovimenti(const CriteriMovimenti& criteri)
{
    // Rows pass from the query into the sheet one by one, so memory does not grow with the
    // register.
    return esportaRighe([&criteri](const auto& perRiga) { ScorriMovimenti(criteri, perRiga); });
}

FileScritto EsportaRaggruppamento(const QList<VarianteRaggruppata>& varianti)
{
    Foglio foglio = ApriFoglio(QStringLiteral("RAGGRUPPAMENTO"), sessione().CartellaApp);
    if (!foglio)
        return {{}, ErroreFoglio(foglio)};
    // The first "Importo" column holds the average purchase price and the second the average sale
    // price.
    intestazione(foglio, {"Codice", "Descrizione V", "Giacenza", "Ordinato", "Acquistato", "Reso F", "Importo", "Totale A",
                  "Reso V", "Venduto", "Importo", "Totale V"});
    int n = 1;
    for (const VarianteRaggruppata& v : varianti)
        RigaFoglio(foglio, ++n)(codice(v.CodBarre))(v.Desc)(v.giacenza())(v.ordinato)(v.acquistato)(v.resoFornitore)
            (importo(v.prezzoMedioAcquisto()), FormatoImporto)(importo(v.importoAcquisti), FormatoImporto)
            (v.resoCliente)(v.venduto)(importo(v.prezzoMedioVendita()), FormatoImporto)
            (importo(v.importoVendite), FormatoImporto);
    const QString percorso = MostraFoglio(foglio);
    return {percorso, ErroreFoglio(foglio)};
}
