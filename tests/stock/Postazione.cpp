// A workstation for the concurrency tests: posts sales on its own connection, each with a
// registration number of its own, as a till does, spends a credit ticket, takes document numbers,
// or creates variants.
#include "core/Configurazione.h"
#include "db/AvviaSessione.h"
#include "db/Database.h"
#include "pos/Chiusura.h"
#include "stock/Articoli.h"
#include "stock/Movimenti.h"
#include "stock/Spostamenti.h"
#include "tables/Contatori.h"

#include <QCoreApplication>
#include <QMap>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    const int postazione = argomenti.value(argomenti.indexOf("--postazione") + 1).toInt();
    const int vendite = argomenti.value(argomenti.indexOf("--vendite") + 1).toInt();
    CaricaConfigurazione(sessione(), TrovaCartellaApp(argomenti));
    const EsitoAvvio avvio = AvviaSessione(sessione());
    if (!avvio.riuscito()) {
        std::fprintf(stderr, "%s\n", qPrintable(avvio.errore));
        return 1;
    }
    // With --contatore the workstation only takes document numbers and prints them.
    if (const int contatore = argomenti.indexOf("--contatore"); contatore >= 0) {
        try {
            for (int i = 0; i < vendite; ++i)
                std::printf("%lld\n", *AvanzaContatore(argomenti.value(contatore + 1).toInt()));
        } catch (const ErroreDatabase& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.testo));
            return 1;
        }
        return 0;
    }
    // With --ticket the workstation closes one sale of a generic line paid whole with that credit
    // ticket, as the payment dialog built it when it found the ticket unspent: the posting alone
    // must notice another till spending it at the same moment. It says PRONTA once connected and
    // posts when a line arrives on its input, so that two workstations post together.
    if (const int ticket = argomenti.indexOf("--ticket"); ticket >= 0) {
        const QString numero = argomenti.value(ticket + 1);
        Carrello carrello;
        RigaCarrello generica;
        generica.codice = "!";
        generica.descrizione = "BUONO";
        generica.quantita = 1;
        generica.listino = Money::fromEuro(20);
        generica.magazzinoOrigine = sessione().magazzino(postazione).Sigla;
        carrello.aggiungi(generica);
        Incasso incasso;
        incasso.ticket << TicketUsato{numero, carrello.daPagare(), Money()};
        incasso.UsaTicket = carrello.daPagare();
        const ContestoVendita contesto{QDate::currentDate(), QTime::currentTime(), generica.magazzinoOrigine, "POSTAZIONE",
                                       false, ModoChiusura::SenzaScontrino};
        std::printf("PRONTA\n");
        std::fflush(stdout);
        char via[8];
        if (!std::fgets(via, sizeof via, stdin))
            return 1;
        try {
            const Registrazione r = RegistraVendita(carrello, incasso, contesto);
            if (r.registrata())
                std::printf("REGISTRATA %lld\n", r.numero);
            else
                std::printf("RIFIUTATA\n");
        } catch (const ErroreDatabase& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.testo));
            return 1;
        }
        return 0;
    }
    // With --varianti N the workstation creates the variants of article --articolo in sizes 0 to
    // N-1 (colour: the size modulo 3) once a line arrives on its input, and prints their barcodes.
    if (const int quante = argomenti.indexOf("--varianti"); quante >= 0) {
        const QString articolo = argomenti.value(argomenti.indexOf("--articolo") + 1);
        std::printf("PRONTA\n");
        std::fflush(stdout);
        char via[8];
        if (!std::fgets(via, sizeof via, stdin))
            return 1;
        try {
            for (int t = 0; t < argomenti.value(quante + 1).toInt(); ++t)
                std::printf("%lld\n", CreaVariante(articolo, t, QString::number(t), t % 3, QStringLiteral("COLORE %1").arg(t % 3)));
        } catch (const ErroreDatabase& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.testo));
            return 1;
        }
        return 0;
    }
    // With --spostamenti N the workstation moves, N times, one piece of each variant of CONC from
    // its own warehouse to warehouse --destinazione, each move a transfer of its own.
    if (const int spostamenti = argomenti.indexOf("--spostamenti"); spostamenti >= 0) {
        const int destinazione = argomenti.value(argomenti.indexOf("--destinazione") + 1).toInt();
        QList<CellaSpostata> celle;
        for (QSqlQuery q = Esegui("SELECT CT, CC, DT, DC FROM TabTag WHERE Codice = 'CONC' ORDER BY CodBarre"); q.next();)
            celle << CellaSpostata{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(), 1};
        try {
            for (int i = 0; i < argomenti.value(spostamenti + 1).toInt(); ++i) {
                Spostamento s;
                s.codice = "CONC";
                s.origine = postazione;
                s.destinazione = destinazione;
                s.operatore = "POSTAZIONE";
                s.ora = QTime::currentTime();
                s.celle = celle;
                if (SalvaSpostamento(s) != EsitoSpostamento::Registrato) {
                    std::fprintf(stderr, "spostamento rifiutato\n");
                    return 1;
                }
            }
        } catch (const ErroreDatabase& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.testo));
            return 1;
        }
        return 0;
    }
    // The articles each sale of --chiusure sells one piece of, in this order on the cart.
    QStringList articoli = {"CONC"};
    if (const int scelti = argomenti.indexOf("--articoli"); scelti >= 0)
        articoli = argomenti.value(scelti + 1).split(u',');
    QMap<QString, QList<qlonglong>> varianti;
    for (const QString& articolo : articoli)
        for (QSqlQuery q = Esegui("SELECT CodBarre FROM TabTag WHERE Codice = ? ORDER BY CodBarre", {articolo}); q.next();)
            varianti[articolo] << q.value(0).toLongLong();
    // With --chiusure the workstation closes whole sales as the till does: a variant of each
    // article and a generic line, paid in cash, and prints each number once it is written.
    if (argomenti.contains("--chiusure")) {
        try {
            for (int i = 0; i < vendite; ++i) {
                Carrello carrello;
                RigaCarrello variante;
                for (const QString& articolo : articoli) {
                    variante.codice = articolo;
                    variante.descrizione = "CONCORRENZA";
                    variante.quantita = 1;
                    variante.taglia = "M";
                    variante.barcode = varianti[articolo][i % varianti[articolo].size()];
                    variante.listino = Money::fromEuro(10);
                    variante.magazzinoOrigine = sessione().magazzino(postazione).Sigla;
                    carrello.aggiungi(variante);
                }
                RigaCarrello generica = variante;
                generica.codice = "!";
                generica.taglia.clear();
                generica.barcode = 0;
                carrello.aggiungi(generica);
                Incasso incasso;
                incasso.TotInc = incasso.Moneta = carrello.daPagare();
                ContestoVendita contesto{QDate::currentDate(), QTime::currentTime(), variante.magazzinoOrigine, "POSTAZIONE",
                                         false, ModoChiusura::SenzaScontrino};
                const Registrazione r = RegistraVendita(carrello, incasso, contesto);
                if (!r.registrata()) {
                    std::fprintf(stderr, "vendita rifiutata\n");
                    return 1;
                }
                std::printf("%lld\n", r.numero);
                std::fflush(stdout);
            }
        } catch (const ErroreDatabase& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.testo));
            return 1;
        }
        return 0;
    }
    try {
        for (int i = 0; i < vendite; ++i) {
            Transazione t;
            Movimento m;
            m.NR = QString::number(NuovoNrMov());
            m.Tipo = "VENDITA";
            m.CodArt = "CONC";
            m.CodBarre = varianti["CONC"][i % varianti["CONC"].size()];
            m.Tgl = "M";
            m.Qta = 1;
            m.OrigPV = sessione().magazzino(postazione).Sigla;
            m.PuntoV = m.OrigPV;
            RegistraMovimento(m);
            t.conferma();
        }
    } catch (const ErroreDatabase& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.testo));
        return 1;
    }
    return 0;
}
