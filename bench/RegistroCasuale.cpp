/*
 * Fills the open archive with a random shop and prepares one-run-per-process benchmarks on it.
 * CreaRegistroCasuale writes warehouses through CreaMagazziniCasuali, then articles into anag,
 * variants into TabTag and movements, all in one transaction and all drawn from one generator
 * seeded by o.seme, so a seed replays the same sequence of draws as long as their order is kept.
 * PreparaRegistroDiProva points the session at a folder, opens its archive and fills it only while
 * movimenti is empty. PiccoMemoriaMb reads the process's peak resident size.
 */
#include "bench/RegistroCasuale.h"

#include "core/Configurazione.h"
#include "core/Ini.h"
#include "core/Money.h"
#include "core/Sessione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "db/Scansione.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Variant v takes size v % 12 and colour (v / 3) % 8: with six variants the sizes run XS to XXL
// and the colours are NERO for the first three and BIANCO for the rest.
const QStringList taglie = {"XS", "S", "M", "L", "XL", "XXL", "38", "40", "42", "44", "46", "48"};
const QStringList colori = {"NERO", "BIANCO", "BLU", "ROSSO", "VERDE", "GRIGIO", "BEIGE", "MARRONE"};

} // namespace

const QStringList& TuttiITipi()
{
    static const QStringList tipi = {
        "VENDITA", "SOSPESO", "PRENOTA", "AUTOCONSUMO", "RESO", "NOTA DI CREDITO", "NOTA DI CONSEGNA", "SCONTRINO",
        "DDT", "FATTURA IMMEDIATA", "PREVENTIVO", "PREVENTIVO RIP.", "FATTURA VENDITA", "FATTURA DIFFERITA",
        "FATTURA IVA AGEV.", "NOLEGGIO", "ACQUISTO", "ORDINE", "RESO ACQUISTI", "MERCE DIFETTOSA", "SPOSTA", "EVADI",
        "GIACENZA INIZIALE", "TICKET", "INCASSO TICKET", "ACCONTO", "PRELIEVO ACCONTO", "PRELIEVO CONTANTI", "STORNO",
        "INCASSO PRENOTA", "INCASSO SOSPESO", "INCASSO SU RITIRO", "SOSPESO PRENOTA",
    };
    return tipi;
}

QStringList CreaMagazziniCasuali(int negozi)
{
    QStringList sigle;
    for (int i = 0; i < negozi; ++i) {
        // The index is padded to two digits, so ten shops get "00" to "09".
        const QString sigla = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
        Inserisci(QStringLiteral("magaz"), {{"Sigla", sigla}, {"Descrizione", QStringLiteral("Negozio %1").arg(i)}});
        sigle << sigla;
    }
    // Reloaded so that the session's warehouse list holds the rows just inserted.
    CaricaMagazzini(sessione());
    return sigle;
}

void CreaRegistroCasuale(const OpzioniRegistro& o)
{
    QRandomGenerator caso(quint32(o.seme));
    Transazione t;
    QStringList sigle = CreaMagazziniCasuali(o.negozi);
    if (o.insidie) {
        // Movements draw their warehouses from this list, so "XX", an empty code and "0", which no
        // inserted warehouse holds, end up in the register.
        sigle << QStringLiteral("XX") << QString() << QStringLiteral("0");
        Inserisci(QStringLiteral("magaz"), {{"Sigla", "01"}});  // the same code again, at a later position
        CaricaMagazzini(sessione());
    }
    // The bounded(4) draw happens only with insidie, so the two modes consume the generator
    // differently from here on.
    sessione().MagazzinoOrdini = o.insidie && caso.bounded(4) == 0 ? QStringLiteral("  ") : sigle.value(caso.bounded(o.negozi));

    QStringList codici;
    for (int a = 0; a < o.articoli; ++a)
        codici << QStringLiteral("ART%1").arg(a, 6, 10, QChar(u'0'));
    {
        InserimentoMultiplo anag(QStringLiteral("anag"), {"Codice", "Descrizione", "Marca", "Categ", "V1Iva", "Acquisto"});
        for (const QString& c : codici) {
            // With insidie, some movements belong to articles that no longer exist.
            if (o.insidie && caso.bounded(10) == 0)
                continue;
            // Prices in cents: sale 1000 to 20999 (10.00 to 209.99), purchase 500 to 8499 (5.00 to
            // 84.99).
            anag.aggiungi({c, QStringLiteral("Articolo %1").arg(c), QStringLiteral("MARCA%1").arg(caso.bounded(50)),
                           QStringLiteral("CAT%1").arg(caso.bounded(20)), Money::fromCents(1000 + caso.bounded(20000)).toDb(),
                           Money::fromCents(500 + caso.bounded(8000)).toDb()});
        }
        anag.svuota();
    }
    {
        InserimentoMultiplo tabtag(QStringLiteral("TabTag"), {"Codice", "CodAlt", "CT", "DT", "CC", "DC"});
        for (const QString& c : codici)
            for (int v = 0; v < o.variantiPerArticolo; ++v) {
                QString alternativo;
                // One variant in fifteen gets a number within the barcode range with the session's
                // NumeroPV appended; the others keep CodAlt empty.
                if (o.insidie && caso.bounded(15) == 0)
                    alternativo = QString::number(1 + caso.bounded(o.articoli * o.variantiPerArticolo)) + sessione().NumeroPV;
                // For v = 4: CT 4, DT "XL", CC 1, DC "BIANCO".
                tabtag.aggiungi({c, alternativo, v % taglie.size(), taglie[v % taglie.size()], v / 3, colori[(v / 3) % colori.size()]});
            }
        tabtag.svuota();
    }
    const auto barcode = [&](int articolo) -> QVariant {
        if (o.insidie) {
            // Each of the four cases takes one draw in 25: null, zero, a number from 9000000000 to
            // 9000000999, or any number in the variant range; the other 21 fall through.
            switch (caso.bounded(25)) {
            case 0: return QVariant(QMetaType(QMetaType::LongLong));
            case 1: return qlonglong(0);
            case 2: return qlonglong(9000000000LL + caso.bounded(1000));
            case 3: return qlonglong(1 + caso.bounded(o.articoli * o.variantiPerArticolo));
            default: break;
            }
        }
        // Article 10 with six variants draws 61 to 66.
        return qlonglong(articolo) * o.variantiPerArticolo + 1 + caso.bounded(o.variantiPerArticolo);
    };
    InserimentoMultiplo movimenti(QStringLiteral("movimenti"),
                         {"NR", "Data", "orario", "Tipo", "CodArt", "CodBarre", "Tgl", "Qta", "Prezzo", "Totale", "PuntoV", "OrigPV", "Cliente"});
    const QStringList& tipi = TuttiITipi();
    const QDate inizio(2026, 1, 1);
    for (int m = 0; m < o.movimenti; ++m) {
        const int articolo = caso.bounded(o.articoli);
        // Without insidie the list weights VENDITA three in six and ACQUISTO, RESO and ORDINE one
        // in six each.
        const QString tipo = o.insidie ? tipi[caso.bounded(tipi.size())]
                                       : QStringList{"ACQUISTO", "VENDITA", "VENDITA", "VENDITA", "RESO", "ORDINE"}[caso.bounded(6)];
        // Quantities 1 to 3, or 1 to 5 with insidie; prices 990 to 9989 cents.
        const int q = 1 + caso.bounded(o.insidie ? 5 : 3);
        const Money prezzo = Money::fromCents(990 + caso.bounded(9000));
        // With insidie one size in six is blank, half as two spaces and half empty.
        const QString tgl = o.insidie && caso.bounded(6) == 0 ? (caso.bounded(2) ? QStringLiteral("  ") : QString())
                                                              : taglie[caso.bounded(taglie.size())];
        // Times run from 09:00 to 18:45 in quarter hours.
        const QString orario = QStringLiteral("%1:%2").arg(9 + caso.bounded(10), 2, 10, QChar(u'0')).arg(caso.bounded(4) * 15, 2, 10, QChar(u'0'));
        const bool senzaData = o.insidie && caso.bounded(200) == 0;
        // Drawn in both modes, keeping the number of draws per row the same; with insidie dates
        // fall in the first 20 days of 2026.
        const int giorno = caso.bounded(o.insidie ? 20 : 365);
        // A register fills in time order: a day's or a month's rows lie together, as a shop's do.
        const QDate data = inizio.addDays(o.insidie ? giorno : int(qint64(m) * 365 / o.movimenti));
        // NR is m / 3 + 1, so rows 0 to 2 share "1"; row 1's customer is 7919 % 4999 = 2920,
        // "CLIENTE 2920 ROSSI"; PuntoV and OrigPV are drawn separately and may differ.
        movimenti.aggiungi({QString::number(m / 3 + 1),
                            senzaData ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(data),
                            o.insidie && caso.bounded(100) == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(orario), tipo,
                            codici[articolo], barcode(articolo), tgl, q, prezzo.toDb(), (prezzo * q).toDb(),
                            sigle[caso.bounded(sigle.size())], sigle[caso.bounded(sigle.size())],
                            // A customer's name from a few thousand, drawn without the generator so
                            // that every other value stays as it was.
                            QStringLiteral("CLIENTE %1 ROSSI").arg((m * 7919) % 4999, 4, 10, QChar(u'0'))});
    }
    movimenti.svuota();
    t.conferma();
}

std::optional<int> PreparaRegistroDiProva(const char* programma, const QStringList& argomenti)
{
    const QString cartella = argomenti.value(1);
    // A missing or non-numeric RIGHE reads as 0 and ends the run with exit code 2.
    const int righe = argomenti.value(2).toInt();
    if (cartella.isEmpty() || righe <= 0) {
        std::fprintf(stderr, "uso: %s CARTELLA RIGHE [--elenco]\n", programma);
        return 2;
    }
    QDir().mkpath(cartella);
    // The first load finds the application folder; the archive name written into its INI carries
    // the row count ("registro_50000" for 50000), and the second load reads it back.
    CaricaConfigurazione(sessione(), TrovaCartellaApp({QString::fromLatin1(programma), "--cartella", cartella}));
    ScriviIni(QDir(cartella).filePath(QStringLiteral("VERDAL.INI")), "ARCHIVIO", "STRINGA", QStringLiteral("registro_%1").arg(righe));
    CaricaConfigurazione(sessione(), sessione().CartellaApp);
    if (const EsitoAvvio esito = AvviaSessione(sessione()); !esito.riuscito()) {
        std::fprintf(stderr, "%s\n", qPrintable(esito.errore));
        return 1;
    }
    // Rows already present mean an earlier run filled this archive: nullopt tells the caller to
    // measure.
    if (Valore(QStringLiteral("SELECT COUNT(*) FROM movimenti")).toLongLong() != 0)
        return std::nullopt;
    // Only the row count varies between archives; articles, variants, shops and seed are fixed.
    CreaRegistroCasuale({.articoli = 2000, .variantiPerArticolo = 6, .movimenti = righe, .negozi = 10, .insidie = false, .seme = 7});
    std::printf("registro di %d righe creato: misurare con un'altra esecuzione\n", righe);
    return 0;
}

double PiccoMemoriaMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // ru_maxrss is taken as kilobytes and divided by 1024.
    return double(uso.ru_maxrss) / 1024.0;
}
