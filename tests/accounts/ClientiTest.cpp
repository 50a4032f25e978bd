/*
 * Exercises the partner records through the accounts functions. TipoDalleOpzioni and
 * CercaNellElenco run on plain values. The Clienti fixture runs on NegozioDiProva's database and
 * covers saving, listing by type, the search window, trimming, refusal of texts too wide for their
 * field, deletion, the payment and bank lists and rental meter readings. completo builds a record
 * with every field filled and blanks around its texts; pulito turns it into what a save should
 * give back. campi compares records field by field so that a failure names the field that differs.
 */
#include "tests/support/StampaQt.h"
#include "accounts/Clienti.h"
#include "db/Database.h"
#include "stock/Movimenti.h"
#include "tests/support/NegozioDiProva.h"

#include <functional>

namespace {

class Clienti : public NegozioDiProva {
protected:
    // EXPECT rather than ASSERT, so a refused save is reported and the caller still gets esito.id
    // to go on with.
    static qlonglong salva(const Cliente& c)
    {
        const EsitoSalvaCliente esito = SalvaCliente(c);
        EXPECT_TRUE(esito.campoTroppoLungo.isEmpty()) << esito.campoTroppoLungo.toStdString();
        return esito.id;
    }
    // Without a type the partner is saved as a customer, "C".
    static qlonglong salva(const QString& nominativo, const QString& tipo = QStringLiteral("C"))
    {
        Cliente c;
        c.Nominativo = nominativo;
        c.Tipo = tipo;
        return salva(c);
    }
    static QStringList nomi(const QList<Cliente>& elenco)
    {
        QStringList n;
        for (const Cliente& c : elenco)
            n << c.Nominativo;
        return n;
    }
    static QStringList nomi(const QList<RigaRicercaCliente>& righe)
    {
        QStringList n;
        for (const RigaRicercaCliente& r : righe)
            n << r.Nominativo;
        return n;
    }
    // Every field as "name=value", so that a difference names its field.
    static QStringList campi(const Cliente& c)
    {
        // Money is compared through its integer units, so amounts print as exact numbers, with no
        // rounding of a decimal form.
        const auto s = [](const Money& m) { return QString::number(m.units()); };
        return {"ID=" + QString::number(c.ID), "Tipo=" + c.Tipo, "Nominativo=" + c.Nominativo, "Titol=" + c.Titol,
                "Via=" + c.Via, "Cap=" + c.Cap, "Citta=" + c.Citta, "Prov=" + c.Prov, "List=" + QString::number(c.List),
                "PIva=" + c.PIva, "CodFisc=" + c.CodFisc, "Tel=" + c.Tel, "Tel2=" + c.Tel2, "Tel3=" + c.Tel3,
                "Cell=" + c.Cell, "Cell2=" + c.Cell2, "Fax=" + c.Fax, "Fidelity=" + c.Fidelity, "Dest=" + c.Dest,
                "Dest2=" + c.Dest2, "Sito=" + c.Sito, "EMail=" + c.EMail, "Note=" + c.Note,
                "Sconto1=" + QString::number(c.Sconto1), "Sconto2=" + QString::number(c.Sconto2), "Pagam=" + c.Pagam,
                "Banca=" + c.Banca, "Noleggio=" + QString::number(c.Noleggio),
                "DataLettura=" + c.DataLettura.toString(Qt::ISODate), "Periodo=" + c.Periodo, "Canon=" + s(c.Canon),
                "CostoB=" + s(c.CostoB), "CostoC=" + s(c.CostoC), "ContatB=" + QString::number(c.ContatB),
                "ContatC=" + QString::number(c.ContatC), "CopieB=" + QString::number(c.CopieB),
                "CopieC=" + QString::number(c.CopieC), "Canon1=" + s(c.Canon1), "CostoB1=" + s(c.CostoB1),
                "CostoC1=" + s(c.CostoC1), "ContatB1=" + QString::number(c.ContatB1),
                "ContatC1=" + QString::number(c.ContatC1), "CopieB1=" + QString::number(c.CopieB1),
                "CopieC1=" + QString::number(c.CopieC1)};
    }
    static Cliente unico()
    {
        // elenco.value(0) gives a default Cliente when the list is empty, so a missing row fails
        // the comparisons that follow instead of crashing.
        const QList<Cliente> elenco = ElencoClienti(TipiClienti::Tutti);
        EXPECT_EQ(elenco.size(), 1);
        return elenco.value(0);
    }
};

// Every field filled, texts with blanks around; n tells two versions apart.
Cliente completo(int n)
{
    const QString k = QString::number(n);
    Cliente c;
    // " F " trims to "F" for n = 1; every other n gives "X", so an update also changes the type.
    c.Tipo = n == 1 ? " F " : "X";
    c.Nominativo = "  ROSSI TESSUTI " + k + " ";
    c.Titol = " Mario Rossi " + k;
    c.Via = "Via Roma " + k + "  ";
    c.Cap = " 7012" + k;
    c.Citta = "Bari" + k;
    c.Prov = " BA" + k;
    // The numbers differ between versions too: n = 1 gives List 2, Sconto1 13.5, Sconto2 3.25; n =
    // 2 gives List 3, Sconto1 14.5, Sconto2 6.5.
    c.List = n + 1;
    c.PIva = "0123456789" + k;
    c.CodFisc = " RSSMRA80A01L21" + k + " ";
    c.Tel = "080 12345" + k;
    c.Tel2 = "080 2222" + k;
    c.Tel3 = "080 3333" + k;
    c.Cell = "333 12345" + k;
    c.Cell2 = "347 12345" + k;
    c.Fax = "080 99999" + k;
    c.Fidelity = "80492" + k;
    c.Dest = "Magazzino " + k;
    c.Dest2 = "Zona industriale " + k;
    c.Sito = "www.rossi" + k + ".it";
    c.EMail = " info@rossi" + k + ".it ";
    c.Note = "Paga a fine mese, chiama prima " + k;
    c.Sconto1 = 12.5 + n;
    c.Sconto2 = 3.25 * n;
    c.Pagam = "RIMESSA DIRETTA " + k;
    c.Banca = "BPM" + k;
    c.Noleggio = n == 1;
    // 2026 is not a leap year, so n = 1 gives 1 March 2026 and n = 2 gives 2 March.
    c.DataLettura = QDate(2026, 2, 28).addDays(n);
    c.Periodo = n == 1 ? "T" : "A";
    c.Canon = Money::fromUnits(1234567 * n);
    c.CostoB = Money::fromUnits(123 + n);
    c.CostoC = Money::fromUnits(9999 * n);
    c.ContatB = 100000 + n;
    c.ContatC = 2000 + n;
    c.CopieB = 3000 + n;
    c.CopieC = 400 + n;
    // A negative amount, and below a CostoC1 that needs 64 bits, check that both ends of the money
    // range survive a save.
    c.Canon1 = Money::fromUnits(-5 * n);
    c.CostoB1 = Money::fromUnits(1 * n);
    c.CostoC1 = Money::fromUnits(987654321098LL * n);
    c.ContatB1 = 6 + n;
    c.ContatC1 = 7 + n;
    c.CopieB1 = 8 + n;
    c.CopieC1 = 9 + n;
    return c;
}

Cliente pulito(Cliente c, qlonglong id)
{
    c.ID = id;
    // Only the text fields are trimmed, as a save does; numbers, the date and money stay as given.
    for (QString* t : {&c.Tipo, &c.Nominativo, &c.Titol, &c.Via, &c.Cap, &c.Citta, &c.Prov, &c.PIva, &c.CodFisc,
                       &c.Tel, &c.Tel2, &c.Tel3, &c.Cell, &c.Cell2, &c.Fax, &c.Fidelity, &c.Dest, &c.Dest2, &c.Sito,
                       &c.EMail, &c.Note, &c.Pagam, &c.Banca, &c.Periodo})
        *t = t->trimmed();
    return c;
}

} // namespace

TEST(TipoDalleOpzioni, TheOptionWinsElseTheTypeKeptElseBoth)
{
    // The checked option decides even against the current type. With none checked, the current
    // type is kept, but an empty or blank one becomes "X".
    const struct { bool c, f, x; const char* attuale; const char* atteso; } casi[] = {
        {true, false, false, "", "C"},  {false, true, false, "C", "F"}, {false, false, true, "C", "X"},
        {false, false, false, "F", "F"}, {false, false, false, "", "X"}, {false, false, false, " ", "X"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TipoDalleOpzioni(c.c, c.f, c.x, c.attuale), QString::fromLatin1(c.atteso)) << c.attuale << c.c << c.f << c.x;
}

TEST(CercaNellElenco, DigitsAreALoyaltyCardAnythingElsePartOfTheName)
{
    QList<Cliente> elenco(3);
    elenco[0].Nominativo = "Rossi Mario";
    elenco[0].Fidelity = "12345";
    elenco[1].Nominativo = "NEGOZIO 80492";
    elenco[2].Nominativo = "BIANCHI";
    elenco[2].Fidelity = "80492";
    // Digits-only text must equal a whole loyalty card: "8049" finds nothing. Other text is
    // matched, case-insensitively, inside the name. Surrounding blanks are trimmed, and an empty
    // or blank key finds nothing (-1).
    const struct { const char* testo; int atteso; } casi[] = {
        {"80492", 2},    // the card, not the name holding the same digits
        {" 80492 ", 2},  {"8049", -1}, {"99999", -1},
        {"negozio 8", 1}, {"ROSSI", 0}, {"bianchi", 2}, {"VERDI", -1},
        {"", -1},        {"   ", -1},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CercaNellElenco(elenco, QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

TEST_F(Clienti, BothTypesAreListedUnderAllOnly)
{
    salva("CLIENTE UNO", "C");
    salva("FORNITORE UNO", "F");
    // Both helpers yield "X" here, so two rows have type X. The Clienti and Fornitori lists leave
    // them out, and only Tutti shows them.
    salva("ENTRAMBI UNO", TipoDalleOpzioni(false, false, true, "C"));
    salva("SENZA TIPO", TipoDalleOpzioni(false, false, false, ""));
    salva("CLIENTE DUE", "C");

    // Tutti comes in name order, not in saving order.
    EXPECT_EQ(nomi(ElencoClienti(TipiClienti::Tutti)),
              QStringList({"CLIENTE DUE", "CLIENTE UNO", "ENTRAMBI UNO", "FORNITORE UNO", "SENZA TIPO"}));
    EXPECT_EQ(nomi(ElencoClienti(TipiClienti::Clienti)), QStringList({"CLIENTE DUE", "CLIENTE UNO"}));
    EXPECT_EQ(nomi(ElencoClienti(TipiClienti::Fornitori)), QStringList({"FORNITORE UNO"}));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM Clienti WHERE Tipo = 'X'").toInt(), 2);
}

TEST_F(Clienti, TheSearchWindowFindsTheKeyInSixColumnsAsPlainText)
{
    const struct { const char* nome; const char* titol; const char* citta; const char* prov; const char* piva; const char* cf; } righe[] = {
        {"D'ANGELO SRL", "MARIO ROSSI", "BARI", "BA", "01234567890", ""},
        {"SCONTO 100% SPA", "", "TORINO", "TO", "", "RSSMRA80A01L219X"},
        {"ALFA_BETA", "GIULIA VERDI", "ANCONA", "AN", "", ""},
        {"EPSILON SNC", "", "CROTONE", "KR", "", ""},
        {"RICAMBI 1005", "", "UDINE", "UD", "09876543210", ""},
    };
    for (const auto& r : righe) {
        Cliente c;
        c.Nominativo = r.nome;
        c.Titol = r.titol;
        c.Citta = r.citta;
        c.Prov = r.prov;
        c.PIva = r.piva;
        c.CodFisc = r.cf;
        salva(c);
    }

    // The key is plain text, not an SQL pattern: "%" and "_" match only names that hold them. With
    // "100%" as a wildcard, RICAMBI 1005 would match too. Each column gets its own case.
    const struct { const char* chiave; QStringList attesi; } casi[] = {
        {"d'angelo", {"D'ANGELO SRL"}},     // Nominativo, with the quote
        {"'", {"D'ANGELO SRL"}},
        {"%", {"SCONTO 100% SPA"}},         // not every row
        {"100%", {"SCONTO 100% SPA"}},      // not RICAMBI 1005
        {"_", {"ALFA_BETA"}},
        {"a_b", {"ALFA_BETA"}},
        {"ricambi", {"RICAMBI 1005"}},
        {"verdi", {"ALFA_BETA"}},            // Titol
        {"udine", {"RICAMBI 1005"}},         // Citta
        {"kr", {"EPSILON SNC"}},             // Prov
        {"98765", {"RICAMBI 1005"}},         // PIva
        {"l219", {"SCONTO 100% SPA"}},       // CodFisc
        {"bari", {"D'ANGELO SRL"}},
        {"ZZZ", {}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(nomi(RicercaClienti(QString::fromUtf8(c.chiave), OrdineRicercaClienti::Nominativo)), c.attesi) << c.chiave;

    const QList<RigaRicercaCliente> riga = RicercaClienti("l219", OrdineRicercaClienti::Nominativo);
    ASSERT_EQ(riga.size(), 1);
    EXPECT_EQ(QStringList({riga[0].Nominativo, riga[0].Titol, riga[0].Citta, riga[0].Prov, riga[0].PIva, riga[0].CodFisc}),
              QStringList({"SCONTO 100% SPA", "", "TORINO", "TO", "", "RSSMRA80A01L219X"}));

    // With an empty key every partner is listed. For Citta and Provincia the two orders agree here
    // (ANCONA, BARI, CROTONE, TORINO, UDINE).
    const struct { OrdineRicercaClienti ordine; QStringList attesi; } ordini[] = {
        {OrdineRicercaClienti::Nominativo, {"ALFA_BETA", "D'ANGELO SRL", "EPSILON SNC", "RICAMBI 1005", "SCONTO 100% SPA"}},
        // No holder first, then by name.
        {OrdineRicercaClienti::Titolare, {"EPSILON SNC", "RICAMBI 1005", "SCONTO 100% SPA", "ALFA_BETA", "D'ANGELO SRL"}},
        {OrdineRicercaClienti::Citta, {"ALFA_BETA", "D'ANGELO SRL", "EPSILON SNC", "SCONTO 100% SPA", "RICAMBI 1005"}},
        {OrdineRicercaClienti::Provincia, {"ALFA_BETA", "D'ANGELO SRL", "EPSILON SNC", "SCONTO 100% SPA", "RICAMBI 1005"}},
    };
    for (const auto& o : ordini)
        EXPECT_EQ(nomi(RicercaClienti(QString(), o.ordine)), o.attesi) << int(o.ordine);
    // Two partners of one town keep the name order within it.
    Cliente altro;
    altro.Nominativo = "BETA SAS";
    altro.Citta = "UDINE";
    salva(altro);
    EXPECT_EQ(nomi(RicercaClienti("udine", OrdineRicercaClienti::Citta)), QStringList({"BETA SAS", "RICAMBI 1005"}));
}

TEST_F(Clienti, ASaveWritesEveryFieldTrimmedAndAnUpdateReplacesThemAll)
{
    // completo(1) is saved as new, so its ID becomes the one the database gives back.
    const Cliente nuovo = completo(1);
    const qlonglong id = salva(nuovo);
    ASSERT_GT(id, 0);
    EXPECT_EQ(campi(unico()), campi(pulito(nuovo, id)));

    Cliente cambiato = completo(2);
    cambiato.ID = id;
    EXPECT_EQ(salva(cambiato), id);
    EXPECT_EQ(campi(unico()), campi(pulito(cambiato, id)));

    // What was filled can be emptied again: no text, no date, no money.
    Cliente vuoto;
    vuoto.ID = id;
    vuoto.Nominativo = "ROSSI";
    EXPECT_EQ(salva(vuoto), id);
    EXPECT_EQ(campi(unico()), campi(vuoto));
}

TEST_F(Clienti, ATextTooLongForItsFieldIsRefusedByNameAndNothingIsWritten)
{
    Cliente salvato = completo(1);
    salvato.ID = salva(salvato);
    const Cliente prima = unico();

    using Modifica = std::function<void(Cliente&)>;
    // Each text is one past its field's width: 51 where 50 fits, 6 for the postcode, 17 for the
    // VAT number, 8 for the card, 2 for Tipo and Periodo. The name given back is the one refused.
    const struct { const char* campo; Modifica modifica; } casi[] = {
        {"Tipo", [](Cliente& c) { c.Tipo = "CF"; }},
        {"Nominativo", [](Cliente& c) { c.Nominativo = QString(51, u'N'); }},
        {"Cap", [](Cliente& c) { c.Cap = "701234"; }},
        {"Prov", [](Cliente& c) { c.Prov = "BARI5"; }},
        {"PIva", [](Cliente& c) { c.PIva = "RSSMRA80A01L219XY"; }},
        {"CodFisc", [](Cliente& c) { c.CodFisc = QString(17, u'C'); }},
        {"Cell2", [](Cliente& c) { c.Cell2 = QString(17, u'3'); }},
        {"Fidelity", [](Cliente& c) { c.Fidelity = "12345678"; }},
        {"Dest2", [](Cliente& c) { c.Dest2 = QString(51, u'D'); }},
        {"EMail", [](Cliente& c) { c.EMail = QString(51, u'e'); }},
        {"Periodo", [](Cliente& c) { c.Periodo = "MT"; }},
    };
    for (const auto& c : casi) {
        // The other fields change too: none of them may land.
        Cliente troppo = completo(2);
        troppo.ID = salvato.ID;
        c.modifica(troppo);
        const EsitoSalvaCliente esito = SalvaCliente(troppo);
        EXPECT_EQ(esito.campoTroppoLungo, QString::fromLatin1(c.campo));
        EXPECT_EQ(esito.id, 0) << c.campo;
        // The refusal writes nothing at all: the stored row still equals its earlier state,
        // although the other fields of troppo differ too.
        EXPECT_EQ(campi(unico()), campi(prima)) << c.campo;

        // The same record as a new partner is refused as well, and the count stays at one row.
        troppo.ID = 0;
        EXPECT_EQ(SalvaCliente(troppo).campoTroppoLungo, QString::fromLatin1(c.campo));
        EXPECT_EQ(Valore("SELECT COUNT(*) FROM Clienti").toInt(), 1) << c.campo;
    }

    // At the width, and wider only by the blanks trimmed away, it fits: a tax code in the VAT field.
    Cliente pieno = completo(2);
    pieno.ID = salvato.ID;
    // These fill their fields exactly once trimmed: 16 characters of VAT field, " 70123 " as five,
    // a 50-letter name and a seven-digit card.
    pieno.PIva = " RSSMRA80A01L219X ";
    pieno.Cap = " 70123 ";
    pieno.Nominativo = QString(50, u'N');
    pieno.Fidelity = "1234567";
    EXPECT_EQ(salva(pieno), salvato.ID);
    EXPECT_EQ(campi(unico()), campi(pulito(pieno, salvato.ID)));
}

TEST_F(Clienti, DeletingAPartnerLeavesItsMovementsAndFirstNoteEntries)
{
    const qlonglong id = salva("ROSSI SPA");
    salva("BIANCHI SRL");
    Movimento m;
    m.NR = "1";
    m.Data = QDate(2026, 3, 2);
    m.Tipo = "VENDITA";
    m.Cliente = "ROSSI SPA";
    m.Totale = Money::fromEuro(50);
    ScriviMovimento(m);
    m.Tipo = "ACQUISTO";
    m.Cliente.clear();
    m.Forn = "ROSSI SPA";
    ScriviMovimento(m);
    Esegui("INSERT INTO PrimaN (ID, Data, Ditta, Credito) VALUES (?, ?, ?, ?)",
           {1, QDate(2026, 3, 2), "ROSSI SPA", Money::fromEuro(50).toDb()});

    // Only the Clienti row goes. Movements naming the partner as customer or supplier stay, and so
    // does the first-note row with its 50 euro credit.
    EliminaCliente(id);

    EXPECT_EQ(nomi(ElencoClienti(TipiClienti::Tutti)), QStringList({"BIANCHI SRL"}));
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM movimenti WHERE Cliente = 'ROSSI SPA' OR Forn = 'ROSSI SPA'").toInt(), 2);
    EXPECT_EQ(Valore("SELECT COUNT(*) FROM PrimaN WHERE Ditta = 'ROSSI SPA'").toInt(), 1);
    EXPECT_EQ(Money::fromDb(Valore("SELECT Credito FROM PrimaN")).units(), Money::fromEuro(50).units());
}

TEST_F(Clienti, PaymentTermsAndBanksInStoredOrderWithoutEmptyOnes)
{
    // Empty and blank descriptions are skipped. The rest keep their insertion order, not
    // alphabetical order.
    for (const char* d : {"RIMESSA DIRETTA", "", "RIBA 30 GG", "  ", "BONIFICO"})
        Esegui("INSERT INTO pagam (Descr) VALUES (?)", {QString::fromLatin1(d)});
    for (const char* c : {"UNICREDIT", "", "BPM"})
        Esegui("INSERT INTO banca (Codice, Descr) VALUES (?, ?)", {QString::fromLatin1(c), "banca"});
    EXPECT_EQ(ElencoPagamenti(), QStringList({"RIMESSA DIRETTA", "RIBA 30 GG", "BONIFICO"}));
    EXPECT_EQ(ElencoBanche(), QStringList({"UNICREDIT", "BPM"}));
}

TEST_F(Clienti, ARentalReadingMovesOnlyTheMetersItRead)
{
    // ContatB and ContatC are always written. ContatB1 and ContatC1 change only when the reading
    // includes the second machine. A null date keeps the partner's own date, 1 March from
    // completo(1).
    const struct {
        const char* nome;
        ContatoriNoleggio lettura;
        QDate data;           // the reading date the partner has afterwards
        int contatB1;
        int contatC1;
    } casi[] = {
        {"one machine, no date", {QDate(), 15000, 2500}, QDate(2026, 3, 1), 7, 8},
        {"one machine with its date", {QDate(2026, 12, 1), 15000, 2500}, QDate(2026, 12, 1), 7, 8},
        {"both machines", {QDate(2026, 12, 1), 15000, 2500, true, 1300, 40}, QDate(2026, 12, 1), 1300, 40},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty table, so the partner read back is that case's only
        // "ROSSI TESSUTI 1".
        Esegui("DELETE FROM Clienti");
        const Cliente prima = completo(1);
        const qlonglong id = salva(prima);
        salva("ALTRO CLIENTE");
        // The name is looked up as stored, trimmed from "  ROSSI TESSUTI 1 ".
        AggiornaContatoriNoleggio(QStringLiteral("ROSSI TESSUTI 1"), c.lettura);
        Cliente atteso = pulito(prima, id);
        atteso.DataLettura = c.data;
        atteso.ContatB = c.lettura.ContatB;
        atteso.ContatC = c.lettura.ContatC;
        // For the one-machine cases 7 and 8 are completo(1)'s own values (6 + 1, 7 + 1), left
        // unchanged.
        atteso.ContatB1 = c.contatB1;
        atteso.ContatC1 = c.contatC1;
        EXPECT_EQ(campi(*ClienteNominato(QStringLiteral("ROSSI TESSUTI 1"))), campi(atteso));
        // The reading touches only the named partner: the other keeps its zero counter.
        EXPECT_EQ(ClienteNominato(QStringLiteral("ALTRO CLIENTE"))->ContatB, 0);
    }
    // ClienteNominato needs the whole name: a prefix of it finds no partner.
    EXPECT_FALSE(ClienteNominato(QStringLiteral("ROSSI TESSUTI")));
}
