/*
 * Tests closing a sale at the till against a test database. The areas covered are the register
 * rows built from a cart and its payment, the payment dialog's arithmetic, and posting a sale
 * whole with its stock, counters, tickets and deposits. Also covered are the day log, documents
 * made from a cart, and what holds when several tills post at once. The Chiusura fixture stocks
 * one article with one variant, and istantanea snapshots every table a posting touches, so a
 * refused sale can be shown to change nothing. The concurrency tests start the workstation helper
 * program as separate processes and read the numbers or outcomes it prints. The lock tests run
 * only on PostgreSQL.
 */
#include "tests/support/StampaQt.h"
#include "core/Testo.h"
#include "core/Win1252.h"
#include "db/Database.h"
#include "documents/ArchivioDocumenti.h"
#include "pos/Chiusura.h"
#include "pos/ContoIncasso.h"
#include "stock/AnnullaMovimento.h"
#include "stock/Articoli.h"
#include "stock/Movimenti.h"
#include "stock/Ricalcolo.h"
#include "tests/support/NegozioDiProva.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QThread>
#include <array>
#include <memory>

namespace {

Money euro(const char* testo)
{
    return *Money::parse(QString::fromLatin1(testo));
}

// Every line is one piece at 22 % VAT, taken from store 00. The description mixes an apostrophe,
// brackets, a percent sign and an accented letter, and the colour and season are longer than the
// register's columns, so tests can see what each output keeps of them.
RigaCarrello riga(const char* codice, const char* listino, bool reso = false, const char* sconto = "0")
{
    RigaCarrello r;
    r.tipo = reso ? QStringLiteral("R") : QStringLiteral(" ");
    r.codice = QString::fromLatin1(codice);
    r.descrizione = QStringLiteral("L'ABITO (NUOVO), 100% è");
    r.quantita = 1;
    r.listino = reso ? -euro(listino) : euro(listino);
    r.sconto = euro(sconto);
    r.iva = 22;
    r.operatore = QStringLiteral("ANNA");
    r.magazzinoOrigine = QStringLiteral("00");
    r.stagione = QStringLiteral("PRIMAVERA-ESTATE-2027");
    r.colore = QStringLiteral("BLU NOTTE SCURO");
    return r;
}

Carrello carrello(const QList<RigaCarrello>& righe)
{
    Carrello c;
    for (const RigaCarrello& r : righe)
        c.aggiungi(r);
    return c;
}

// The sale is at 10:30 unless told otherwise, from store 00, closed as
// ModoChiusura::SenzaScontrino. Tests change ora, modo or autoConsumo on a copy.
ContestoVendita contesto(const QTime& ora = QTime(10, 30))
{
    return {QDate(2026, 12, 13), ora, QStringLiteral("00"), QStringLiteral("ANNA"), false, ModoChiusura::SenzaScontrino};
}

class Chiusura : public NegozioDiProva {
protected:
    void SetUp() override
    {
        NegozioDiProva::SetUp();
        // Times from 14:01 on count as afternoon, so 14:00 still gives AM and 14:01 gives PM.
        sessione().OraFineMattina = QStringLiteral("14:01:00");
        // The article starts with 5 pieces overall, and its variant gets the same 5 in store 00's
        // column, so the article and variant counts start out equal.
        Inserisci("anag", {{"Codice", "MAGLIA"}, {"Qta", 5}}, "CodBarre");
        variante = creaVariante("MAGLIA", 1, "M", 0, "BLU");
        Esegui("UPDATE TabTag SET MG000 = 5 WHERE CodBarre = ?", {variante});
    }
    RigaCarrello maglia(const char* listino, bool reso = false)
    {
        // The line names the fixture's variant by barcode, so a posting moves that variant's stock
        // as well as the article's.
        RigaCarrello r = riga("MAGLIA", listino, reso);
        r.taglia = QStringLiteral("M");
        r.barcode = variante;
        return r;
    }
    qlonglong variante = 0;
};

// Everything a posting could touch, row by row: a refused sale leaves all of it as it was.
QStringList istantanea()
{
    // Rows are read in key order and each is flattened to one '|'-joined string, so two snapshots
    // compare equal only when every value matches.
    QStringList righe;
    for (const char* sql : {"SELECT * FROM movimenti ORDER BY ID", "SELECT * FROM NRMOV", "SELECT * FROM anag ORDER BY Codice",
                            "SELECT * FROM TabTag ORDER BY CodBarre"}) {
        for (QSqlQuery q = Esegui(QString::fromLatin1(sql)); q.next();) {
            QStringList campi;
            for (int i = 0; i < q.record().count(); ++i)
                campi << q.value(i).toString();
            righe << campi.join(u'|');
        }
    }
    return righe;
}

void creaBuono(const char* tipo, const char* numero, const char* totale, const char* speso = "0", const QDate& data = {},
               const char* orario = "")
{
    // Inserts a ticket or deposit row. Totale is its value and Acconto is what has already been
    // spent of it. With no date given it gets a NULL of date type. It carries store 01, unlike the
    // till's 00, so a row that a posting rewrites shows the change.
    Inserisci("movimenti", {{"NR", numero}, {"Tipo", tipo}, {"Totale", euro(totale).toDb()}, {"Acconto", euro(speso).toDb()},
                            {"Data", data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate))}, {"orario", orario},
                            {"PuntoV", "01"}, {"CodArt", " "}});
}

Money spesoDi(const char* tipo, const char* numero)
{
    // Sums the spent amounts over every row with that type and number, since one deposit can have
    // several rows.
    return Money::fromDb(Valore("SELECT SUM(Acconto) FROM movimenti WHERE Tipo = ? AND NR = ?", {tipo, numero}));
}

} // namespace

TEST(MovimentiVendita, TheRowsOfASaleAsTheRegisterKeepsThem)
{
    // two lines paid 50,00 cash for 42,00
    Incasso contanti;
    // All of the payment sits on the first row: 50 in, 8 out as change and 42 kept. The other rows
    // carry none of it.
    contanti.TotInc = euro("42");
    contanti.Moneta = euro("50");
    contanti.Resto = euro("8");
    auto righe = MovimentiVendita(carrello({riga("A", "30"), riga("B", "12")}), contanti, contesto(), "7");
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].Entrate, euro("50"));
    EXPECT_EQ(righe[0].Uscite, euro("8"));
    EXPECT_EQ(righe[0].Contanti, euro("42"));
    EXPECT_EQ(righe[1].Entrate, Money());
    EXPECT_EQ(righe[1].Contanti, Money());
    // The register's columns cut and clean the text. Punctuation and the accented letter are
    // dropped, colour keeps 8 characters and season keeps 16. A sale with no customer name gets AL
    // BANCO.
    EXPECT_EQ(righe[0].Desc, QStringLiteral("LABITO NUOVO 100"));
    EXPECT_EQ(righe[0].Clr, QStringLiteral("BLU NOTT"));
    EXPECT_EQ(righe[0].Stag, QStringLiteral("PRIMAVERA-ESTATE"));
    EXPECT_EQ(righe[0].Cliente, QStringLiteral("AL BANCO"));
    // RigSco is the row's place in the cart, counting from 1.
    EXPECT_EQ(righe[1].RigSco, 2);
    EXPECT_EQ(righe[0].AMPM, QStringLiteral("AM"));
    EXPECT_EQ(MovimentiVendita(carrello({riga("A", "30")}), contanti, contesto(QTime(14, 0)), "7")[0].AMPM, QStringLiteral("AM"));
    EXPECT_EQ(MovimentiVendita(carrello({riga("A", "30")}), contanti, contesto(QTime(14, 1)), "7")[0].AMPM, QStringLiteral("PM"));

    // a return of 20,00 with a sale of 50,00
    Incasso conReso;
    conReso.TotInc = euro("30");
    // The return row holds its value as positive amounts under Tipo RESO. The cash, 50 − 20 = 30,
    // sits on the sale row.
    righe = MovimentiVendita(carrello({riga("R", "20", true), riga("V", "50")}), conReso, contesto(), "8");
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].Tipo, QStringLiteral("RESO"));
    EXPECT_EQ(righe[0].Acconto, euro("20"));
    EXPECT_EQ(righe[0].Totale, euro("20"));
    EXPECT_EQ(righe[0].Prezzo, euro("20"));
    EXPECT_EQ(righe[0].Contanti, Money());
    EXPECT_EQ(righe[1].Tipo, QStringLiteral("VENDITA"));
    EXPECT_EQ(righe[1].Contanti, euro("30"));

    // the bag line is never a row
    EXPECT_TRUE(MovimentiVendita(carrello({riga("#", "0,01")}), contanti, contesto(), "9").isEmpty());

    // a reservation with 30,00 down on 100,00
    Incasso prenota;
    prenota.Prenota = true;
    prenota.TotInc = euro("30");
    prenota.NOMCLIENTE = QStringLiteral("ROSSI MARIA");
    prenota.PreNote = QStringLiteral("ritira\r\nsabato");
    ContestoVendita c = contesto();
    c.modo = ModoChiusura::Prenotazione;
    // The reservation gives two goods rows marked PRENOTA. A third row holds the 30 paid down; the
    // line break in the customer's note becomes two spaces and the row has no article code.
    righe = MovimentiVendita(carrello({riga("A", "60"), riga("B", "40")}), prenota, c, "10");
    ASSERT_EQ(righe.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(righe[i].Tipo, QStringLiteral("PRENOTA"));
        EXPECT_EQ(righe[i].Prenot, 1);
        EXPECT_EQ(righe[i].Contanti, Money());
        EXPECT_EQ(righe[i].BW, 1);
    }
    EXPECT_EQ(righe[2].Tipo, QStringLiteral("INCASSO PRENOTA"));
    EXPECT_EQ(righe[2].Contanti, euro("30"));
    EXPECT_EQ(righe[2].Prenote, QStringLiteral("ritira  sabato"));
    EXPECT_EQ(righe[2].CodArt, QString());

    c.autoConsumo = true;
    EXPECT_EQ(MovimentiVendita(carrello({riga("A", "60")}), Incasso(), c, "11")[0].Tipo, QStringLiteral("AUTOCONSUMO"));

    // 45,00 of deposit 15 spent: one more row under the sale's number, holding only that amount
    Incasso conAcconto;
    conAcconto.TotInc = euro("15");
    conAcconto.Acconto = euro("45");
    conAcconto.numeroAcconto = QStringLiteral(" 15");
    // The STORNO row repeats the sale's number and the customer, and leaves cash at zero. The
    // deposit number in its description loses the leading space.
    righe = MovimentiVendita(carrello({riga("A", "60")}), conAcconto, contesto(), "12");
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].Tipo, QStringLiteral("STORNO"));
    EXPECT_EQ(righe[1].NR, QStringLiteral("12"));
    EXPECT_EQ(righe[1].Desc, QStringLiteral("STORNO ACCONTO NR 15"));
    EXPECT_EQ(righe[1].Acconto, euro("45"));
    EXPECT_EQ(righe[1].Contanti, Money());
    EXPECT_EQ(righe[1].CodArt, QStringLiteral(" "));
    EXPECT_EQ(righe[1].Cliente, QStringLiteral("AL BANCO"));
    conAcconto.numeroAcconto.clear();
    // With no deposit number there is no STORNO row, whatever Acconto holds.
    EXPECT_EQ(MovimentiVendita(carrello({riga("A", "60")}), conAcconto, contesto(), "13").size(), 1);
}

TEST(ContoIncasso, TheArithmeticOfThePaymentDialog)
{
    ContoIncasso conto;
    conto.lordo = euro("110");
    conto.scontiRiga = euro("10");
    conto.daPagare = euro("100");

    // 40 now leaves 60 on the customer's account
    conto.daPagare = euro("40");
    // Paying 40 of 100 puts the other 60 on the customer's account, and an amount on account
    // without a customer is refused.
    conto.confermaDaPagare();
    EXPECT_EQ(conto.sospeso, euro("60"));
    EXPECT_EQ(conto.verifica(false, false), ContoIncasso::EsitoConferma::ClienteMancante);

    // An allowance over the total is wiped to zero. An allowance of 5 is accepted, lowers the
    // amount due to 95 and clears the 60 on account.
    conto.abbuono = euro("120");
    EXPECT_FALSE(conto.confermaAbbuono());
    EXPECT_EQ(conto.abbuono, Money());
    conto.abbuono = euro("5");
    EXPECT_TRUE(conto.confermaAbbuono());
    EXPECT_EQ(conto.daPagare, euro("95"));
    EXPECT_EQ(conto.sospeso, Money());

    // a ticket worth more than what is due keeps the rest
    conto.usaTicket(0, {"77", euro("120"), {}, {}});
    // A ticket of 120 against 95 due keeps 25, and taking the ticket off brings the 95 back.
    EXPECT_EQ(conto.ticket[0].residuo, euro("25"));
    EXPECT_EQ(conto.daPagare, Money());
    conto.togliTicket(0);
    EXPECT_EQ(conto.daPagare, euro("95"));

    // cash and card
    conto.aggiungiMoneta(Money::fromEuro(50));
    // Two 50 notes against 95 give 5 change. 90 is too little, and zero cash is refused outright.
    // Once the card proposal covers all 95, the cash step moves on.
    conto.aggiungiMoneta(Money::fromEuro(50));
    EXPECT_EQ(conto.resto, euro("5"));
    conto.moneta = euro("90");
    EXPECT_EQ(conto.confermaMoneta(), ContoIncasso::EsitoMoneta::Errato);
    conto.moneta = Money();
    EXPECT_EQ(conto.confermaMoneta(), ContoIncasso::EsitoMoneta::Obbligatorio);
    conto.proponiPos();
    EXPECT_EQ(conto.pos, euro("95"));
    EXPECT_EQ(conto.confermaMoneta(), ContoIncasso::EsitoMoneta::Avanti);
    // With 45 on the card, the first check asks for cash and fills in the 50 still missing, so the
    // second check passes. Paying in cash moves all 95 off the card.
    conto.pos = euro("45");
    EXPECT_EQ(conto.verifica(false, false), ContoIncasso::EsitoConferma::ContantiObbligatori);
    EXPECT_EQ(conto.moneta, euro("50"));
    EXPECT_EQ(conto.verifica(false, false), ContoIncasso::EsitoConferma::Ok);
    conto.pagaInContanti();
    EXPECT_EQ(conto.moneta, euro("95"));
    EXPECT_EQ(conto.pos, Money());

    // every ticket used counts for the sale
    conto.usaTicket(0, {"77", euro("10"), {}, {}});
    // The two tickets give 10 + 5 = 15. The 20 on account sets Sospesi, except when the first
    // argument is true.
    conto.usaTicket(1, {"78", euro("5"), {}, {}});
    conto.sospeso = euro("20");
    const Incasso incasso = conto.incasso(false, QString());
    EXPECT_EQ(incasso.ticket.size(), 2);
    EXPECT_EQ(incasso.UsaTicket, euro("15"));
    EXPECT_TRUE(incasso.Sospesi);
    EXPECT_FALSE(conto.incasso(true, QString()).Sospesi);
}

TEST_F(Chiusura, ASaleIsPostedWholeWithItsStockAndTicket)
{
    // Ticket 77 is worth 30 with nothing spent. The payment uses 20 of it, which leaves 10.
    Inserisci("movimenti", {{"NR", "77"}, {"Tipo", "TICKET"}, {"Totale", euro("30").toDb()}, {"Acconto", 0}, {"Telnote", "333"}});
    Incasso incasso;
    incasso.ticket << TicketUsato{"77", euro("30"), euro("10")};
    incasso.UsaTicket = euro("20");
    RigaCarrello generica = riga("!", "5");
    const Carrello c = carrello({maglia("20"), generica, riga("#", "0,01")});
    incasso.TotInc = incasso.Moneta = euro("5");
    const Registrazione r = RegistraVendita(c, incasso, contesto());
    ASSERT_TRUE(r.registrata());
    // There are two rows under number 1 because the bag line makes none. The fixture's 5 pieces
    // drop to 4 for both the article and the variant.
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = '1'").toInt(), 2);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 4);
    EXPECT_EQ(contatori("MAGLIA")["QtaV"], 1);
    EXPECT_EQ(giacenza(variante, 0), 4);
    // The ticket spend is written twice: as Acconto on the ticket's own row, and as an INCASSO
    // TICKET row under the ticket's number.
    EXPECT_EQ(Money::fromDb(Valore("SELECT Acconto FROM movimenti WHERE Tipo = 'TICKET'")), euro("20"));
    EXPECT_EQ(Money::fromDb(Valore("SELECT Acconto FROM movimenti WHERE Tipo = 'INCASSO TICKET' AND NR = '77'")), euro("20"));
    EXPECT_EQ(CercaTicket("77")->valore, euro("10"));

    // a return puts the piece back
    EXPECT_TRUE(RegistraVendita(carrello({maglia("20", true)}), Incasso(), contesto()).registrata());
    EXPECT_EQ(giacenza(variante, 0), 5);
    EXPECT_EQ(contatori("MAGLIA")["QtaRB"], 1);
}

TEST_F(Chiusura, AFailureHalfwayLeavesNothingAndTheSaleClosesOnceOnRetry)
{
    // A row the database refuses, as a full disk or a lost server would, after the number and the stock moved.
    if (suPostgres()) {
        Esegui("CREATE FUNCTION rifiuta() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disco pieno'; END $$ LANGUAGE plpgsql");
        Esegui("CREATE TRIGGER rotto BEFORE INSERT ON movimenti FOR EACH ROW WHEN (NEW.CodArt = 'ROTTO') EXECUTE FUNCTION rifiuta()");
    } else {
        Esegui("CREATE TRIGGER rotto BEFORE INSERT ON movimenti WHEN NEW.CodArt = 'ROTTO' BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    }
    const Carrello c = carrello({maglia("20"), riga("ROTTO", "5")});
    EXPECT_THROW(RegistraVendita(c, Incasso(), contesto()), ErroreDatabase);
    // The failure undoes everything: there are no rows, the counter is still 0 and the stock is
    // still 5.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 0);
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), 0);
    EXPECT_EQ(giacenza(variante, 0), 5);
    EXPECT_EQ(contatori("MAGLIA")["Qta"], 5);

    // PostgreSQL's DROP TRIGGER needs the table name. The retry gets number 1, the same number the
    // failed attempt had taken.
    Esegui("DROP TRIGGER rotto" + QString(suPostgres() ? " ON movimenti" : ""));
    EXPECT_EQ(RegistraVendita(c, Incasso(), contesto()).numero, 1);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 2);
    EXPECT_EQ(giacenza(variante, 0), 4);
}

TEST_F(Chiusura, TheDayLogGetsItsHeadingOnceAndALinePerCartLine)
{
    const QString file = FileGiornale(cartella(), QDate(2026, 12, 13));
    // The file name ends with the sale's day, month and year.
    EXPECT_TRUE(file.endsWith(QStringLiteral("13122026.CSV")));
    Incasso incasso;
    incasso.TotInc = incasso.Moneta = euro("20");
    RigaCarrello r = maglia("20");
    r.marca = QStringLiteral("ZEDÀ");
    const Carrello c = carrello({r, riga("#", "0,01")});
    // Two sales are appended to the same file, and the heading is written only the first time.
    ASSERT_TRUE(AccodaGiornale(file, RigheGiornale(c, incasso, contesto(), 5)));
    ASSERT_TRUE(AccodaGiornale(file, RigheGiornale(c, incasso, contesto(), 6)));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList righe = daWin1252(f.readAll()).split(QStringLiteral("\r\n"));
    // The heading, two lines per sale (the bag line included), and an empty piece after the last
    // CRLF make 6.
    ASSERT_EQ(righe.size(), 6);
    EXPECT_TRUE(righe[0].startsWith(QStringLiteral("NR;DATA;ORE;TIPO;")));
    // The day log keeps the description, colour and brand whole, writes decimals with a comma and
    // writes a false flag as Falso. The file is read back through the Windows-1252 decoder.
    EXPECT_EQ(righe[1], QStringLiteral("5;13/12/2026;10:30;VENDITA;AL BANCO;;MAGLIA;%1;L'ABITO (NUOVO), 100% è;1;20,00;M;BLU NOTTE SCURO;22;0;ANNA;00;00;Falso;20,00;0,00;0,00;0,00;0,00;0,00;0,00;;ZEDÀ")
                            .arg(variante));
    EXPECT_TRUE(righe[2].startsWith(QStringLiteral("5;13/12/2026;10:30;VENDITA;AL BANCO;;#;")));
    EXPECT_TRUE(righe[3].startsWith(QStringLiteral("6;")));
    EXPECT_EQ(righe[5], QString());
}

TEST_F(Chiusura, ACartBecomesAnInvoiceWithItsCounter)
{
    // The customer's row supplies the city and the price list, so List 2 becomes NrList 2. The
    // invoice counter at 41 gives number 42.
    Inserisci("Clienti", {{"Tipo", "C"}, {"Nominativo", "ROSSI MARIA"}, {"Citta", "LUCCA"}, {"List", 2}});
    Esegui("INSERT INTO NumDoc (NumF) VALUES (41)");
    const qlonglong n = CreaDocumentoDaCarrello(carrello({maglia("20"), riga("!", "5")}), DocumentoCarrello::Fattura,
                                               "ROSSI MARIA", "", QDate(2026, 12, 13));
    EXPECT_EQ(n, 42);
    const auto testata = PrimaRiga("SELECT ID, Tipo, Ditta, Citta, NrList, Causale FROM IntRic WHERE NrDoc = 42");
    ASSERT_TRUE(testata);
    EXPECT_EQ(testata->value(1).toString(), QStringLiteral("FATTURA VENDITA"));
    EXPECT_EQ(testata->value(2).toString(), QStringLiteral("ROSSI MARIA"));
    EXPECT_EQ(testata->value(3).toString(), QStringLiteral("LUCCA"));
    EXPECT_EQ(testata->value(4).toInt(), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM CorpoR WHERE NrDoc = ? AND Tipo = 'FATTURA VENDITA'", {testata->value(0).toString()}).toInt(), 2);
    // Making the document posts nothing to the register.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 0);
}

// The till's document is a document like any other: its rows keep the meanings every document
// gives its columns, its header the totals the document computes, its number the next of its
// kind's own counter. Its goods leave stock when the documents screen saves it, and only once.
TEST_F(Chiusura, ACartDocumentHasTheDocumentsTotalsAndItsKindsCounter)
{
    // Invoices start at 41 and reports at 7, so each kind takes its own next number: 42 and 8.
    Esegui("INSERT INTO NumDoc (NumF, NumR) VALUES (41, 7)");
    RigaCarrello scontata = maglia("30");
    scontata.quantita = 2;
    scontata.percento = 10;
    scontata.sconto = euro("6");
    const Carrello c = carrello({scontata, riga("!", "5")});
    const struct {
        DocumentoCarrello tipo;
        const char* nome;
        qlonglong numero;
    } casi[] = {{DocumentoCarrello::Fattura, "FATTURA VENDITA", 42}, {DocumentoCarrello::Report, "SCONTRINO", 8}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const QStringList prima = istantanea();
        const qlonglong n = CreaDocumentoDaCarrello(c, k.tipo, "VERDI ANNA", "333 1234567", QDate(2026, 12, 13));
        EXPECT_EQ(n, k.numero);
        EXPECT_EQ(istantanea(), prima); // nothing moved, nothing registered
        std::optional<Documento> d = ApriNumero(TipoDocumentoCarrello(k.tipo), n);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->tipo.tipo, k.nome);
        EXPECT_EQ(d->testata.Ditta, "VERDI ANNA");
        EXPECT_EQ(d->testata.Cell, "333 1234567");

        // 2 × (30 less 10 %) and 5: the taxable part of each taken out at 22 %
        const auto h = PrimaRiga("SELECT ImpLordo, Imponibile, Iva, Totale, Importo FROM IntRic WHERE ID = ?", {d->testata.ID});
        ASSERT_TRUE(h);
        const QList<Money> testata = {Money::fromDb(h->value(0)), Money::fromDb(h->value(1)), Money::fromDb(h->value(2)),
                                      Money::fromDb(h->value(3)), Money::fromDb(h->value(4))};
        // For each line: 54 / 1,22 gives 44,26 taxable and 9,74 VAT, and 5 / 1,22 gives 4,10 and
        // 0,90. Together that is 48,36 and 10,64 on a total of 59.
        EXPECT_EQ(testata, (QList<Money>{euro("59"), euro("48,36"), euro("10,64"), euro("59"), euro("59")}));
        const TotaliDocumento calcolata = d->totali(); // opening works the totals out again
        EXPECT_EQ(testata, (QList<Money>{calcolata.lordo, calcolata.imponibile, calcolata.imposta, calcolata.totale,
                                         calcolata.importo}));
        QStringList righe;
        for (QSqlQuery q = Esegui("SELECT CodP, PrezzoP, Sconto, ValP, Timp, Tiva, TotP, DaCassa, Scaricato FROM CorpoR "
                                  "WHERE NrDoc = ? ORDER BY ID", {QString::number(d->testata.ID)});
             q.next();)
            righe << QStringList{q.value(0).toString(), Money::fromDb(q.value(1)).toPlain(), TestoNumero(q.value(2).toDouble()),
                                 Money::fromDb(q.value(3)).toPlain(), Money::fromDb(q.value(4)).toPlain(),
                                 Money::fromDb(q.value(5)).toPlain(), Money::fromDb(q.value(6)).toPlain(),
                                 q.value(7).toString(), q.value(8).toString()}
                         .join(u' ');
        // The discount column holds the percent. Scaricato is still 0 because stock moves only
        // when the document is saved below.
        EXPECT_EQ(righe, (QStringList{"MAGLIA 30,00 10 54,00 44,26 9,74 54,00 0 0", "! 5,00 0 5,00 4,10 0,90 5,00 0 0"}));

        // saved on the documents screen, and saved again: the two pieces leave stock once
        const int giacenza = Valore("SELECT Qta FROM anag WHERE Codice = 'MAGLIA'").toInt();
        for (int volta = 0; volta < 2; ++volta)
            ASSERT_EQ(Salva(*d, QDate(2026, 12, 13)), EsitoSalvataggio::Salvato);
        EXPECT_EQ(d->testata.NrDoc, n);
        EXPECT_EQ(Valore("SELECT Qta FROM anag WHERE Codice = 'MAGLIA'").toInt(), giacenza - 2);
        EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = ?", {d->riferimento()}).toInt(), 2);
    }
}

TEST_F(Chiusura, FourTillsClosingAtOnceNeverShareANumber)
{
    constexpr int postazioni = 4;
    constexpr int vendite = 250;
    creaArticolo("CONC");
    QList<qlonglong> varianti;
    // Each of the three variants has 1000 pieces in each of the four stores, so no till runs short
    // over 250 sales.
    for (int v = 0; v < 3; ++v) {
        varianti << creaVariante("CONC", v, QStringLiteral("M"));
        for (int k = 0; k < postazioni; ++k)
            ImpostaGiacenza(QString::number(varianti.back()), 1000, k);
    }
    std::vector<std::unique_ptr<QProcess>> processi;
    for (int k = 0; k < postazioni; ++k) {
        auto p = std::make_unique<QProcess>();
        // Each helper posts its sales through its own process and connection, and prints one sale
        // number per line.
        p->start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", QString::number(k), "--chiusure",
                                                   "--vendite", QString::number(vendite)});
        processi.push_back(std::move(p));
    }
    QSet<QString> numeri;
    for (auto& p : processi) {
        // Each process gets up to five minutes, and its stderr is shown if it fails.
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& n : p->readAllStandardOutput().split('\n'))
            if (!n.isEmpty())
                numeri.insert(QString::fromLatin1(n));
    }
    const int totale = postazioni * vendite;
    // Distinct printed numbers and distinct register numbers must both equal 1000, every sale must
    // have two rows, and the pieces taken across all variants and stores must add up to the sales.
    EXPECT_EQ(numeri.size(), totale);
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT NR) FROM movimenti").toInt(), totale);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 2 * totale);
    EXPECT_EQ(contatori("CONC")["QtaV"], totale);
    int venduti = 0;
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < postazioni; ++k)
            venduti += 1000 - giacenza(varianti[v], k);
    EXPECT_EQ(venduti, totale);
}

TEST_F(Chiusura, ATillKilledWhileClosingLeavesWholeSalesOnly)
{
    creaArticolo("CONC");
    const qlonglong v = creaVariante("CONC", 0, QStringLiteral("M"));
    ImpostaGiacenza(QString::number(v), 100000, 0);
    // Runs twelve rounds, each starting a helper with far more sales than it can finish before it
    // is killed.
    for (int giro = 0; giro < 12; ++giro) {
        QProcess p;
        p.start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", "0", "--chiusure", "--vendite", "100000"});
        ASSERT_TRUE(p.waitForStarted());
        // Killed at a random point once it has begun to close sales.
        p.waitForReadyRead(20000);
        // Waits 1 to 119 ms after the first output, so the kill lands at a different point of a
        // sale each time.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 120));
        p.kill();
        p.waitForFinished();
    }
    const int vendite = Valore("SELECT COUNT(DISTINCT NR) FROM movimenti").toInt();
    ASSERT_GT(vendite, 0);
    // Whatever the kills cut short, every number present has exactly two rows, the counter equals
    // the sales found, and counters and stock agree with them.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti").toInt(), 2 * vendite);
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), vendite) << "a number taken by a lost sale is taken again";
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM (SELECT NR FROM movimenti GROUP BY NR HAVING COUNT(*) <> 2) incomplete").toInt(), 0);
    EXPECT_EQ(contatori("CONC")["QtaV"], vendite);
    EXPECT_EQ(giacenza(v, 0), 100000 - vendite);
}

TEST_F(Chiusura, ASaleWhoseTicketsOrDepositNoLongerCoverItIsRefusedWhole)
{
    // Ticket 77 of 30,00 had 20,00 spent at another till after the payment dialog read it;
    // ticket 78 of 50,00 is whole; deposit 15 was 50,00 topped up with 20,00.
    creaBuono("TICKET", "77", "30", "20");
    creaBuono("TICKET", "78", "50");
    creaBuono("ACCONTO", "15", "50", "0", QDate(2026, 12, 1), "09:00");
    creaBuono("ACCONTO", "15", "20", "0", QDate(2026, 12, 5), "11:00");
    using E = Registrazione::Esito;
    struct Caso {
        const char* nome;
        QList<TicketUsato> ticket;
        const char* acconto;
        const char* numeroAcconto;
        E esito;
        const char* buono;
        const char* disponibile;
    };
    // tutto77 spends all 30 of ticket 77. parte78 spends 10 of ticket 78's 50 and leaves 40.
    const TicketUsato tutto77{"77", euro("30"), Money()};
    const TicketUsato parte78{"78", euro("50"), euro("40")};
    // Ticket " 78", with a leading space, is the same ticket as 78 and is refused as repeated.
    // buono names the voucher at fault and disponibile says what it still holds: 10 on 77, 70 on
    // deposit 15 across its two rows, and 0 for vouchers that do not exist. The last case checks
    // the deposit even though its ticket passes.
    const Caso casi[] = {
        {"the same ticket twice", {parte78, {" 78", euro("50"), euro("40")}}, "0", "", E::TicketRipetuto, "78", "50"},
        {"a ticket spent meanwhile", {tutto77}, "0", "", E::TicketInsufficiente, "77", "10"},
        {"a whole ticket, then one spent meanwhile", {parte78, tutto77}, "0", "", E::TicketInsufficiente, "77", "10"},
        {"a ticket that does not exist", {{"99", euro("5"), Money()}}, "0", "", E::TicketInsufficiente, "99", "0"},
        {"a deposit without its number", {}, "10", " ", E::AccontoSenzaNumero, "", "0"},
        {"a deposit one cent short", {}, "70,01", "15", E::AccontoInsufficiente, "15", "70"},
        {"a deposit that does not exist", {}, "5", "16", E::AccontoInsufficiente, "16", "0"},
        {"a whole ticket and a deposit short", {parte78}, "80", "15", E::AccontoInsufficiente, "15", "70"},
    };
    const Carrello c = carrello({maglia("100"), riga("!", "5")});
    const QStringList prima = istantanea();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Incasso incasso;
        incasso.ticket = caso.ticket;
        incasso.Acconto = euro(caso.acconto);
        incasso.numeroAcconto = QString::fromLatin1(caso.numeroAcconto);
        incasso.TotInc = incasso.Moneta = euro("5");
        // Each case is refused the same way whether the sale would take the next number (0) or
        // post under 500, and no number is given back.
        for (const qlonglong numero : {0, 500}) {
            const Registrazione r = RegistraVendita(c, incasso, contesto(), numero);
            EXPECT_FALSE(r.registrata());
            EXPECT_EQ(r.esito, caso.esito);
            EXPECT_EQ(r.numero, 0);
            EXPECT_EQ(r.buono, QString::fromLatin1(caso.buono));
            EXPECT_EQ(r.disponibile, euro(caso.disponibile));
            EXPECT_EQ(istantanea(), prima);
        }
    }

    // What the refusals left is all there: the rest of both tickets and the whole deposit pay, under the first number.
    Incasso incasso;
    // Ticket 77's 10 left, ticket 78's 50 and 45 of the deposit's 70 together pay for the goods.
    incasso.ticket << TicketUsato{"77", euro("10"), Money()} << TicketUsato{"78", euro("50"), Money()};
    incasso.UsaTicket = euro("60");
    incasso.numeroAcconto = QStringLiteral("15");
    incasso.Acconto = euro("45");
    const Registrazione r = RegistraVendita(c, incasso, contesto());
    ASSERT_TRUE(r.registrata());
    EXPECT_EQ(r.numero, 1);
    // Ticket 77 reaches its full 30 spent and 78 its 50, and 70 − 45 = 25 of the deposit remains.
    EXPECT_EQ(spesoDi("TICKET", "77"), euro("30"));
    EXPECT_EQ(spesoDi("TICKET", "78"), euro("50"));
    EXPECT_EQ(CercaAcconto("15")->valore, euro("25"));
}

TEST_F(Chiusura, ADepositToppedUpIsSpentOnItsFirstRowAndRecordedUnderTheSale)
{
    // The top-up is the older row in the table, the first deposit the earlier one by date.
    creaBuono("ACCONTO", "15", "20", "0", QDate(2026, 12, 5), "11:00");
    creaBuono("ACCONTO", "15", "50", "0", QDate(2026, 12, 1), "09:00");
    // The deposit's value is the sum of its rows, 50 + 20.
    EXPECT_EQ(CercaAcconto("15")->valore, euro("70"));

    Incasso incasso;
    incasso.numeroAcconto = QStringLiteral("15");
    incasso.Acconto = euro("45");
    incasso.TotInc = incasso.Moneta = euro("15");
    incasso.NOMCLIENTE = QStringLiteral("ROSSI MARIA");
    const Registrazione r = RegistraVendita(carrello({maglia("60")}), incasso, contesto());
    ASSERT_TRUE(r.registrata());
    EXPECT_EQ(CercaAcconto("15")->valore, euro("25"));
    // Ordered by date, the first deposit row takes all 45 spent, the sale's payment date and the
    // till's store 00. The top-up row keeps Acconto 0 and store 01.
    QSqlQuery righe = Esegui("SELECT Acconto, DtPag, PuntoV FROM movimenti WHERE Tipo = 'ACCONTO' ORDER BY Data");
    ASSERT_TRUE(righe.next());
    EXPECT_EQ(Money::fromDb(righe.value(0)), euro("45"));
    EXPECT_EQ(LeggiData(righe.value(1)), QDate(2026, 12, 13));
    EXPECT_EQ(righe.value(2).toString(), QStringLiteral("00"));
    ASSERT_TRUE(righe.next());
    EXPECT_EQ(Money::fromDb(righe.value(0)), Money());
    EXPECT_EQ(righe.value(2).toString(), QStringLiteral("01"));

    // desc is quoted because it is an SQL keyword.
    const auto storno = PrimaRiga("SELECT NR, \"desc\", Acconto, Cliente, Data, orario, AMPM, PuntoV, DtPag, CodArt, Totale, Contanti, "
                                  "Prezzo, Qta FROM movimenti WHERE Tipo = 'STORNO'");
    ASSERT_TRUE(storno);
    EXPECT_EQ(storno->value(0).toString(), QString::number(r.numero));
    EXPECT_EQ(storno->value(1).toString(), QStringLiteral("STORNO ACCONTO NR 15"));
    EXPECT_EQ(Money::fromDb(storno->value(2)), euro("45"));
    EXPECT_EQ(storno->value(3).toString(), QStringLiteral("ROSSI MARIA"));
    EXPECT_EQ(LeggiData(storno->value(4)), QDate(2026, 12, 13));
    EXPECT_EQ(storno->value(5).toString(), QStringLiteral("10:30"));
    EXPECT_EQ(storno->value(6).toString(), QStringLiteral("AM"));
    EXPECT_EQ(storno->value(7).toString(), QStringLiteral("00"));
    EXPECT_EQ(LeggiData(storno->value(8)), QDate(2026, 12, 13));
    EXPECT_EQ(storno->value(9).toString(), QStringLiteral(" "));
    // Totale, Contanti, Prezzo and Qta are all zero, so the STORNO row records only the deposit
    // spent.
    for (int i = 10; i < 14; ++i)
        EXPECT_EQ(storno->value(i).toLongLong(), 0) << i;
    // Under the sale's number there is one goods row plus the STORNO row, and the goods row
    // carries the customer's name.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = ?", {QString::number(r.numero)}).toInt(), 2);
    EXPECT_EQ(Valore("SELECT Cliente FROM movimenti WHERE Tipo = 'VENDITA'").toString(), QStringLiteral("ROSSI MARIA"));
    EXPECT_EQ(giacenza(variante, 0), 4);
    EXPECT_EQ(contatori("MAGLIA")["QtaV"], 1);

    // The 25,00 left is more than the first row has left: only the rows together cover it.
    incasso.Acconto = euro("25");
    incasso.TotInc = incasso.Moneta = Money();
    ASSERT_TRUE(RegistraVendita(carrello({riga("!", "25")}), incasso, contesto()).registrata());
    EXPECT_EQ(CercaAcconto("15")->valore, Money());
    EXPECT_EQ(Money::fromDb(Valore("SELECT Acconto FROM movimenti WHERE Tipo = 'ACCONTO' ORDER BY Data LIMIT 1")), euro("70"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE Tipo = 'STORNO'").toInt(), 2);
}

TEST_F(Chiusura, ASalePostedUnderAGivenNumberTakesNoNumber)
{
    creaBuono("TICKET", "77", "30");
    creaBuono("ACCONTO", "15", "50", "0", QDate(2026, 12, 1), "09:00");
    Incasso incasso;
    // Ticket 77 gives 10 of its 30, the deposit gives 5 and cash gives 5, which pays the 20 for
    // MAGLIA.
    incasso.ticket << TicketUsato{"77", euro("30"), euro("20")};
    incasso.UsaTicket = euro("10");
    incasso.numeroAcconto = QStringLiteral("15");
    incasso.Acconto = euro("5");
    incasso.TotInc = incasso.Moneta = euro("5");
    const Registrazione r = RegistraVendita(carrello({maglia("20")}), incasso, contesto(), 500);
    ASSERT_TRUE(r.registrata());
    EXPECT_EQ(r.numero, 500);
    // The sale and its STORNO row sit under 500 and the ticket's spend under 77. The counter stays
    // at 0 while stock still moves, so the next ordinary sale gets 1.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = '500' AND Tipo IN ('VENDITA', 'STORNO')").toInt(), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = '77' AND Tipo = 'INCASSO TICKET'").toInt(), 1);
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), 0);
    EXPECT_EQ(giacenza(variante, 0), 4);

    EXPECT_EQ(RegistraVendita(carrello({riga("!", "5")}), Incasso(), contesto()).numero, 1);
}

TEST_F(Chiusura, TwoTillsSpendingOneTicketAtOncePostOneSale)
{
    constexpr int biglietti = 20;
    QStringList numeri;
    for (int n = 0; n < biglietti; ++n) {
        // Twenty tickets, 9000 to 9019, each worth 20 with nothing spent.
        numeri << QString::number(9000 + n);
        creaBuono("TICKET", qPrintable(numeri.back()), "20");
    }
    // Two workstations per ticket, all started together since connecting is the slow part.
    std::array<std::array<QProcess, 2>, biglietti> postazioni;
    // Starts two helpers per ticket, forty processes in all.
    for (int n = 0; n < biglietti; ++n)
        for (QProcess& p : postazioni[n])
            p.start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", "0", "--ticket", numeri[n]});
    // Each holds its ticket as the payment dialog read it, whole, before any posts.
    for (auto& coppia : postazioni)
        for (QProcess& p : coppia) {
            // Each helper prints PRONTA once it has read its ticket and then waits. No helper is
            // told to go until all forty have printed, so both helpers of a pair have read the
            // ticket before either posts.
            while (!p.canReadLine())
                ASSERT_TRUE(p.waitForReadyRead(30000)) << p.readAllStandardError().toStdString();
            ASSERT_EQ(p.readLine(), QByteArray("PRONTA\n"));
        }
    QSet<QString> vendite;
    for (int n = 0; n < biglietti; ++n) {
        SCOPED_TRACE(numeri[n].toStdString());
        // Writing VIA to both helpers of a pair releases them together to race for the same
        // ticket.
        for (QProcess& p : postazioni[n])
            p.write("VIA\n");
        for (QProcess& p : postazioni[n])
            p.waitForBytesWritten();
        int registrate = 0;
        int rifiutate = 0;
        for (QProcess& p : postazioni[n]) {
            ASSERT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            const QByteArray esito = p.readAllStandardOutput().trimmed();
            if (esito.startsWith("REGISTRATA ")) {
                ++registrate;
                // A winner prints REGISTRATA, a space and its number, so the number starts 11
                // characters in. The loser prints RIFIUTATA.
                vendite.insert(QString::fromLatin1(esito.mid(11)));
            } else {
                EXPECT_EQ(esito, QByteArray("RIFIUTATA"));
                ++rifiutate;
            }
        }
        EXPECT_EQ(registrate, 1);
        EXPECT_EQ(rifiutate, 1);
        // Each ticket is spent exactly once: 20 spent and a single INCASSO TICKET row.
        EXPECT_EQ(spesoDi("TICKET", qPrintable(numeri[n])), euro("20"));
        EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE Tipo = 'INCASSO TICKET' AND NR = ?", {numeri[n]}).toInt(), 1);
    }
    EXPECT_EQ(vendite.size(), biglietti);
    // There are 20 distinct sale numbers, one per ticket.
    EXPECT_EQ(Valore("SELECT COUNT(DISTINCT NR) FROM movimenti WHERE Tipo = 'VENDITA'").toInt(), biglietti);
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), biglietti) << "a refused sale takes no number";
}

namespace {

// Another workstation's connection to the same database, holding rows in a transaction of its
// own while the tills post; whatever it holds is let go when it ends.
class AltraPostazione {
public:
    AltraPostazione()
    {
        // Clones the test's connection under its own name, so its transaction is separate from the
        // one the test helpers use.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(connessione(), Nome);
        db.open();
    }
    ~AltraPostazione()
    {
        {
            // The inner scope destroys this handle before removeDatabase runs. Qt warns, and the
            // connection's queries stop working, if a handle is still alive at that point.
            QSqlDatabase db = QSqlDatabase::database(Nome, false);
            // ROLLBACK releases whatever is still held if a test stopped before COMMIT.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Nome);
    }
    bool esegui(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(Nome, false));
        const bool fatto = q.exec(sql);
        // A refused statement is reported as a non-fatal failure with the server's message, and
        // the caller gets false.
        if (!fatto)
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return fatto;
    }

private:
    static inline const QString Nome = QStringLiteral("altra_postazione");
};

// Until some session of the test's database waits for a row another one holds.
bool qualcunoAttende()
{
    // Polls pg_stat_activity every 50 ms for up to 1200 tries, about a minute, looking for any
    // session of this database that is waiting on a lock.
    for (int prova = 0; prova < 1200; ++prova) {
        if (Valore("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'").toInt() > 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

QByteArray uscita(QProcess& p)
{
    return p.readAllStandardOutput().trimmed();
}

} // namespace

TEST_F(Chiusura, ATillWaitingOnAnArticleHoldsNeitherItsOtherArticlesNorTheCounter)
{
    if (!suPostgres())
        GTEST_SKIP() << "the embedded database lets one workstation write at a time";
    for (const char* codice : {"A", "B", "C"}) {
        creaArticolo(codice);
        creaVariante(codice, 0, QStringLiteral("M"));
    }
    AltraPostazione altra;
    // The other connection holds article A's row until it commits.
    ASSERT_TRUE(altra.esegui("BEGIN"));
    ASSERT_TRUE(altra.esegui("SELECT Codice FROM anag WHERE Codice = 'A' FOR UPDATE"));

    // A sale of C and A: article A comes first in every till's order, so it waits there having
    // taken nothing else.
    QProcess attesa;
    attesa.start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", "0", "--chiusure", "--articoli", "C,A",
                                                  "--vendite", "1"});
    ASSERT_TRUE(qualcunoAttende());
    // NOWAIT fails at once on a row that is already held. These statements passing therefore shows
    // that C's article and variant rows and the number counter are free while the till waits.
    EXPECT_NO_THROW(Esegui("SELECT Codice FROM anag WHERE Codice = 'C' FOR UPDATE NOWAIT"));
    EXPECT_NO_THROW(Esegui("SELECT CodBarre FROM TabTag WHERE Codice = 'C' FOR UPDATE NOWAIT"));
    EXPECT_NO_THROW(Esegui("SELECT NumRCL FROM NRMOV FOR UPDATE NOWAIT"));

    // Meanwhile another till sells B and takes the first number.
    QProcess libera;
    libera.start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", "1", "--chiusure", "--articoli", "B",
                                                  "--vendite", "1"});
    // Had B's till queued behind the waiting one, it could not finish. Instead it gets number 1
    // while A and C still have no rows.
    ASSERT_TRUE(libera.waitForFinished(120000)) << "the second till waited behind the first";
    EXPECT_EQ(libera.exitCode(), 0) << libera.readAllStandardError().toStdString();
    EXPECT_EQ(uscita(libera), QByteArray("1"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE CodArt IN ('A', 'C')").toInt(), 0);
    EXPECT_TRUE(qualcunoAttende());

    // Releasing A lets the waiting till finish with number 2.
    ASSERT_TRUE(altra.esegui("COMMIT"));
    ASSERT_TRUE(attesa.waitForFinished(120000));
    EXPECT_EQ(attesa.exitCode(), 0) << attesa.readAllStandardError().toStdString();
    EXPECT_EQ(uscita(attesa), QByteArray("2"));
    for (const char* codice : {"A", "B", "C"})
        EXPECT_EQ(contatori(codice)["QtaV"], 1) << codice;
    // The rows keep the cart's order.
    QStringList righe;
    // The rows come out as C, then A, then a '!' row, even though A was locked first.
    for (QSqlQuery q = Esegui("SELECT CodArt FROM movimenti WHERE NR = '2' ORDER BY ID"); q.next();)
        righe << q.value(0).toString();
    EXPECT_EQ(righe, QStringList({"C", "A", "!"}));
}

TEST_F(Chiusura, ASaleCaughtInADeadlockIsPostedOnTheSecondTry)
{
    if (!suPostgres())
        GTEST_SKIP() << "the embedded database lets one workstation write at a time";
    for (const char* codice : {"A", "B"}) {
        creaArticolo(codice);
        creaVariante(codice, 0, QStringLiteral("M"));
    }
    // Another workstation holds B, and will want A only once the till holds it and waits for B.
    // It looks for deadlocks much later than the till, so the server breaks the cycle by
    // aborting the till's sale.
    AltraPostazione altra;
    ASSERT_TRUE(altra.esegui("BEGIN"));
    // SET LOCAL lasts only for this transaction.
    ASSERT_TRUE(altra.esegui("SET LOCAL deadlock_timeout = '60s'"));
    ASSERT_TRUE(altra.esegui("UPDATE anag SET Note = 'ALTRA' WHERE Codice = 'B'"));
    QProcess cassa;
    cassa.start(QStringLiteral(ZEDA_POSTAZIONE), {"--cartella", cartella(), "--postazione", "0", "--chiusure", "--articoli", "A,B",
                                                 "--vendite", "1"});
    // The till now holds A and waits for B.
    ASSERT_TRUE(qualcunoAttende());
    // This update waits on the till's hold of A. It returns only once the server aborts the till's
    // transaction to break the cycle.
    ASSERT_TRUE(altra.esegui("UPDATE anag SET Note = 'ALTRA' WHERE Codice = 'A'"));
    ASSERT_TRUE(altra.esegui("COMMIT"));

    ASSERT_TRUE(cassa.waitForFinished(120000));
    EXPECT_EQ(cassa.exitCode(), 0) << cassa.readAllStandardError().toStdString();
    // The retry posts number 1 with three rows and the counter at 1, because the aborted attempt's
    // number was rolled back with it. A keeps the other connection's Note, so the retry did not
    // write over it.
    EXPECT_EQ(uscita(cassa), QByteArray("1"));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE NR = '1'").toInt(), 3);
    EXPECT_EQ(Valore("SELECT NumRCL FROM NRMOV").toInt(), 1);
    for (const char* codice : {"A", "B"})
        EXPECT_EQ(contatori(codice)["QtaV"], 1) << codice;
    EXPECT_EQ(Valore("SELECT Note FROM anag WHERE Codice = 'A'").toString(), QStringLiteral("ALTRA"));
}

// An invoice made from the till's cart is worth what the customer paid there: a line's value as
// the till charged it (three pieces for 100,00 together), a returned piece taken off the total
// and brought back to stock by the document's save.
TEST_F(Chiusura, ACartInvoiceIsWorthWhatTheTillCharged)
{
    // Three pieces at 40 with 20 off together make 120 − 20 = 100. Adding 541,90 gives 641,90, and
    // the invoice must total the same.
    RigaCarrello tre = riga("!", "40");
    tre.quantita = 3;
    tre.percento = 16.67;
    tre.sconto = euro("20");
    const Carrello venduto = carrello({tre, riga("!", "541,90")});
    const qlonglong n = CreaDocumentoDaCarrello(venduto, DocumentoCarrello::Fattura, "VERDI ANNA", "", QDate(2026, 12, 13));
    std::optional<Documento> d = ApriNumero(TipoDocumentoCarrello(DocumentoCarrello::Fattura), n);
    ASSERT_TRUE(d);
    EXPECT_EQ(venduto.daPagare(), euro("641,90"));
    EXPECT_EQ(d->totali().totale, euro("641,90"));
    EXPECT_EQ(Money::fromDb(Valore("SELECT Totale FROM IntRic WHERE ID = ?", {d->testata.ID})), euro("641,90"));

    const Carrello conReso = carrello({riga("!", "50"), maglia("20", true)});
    const qlonglong m = CreaDocumentoDaCarrello(conReso, DocumentoCarrello::Fattura, "VERDI ANNA", "", QDate(2026, 12, 13));
    std::optional<Documento> r = ApriNumero(TipoDocumentoCarrello(DocumentoCarrello::Fattura), m);
    ASSERT_TRUE(r);
    // The return becomes a row of −1 piece, giving 50 − 20 = 30. Saving brings MAGLIA from 5 to 6
    // and books 30 as Credito in PrimaN.
    EXPECT_EQ(r->righe[1].QtaP, -1);
    EXPECT_EQ(r->totali().totale, euro("30"));
    ASSERT_EQ(Salva(*r, QDate(2026, 12, 13)), EsitoSalvataggio::Salvato);
    EXPECT_EQ(Valore("SELECT Qta FROM anag WHERE Codice = 'MAGLIA'").toInt(), 6);
    EXPECT_EQ(Money::fromDb(Valore("SELECT Credito FROM PrimaN WHERE NrDoc = ?", {r->riferimento()})), euro("30"));
}

TEST_F(Chiusura, UnderTheFlatRateSchemeACartInvoiceChargesNoVat)
{
    if (Valore("SELECT COUNT(*) FROM intesta").toInt() == 0)
        Esegui("INSERT INTO intesta (RegimeMin) VALUES (1)");
    // The UPDATE needs a row to change, so one is inserted first when intesta is empty.
    Esegui("UPDATE intesta SET RegimeMin = 1");
    const qlonglong n = CreaDocumentoDaCarrello(carrello({maglia("20"), riga("!", "5")}), DocumentoCarrello::Fattura,
                                               "VERDI ANNA", "", QDate(2026, 12, 13));
    const auto id = Valore("SELECT ID FROM IntRic WHERE NrDoc = ?", {n});
    // No row has a non-zero Aiva, the header's VAT is zero, and the total is just 20 + 5.
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM CorpoR WHERE NrDoc = ? AND Aiva <> 0", {id.toString()}).toInt(), 0);
    EXPECT_EQ(Money::fromDb(Valore("SELECT Iva FROM IntRic WHERE ID = ?", {id})), Money());
    EXPECT_EQ(Money::fromDb(Valore("SELECT Totale FROM IntRic WHERE ID = ?", {id})), euro("25"));
}

// A piece sold at this till from another store's stock leaves that store, and the posting, the
// recalculation and the undo agree on it.
TEST_F(Chiusura, APieceFromAnotherStoresStockLeavesThatStore)
{
    // Stock is emptied so that only the two purchases below count: 5 in store 00 and 3 in store
    // 02, 8 in all.
    Esegui("UPDATE anag SET Qta = 0");
    Esegui("UPDATE TabTag SET MG000 = 0");
    for (const auto& [sigla, pezzi] : {std::pair{"00", 5}, std::pair{"02", 3}}) {
        Movimento m;
        m.Tipo = QStringLiteral("ACQUISTO");
        m.CodArt = QStringLiteral("MAGLIA");
        m.CodBarre = variante;
        m.Tgl = QStringLiteral("M");
        m.Qta = pezzi;
        m.Data = QDate(2026, 12, 1);
        m.OrigPV = m.PuntoV = QString::fromLatin1(sigla);
        RegistraMovimento(m);
    }
    RigaCarrello r = maglia("20");
    r.magazzinoOrigine = QStringLiteral("02");
    const Registrazione vendita = RegistraVendita(carrello({r}), Incasso(), contesto());
    ASSERT_TRUE(vendita.registrata());
    const auto stato = [&] { return std::array{giacenza(variante, 0), giacenza(variante, 2), contatori("MAGLIA")["Qta"]}; };
    // Selling one piece from store 02 gives 5, 2 and 7, and recalculating from the register must
    // reach the same figures.
    EXPECT_EQ(stato(), (std::array{5, 2, 7}));
    RicalcolaGiacenze();
    EXPECT_EQ(stato(), (std::array{5, 2, 7}));
    const qlonglong riga = Valore("SELECT ID FROM movimenti WHERE NR = ? AND CodBarre = ?",
                                  {QString::number(vendita.numero), variante}).toLongLong();
    ASSERT_EQ(AnnullaMovimento(riga).esito, EsitoAnnullamento::Annullato);
    // Undoing the sale row puts the piece back in store 02, giving 5, 3 and 8, and the
    // recalculation agrees again.
    EXPECT_EQ(stato(), (std::array{5, 3, 8}));
    RicalcolaGiacenze();
    EXPECT_EQ(stato(), (std::array{5, 3, 8}));
}
