// The PDF of a 500-row invoice, as "STAMPA" renders it: time per file and the file's size.
#include "core/Sessione.h"
#include "documents/StampaDocumento.h"
#include "pdf/ApriDocumento.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every value follows from the row index i, so each call builds the same 500 rows: codes ART000000
// to ART000499, quantities cycling 1, 2, 3, VAT cycling 22, 10, 4, a discount of 10 on every
// fourth row and Omaggio on rows 49, 99 and so on, ten in all. Price is 1000 + (i*37 % 20000)
// cents, with the modulo applied first, so i = 10 gives 1370. Ricalcola runs last so the totals
// match the rows.
Documento fatturaDiCinquecentoRighe()
{
    static const double aliquote[] = {22, 10, 4};
    Documento d;
    d.tipo = *TipoDocumentoNumero(4);
    TestataDocumento& t = d.testata;
    t.NrDoc = 1234;
    t.DatDoc = QDate(2026, 12, 14);
    t.Ditta = QStringLiteral("ROSSI ABBIGLIAMENTO SRL");
    t.Via = QStringLiteral("VIA GARIBALDI 7");
    t.Cap = QStringLiteral("56100");
    t.Citta = QStringLiteral("PISA");
    t.Prov = QStringLiteral("PI");
    t.Pagam = QStringLiteral("RIMESSA DIRETTA");
    for (int i = 0; i < 500; ++i) {
        RigaDocumento r;
        r.CodP = QStringLiteral("ART%1").arg(i, 6, 10, QChar(u'0'));
        // One row in ten with a description long enough to wrap.
        r.DesP = i % 10 == 0 ? QStringLiteral("MAGLIA GIROCOLLO IN COTONE PETTINATO A MANICA LUNGA CON BORDI A COSTINA E LOGO RICAMATO")
                             : QStringLiteral("MAGLIA GIROCOLLO COTONE");
        r.UM = QStringLiteral("PZ");
        r.QtaP = 1 + i % 3;
        r.PrezzoP = Money::fromCents(1000 + i * 37 % 20000);
        r.Sconto = i % 4 == 0 ? 10 : 0;
        r.Aiva = aliquote[i % 3];
        r.Omaggio = i % 50 == 49;
        r.TGL = QStringLiteral("M");
        r.CLR = QStringLiteral("BLU");
        d.righe << r;
    }
    Ricalcola(d);
    return d;
}

// Folder, font and opener are set and the invoice is built before the loop, so each timed
// iteration is only StampaDocumento rewriting the same file. A failed render skips the benchmark
// with its error, and the byte counter reads the file the last iteration left.
void BM_DocumentoPdf500Righe(benchmark::State& stato)
{
    QTemporaryDir cartella;
    sessione().CartellaApp = cartella.path() + u'/';
    sessione().FontBase = QStringLiteral("Times New Roman");
    // ImpostaApriDocumento returns the opener it replaces. This one ignores the path and returns
    // true, and prima puts the old one back after the loop.
    const Apritore prima = ImpostaApriDocumento([](const QString&) { return true; });
    const Documento d = fatturaDiCinquecentoRighe();
    IntestazioneDocumento negozio;
    negozio.negozio = QStringLiteral("NEGOZIO DI PROVA");
    negozio.Indiriz = QStringLiteral("Via Roma 1");
    negozio.Sito = QStringLiteral("www.negozio.it");
    negozio.Mail = QStringLiteral("posta@negozio.it");
    const QString file = cartella.filePath(QStringLiteral("fattura.pdf"));
    for (auto _ : stato) {
        const EsitoStampaDocumento esito = StampaDocumento(d, {}, negozio, file);
        if (!esito.riuscita())
            stato.SkipWithError(esito.errore.toStdString().c_str());
    }
    stato.counters["byte"] = double(QFileInfo(file).size());
    ImpostaApriDocumento(prima);
}
BENCHMARK(BM_DocumentoPdf500Righe)->Unit(benchmark::kMillisecond);

} // namespace
