/*
 * Writes the EXPORT workbook in the program folder. It puts a header row first, then for each pass
 * a "SELEZIONE" row followed by one row per variant and warehouse holding positive stock. The
 * EXPORT query's column order fixes the indexes read from each row. Indexes 0–15 are the article
 * and variant fields, the warehouse quantities follow, and the article's own stock and minimum
 * stock come last. The work runs inside EseguiStampa, which is also given AbbandonaFoglio to drop
 * the sheet.
 */
#include "reports/EsportaArticoli.h"

#include "core/Sessione.h"
#include "db/Scansione.h"
#include "reports/Inventario.h"
#include "reports/PagineStampe.h"
#include "stock/Magazzini.h"
#include "uscita/Foglio.h"

namespace {

// The formats of the first fifteen columns: code, texts, three prices, the VAT rate, colour and size.
constexpr int Formati[] = {FormatoTesto, FormatoTesto, FormatoTesto, FormatoTesto, FormatoTesto, FormatoTesto, FormatoTesto,
                           FormatoTesto, FormatoTesto, FormatoImporto, FormatoImporto, FormatoImporto, FormatoAliquota,
                           FormatoTesto, FormatoTesto};

} // namespace

RisultatoStampa EsportaArticoli(const SelezioneStampe& s, const OpzioniStampe& o, const Avanzamento& avanzamento)
{
    // There are seventeen heads. The last two title the warehouse label and quantity cells written
    // per warehouse, not columns of the query.
    static const char* const teste[] = {"CodBTG", "Codice", "Descrizione", "Marca", "Categoria", "Stagione", "Vestibilità",
                                        "Fornitore", "UM", "Acquisto", "Vendita", "Listino", "Iva", "Des Colore",
                                        "Des Taglia", "Punto V", "Qta Taglia"};
    // The order fixes the indexes used below: 0 CodBTG, 1–8 texts, 9–11 prices in units, 12 VAT as
    // text, 13–14 colour and size, 15 the variant's Qta. The warehouse columns start at 16.
    QStringList colonne{QStringLiteral("CodBTG"), QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Marca"),
                        QStringLiteral("Categ"), QStringLiteral("Stagione"), QStringLiteral("UDB"), QStringLiteral("F1"),
                        QStringLiteral("UM"), QStringLiteral("Acquisto"), QStringLiteral("V1"), QStringLiteral("Cons"),
                        QStringLiteral("Iva"), QStringLiteral("DC"), QStringLiteral("DT"), QStringLiteral("Qta")};
    for (int k = 0; k < NumeroColonneMagazzino; ++k)
        colonne << ColonnaMagazzino(k);
    // The minimum stock is the article's, measured against the article's whole stock.
    const int colonnaScorta = int(colonne.size());
    // colonnaScorta then holds the article's total Qta, and colonnaScorta + 1 holds its Scorta.
    colonne << QStringLiteral("(SELECT a.Qta FROM anag a WHERE a.Codice = EXPORT.Codice)")
            << QStringLiteral("(SELECT a.Scorta FROM anag a WHERE a.Codice = EXPORT.Codice)");
    QStringList sigle;
    // A warehouse slot with no entry in ElencoMagazzini is labelled with its index, so slot 7
    // prints "7" when only five warehouses are listed.
    for (int k = 0; k < NumeroColonneMagazzino; ++k)
        sigle << (k < sessione().ElencoMagazzini.size() ? sessione().ElencoMagazzini[k].Sigla : QString::number(k));
    const QList<Combinazione> passi = Combinazioni(s, DimensioniArticoli);
    Foglio foglio;
    return EseguiStampa(
        [&]() -> RisultatoStampa {
            foglio = ApriFoglio(QStringLiteral("EXPORT"), sessione().CartellaApp);
            // When the sheet cannot be opened, the result has no path, only the sheet's error.
            if (!foglio)
                return EsitoFile({{}, ErroreFoglio(foglio)});
            for (int c = 0; c < 17; ++c)
                ScriviCella(foglio, 1, 1, c + 1, QString::fromUtf8(teste[c]), FormatoTesto);
            int riga = 1;
            Progresso progresso(avanzamento, passi.size());
            for (const Combinazione& c : passi) {
                // riga is advanced before writing, so the first selection lands on row 2, right
                // under the heads.
                ScriviCella(foglio, 1, ++riga, 1, QStringLiteral("SELEZIONE: ") + c.testoSelezione(), FormatoTesto);
                const Condizioni w = CondizioniArticoli(c);
                Scorri(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM EXPORT") + w.where()
                           + QStringLiteral(" ORDER BY Codice, CodBTG"),
                       w.valori(), [&](const Riga& r) {
                           progresso.riga();
                           // The existence filter looks at the variant's own Qta in column 15. The
                           // stock filter compares the article's whole stock with its minimum.
                           if (EsclusoPerEsistenza(o, r.intero(15)) || EsclusoPerScorta(o, r.intero(colonnaScorta), r.intero(colonnaScorta + 1)))
                               return;
                           // The article's cells, read once for all the warehouses of the variant.
                           QVariantList cella;
                           for (int k = 0; k < NumeroColonneMagazzino; ++k) {
                               const qlonglong qta = r.intero(16 + k);
                               // A warehouse with zero or negative stock gives no row, so a
                               // variant with no positive stock writes nothing at all.
                               if (qta <= 0)
                                   continue;
                               // The cells are built at the first warehouse with stock and reused
                               // for the others of the same variant.
                               if (cella.isEmpty()) {
                                   cella << r.intero(0);
                                   for (int i = 1; i <= 8; ++i)
                                       cella << r.testo(i);
                                   for (int i = 9; i <= 11; ++i)
                                       cella << QVariant::fromValue(Money::fromUnits(r.intero(i)));
                                   cella << r.testo(12).toDouble() << r.testo(13) << r.testo(14);
                               }
                               ++riga;
                               // cella holds fifteen values, one for each entry of Formati.
                               for (int i = 0; i < cella.size(); ++i)
                                   ScriviCella(foglio, 1, riga, i + 1, cella[i], Formati[i]);
                               // Columns 16 and 17 carry the warehouse label and its quantity,
                               // matching the last two heads.
                               ScriviCella(foglio, 1, riga, 16, sigle[k], FormatoTesto);
                               ScriviCella(foglio, 1, riga, 17, qta, FormatoTesto);
                           }
                       });
                progresso.passo();
            }
            // The result carries the path MostraFoglio returns together with any error left on the
            // sheet.
            const QString percorso = MostraFoglio(foglio);
            return EsitoFile({percorso, ErroreFoglio(foglio)});
        },
        [&] { AbbandonaFoglio(foglio); });
}
