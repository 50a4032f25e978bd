/*
 * Tests the cash-book rules without the screen. TotaliDi turns entries into totals and balances,
 * and VoceRegistrazione maps a registration onto amount columns by the reason's type: E to
 * receipts, U to payments, N to neither. Registra and RegistraEffetti check the input, take
 * numbers through counter 99 and write. CercaPrimaNota, PartiteAperte and SchedaPartner read the
 * register back. Other tests cover document entries kept in step with their document, reminders
 * and field bounds. The fixture fixes the working day at 10/03/2026 and inserts the six reasons
 * below.
 */
#include "tests/support/StampaQt.h"
#include "accounts/PrimaNota.h"
#include "db/Database.h"
#include "tables/Contatori.h"
#include "tests/support/ArchivioDiProva.h"

#include <functional>

namespace {

Money euro(std::int64_t e)
{
    return Money::fromEuro(e);
}

// Builds an entry in memory only, with the same date as movement and document date.
VocePrimaNota voce(const char* ditta, const QDate& data, Money credito, Money debito, Money entrate, Money uscite,
                   const char* tipo = "FATTURA VENDITA", const char* nrDoc = "")
{
    VocePrimaNota v;
    v.Ditta = QString::fromUtf8(ditta);
    v.Data = v.DtDoc = data;
    v.Credito = credito;
    v.Debito = debito;
    v.Entrate = entrate;
    v.Uscite = uscite;
    v.TipoIn = QString::fromUtf8(tipo);
    v.NrDoc = QString::fromUtf8(nrDoc);
    return v;
}

// The second value is the reason's type letter, which decides the column its amount goes in.
const CausalePrimaNota Incasso{QStringLiteral("INCASSO"), QStringLiteral("E")};
const CausalePrimaNota Pagamento{QStringLiteral("PAGAMENTO"), QStringLiteral("U")};
const CausalePrimaNota Giroconto{QStringLiteral("GIROCONTO"), QStringLiteral("N")};
const CausalePrimaNota FatturaVendita{QStringLiteral("FATTURA VENDITA"), QStringLiteral("N")};
const CausalePrimaNota EmissioneEffetti{QStringLiteral("EMISSIONE EFFETTI"), QStringLiteral("E")};
const CausalePrimaNota EffettiRicevuti{QStringLiteral("EFFETTI RICEVUTI"), QStringLiteral("U")};

// An archive on the working day 10/03/2026 with the shop's reasons.
class PrimaNota : public ArchivioDiProva {
protected:
    void SetUp() override
    {
        ArchivioDiProva::SetUp();
        sessione().DataLavoro = Oggi;
        // The reasons go in this order; the reminder test later expects INCASSO first in
        // CausaliPrimaNota.
        for (const CausalePrimaNota& c : {Incasso, Pagamento, Giroconto, FatturaVendita, EmissioneEffetti, EffettiRicevuti})
            Inserisci(QStringLiteral("causpriman"), {{"Descr", c.Descr}, {"Tipo", c.Tipo}});
    }
    // Both dates are set to the working day. A std::nullopt amount stands for a field left empty.
    static RegistrazionePrimaNota registrazione(const char* ditta, const CausalePrimaNota& causale, std::optional<Money> importo)
    {
        RegistrazionePrimaNota r;
        r.ditta = QString::fromUtf8(ditta);
        r.causale = causale;
        r.importo = importo;
        r.dataDocumento = r.data = Oggi;
        return r;
    }
    // Gives the entries' numbers in list order, to check how a query sorts them.
    static QList<qlonglong> numeri(const QList<VocePrimaNota>& voci)
    {
        QList<qlonglong> n;
        for (const VocePrimaNota& v : voci)
            n << v.ID;
        return n;
    }
    static qlonglong contatore() { return LeggiContatore(99).value_or(0); }

    inline static const QDate Oggi = QDate(2026, 3, 10);
};

} // namespace

TEST(TotaliPrimaNota, RegisterBalanceTakesBothSidesWhole)
{
    struct Caso {
        const char* nome;
        QList<VocePrimaNota> voci;
        Money daIncassare, daPagare, saldoRegistro, saldo;
    };
    const QDate d(2026, 3, 1);
    // In each case, daIncassare is credits minus receipts and daPagare is debits minus payments,
    // both as positive amounts. saldoRegistro is the first minus the second, and saldo is the
    // signed (credits − receipts) − (debits − payments). For example, credit 100 and receipts 150
    // give 50 to collect and saldo −50.
    const Caso casi[] = {
        {"nulla", {}, {}, {}, {}, {}},
        {"fattura in parte incassata", {voce("A", d, euro(500), euro(100), {}, {}), voce("A", d, {}, {}, euro(300), {})},
         euro(200), euro(100), euro(100), euro(100)},
        // More collected than credited: still a positive amount to collect, as the register shows it.
        {"incassato oltre il credito", {voce("A", d, euro(100), {}, euro(150), {})}, euro(50), {}, euro(50), euro(-50)},
        {"solo debiti", {voce("F", d, {}, euro(80), {}, euro(30))}, {}, euro(50), euro(-50), euro(-50)},
        {"centesimi esatti", {voce("A", d, Money::fromCents(10), {}, {}, {}), voce("B", d, Money::fromCents(20), {}, {}, {}),
                              voce("C", d, {}, {}, Money::fromCents(30), {})},
         {}, {}, {}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cents case checks that 0,10 + 0,20 − 0,30 comes out exactly zero.
        const TotaliPrimaNota t = TotaliDi(c.voci);
        EXPECT_EQ(t.daIncassare(), c.daIncassare);
        EXPECT_EQ(t.daPagare(), c.daPagare);
        EXPECT_EQ(t.saldoRegistro(), c.saldoRegistro);
        EXPECT_EQ(t.saldo(), c.saldo);
    }
}

TEST(RegolePrimaNota, EachReasonStoresItsOwnAmounts)
{
    struct Caso {
        CausalePrimaNota causale;
        Money credito, debito, entrate, uscite;
    };
    const Caso casi[] = {
        {Incasso, {}, {}, euro(40), {}},
        {Pagamento, {}, {}, {}, euro(40)},
        {Giroconto, {}, {}, {}, {}},
        {FatturaVendita, euro(500), euro(100), {}, {}},
        {CausalePrimaNota{QStringLiteral("FATTURA ACQUISTO"), QStringLiteral("U")}, euro(500), euro(100), {}, euro(40)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.causale.Descr.toStdString());
        RegistrazionePrimaNota r;
        r.causale = c.causale;
        // Blanks around the partner, number and note are trimmed when the entry is built.
        r.ditta = QStringLiteral("  ROSSI ");
        r.nrDoc = QStringLiteral(" 7 ");
        r.credito = euro(500);
        r.debito = euro(100);
        r.importo = euro(40);
        r.note = QStringLiteral(" nota ");
        // INCASSO keeps only the amount as receipts, GIROCONTO keeps nothing, FATTURA VENDITA
        // keeps credit and debit, and a U invoice keeps credit and debit plus the amount as
        // payments.
        const VocePrimaNota v = VoceRegistrazione(r);
        EXPECT_EQ(v.Credito, c.credito);
        EXPECT_EQ(v.Debito, c.debito);
        EXPECT_EQ(v.Entrate, c.entrate);
        EXPECT_EQ(v.Uscite, c.uscite);
        EXPECT_EQ(v.Ditta, QStringLiteral("ROSSI"));
        EXPECT_EQ(v.NrDoc, QStringLiteral("7"));
        EXPECT_EQ(v.DescMov, QStringLiteral("nota"));
    }
    EXPECT_TRUE(EmissioneEffetti.effetti());
    EXPECT_TRUE(EffettiRicevuti.effetti());
    EXPECT_FALSE(Incasso.effetti());

    // The instalment proposed: the credit shared to the cent, the debit when there is one.
    RegistrazionePrimaNota r;
    r.credito = euro(100);
    // 100,00 over 3 is 33,333…, rounded to 33,33.
    EXPECT_EQ(RataProposta(r, 3), Money::fromCents(3333));
    r.debito = euro(90);
    // When there is a debit, the proposal shares the debit: 90 over 3 is 30.
    EXPECT_EQ(RataProposta(r, 3), euro(30));
    EXPECT_EQ(RataProposta(r, 0), Money());
    r = {};
    r.credito = Money();
    // A zero credit and no debit give no proposal at all.
    EXPECT_EQ(RataProposta(r, 3), std::nullopt);
}

TEST_F(PrimaNota, HandEntryAndACollectionAgainstADocumentSettleThePartner)
{
    // The documents screen saves invoice 15/FV of 500,00 with a deposit of 100,00.
    DocumentoPrimaNota fattura{QStringLiteral("FATTURA VENDITA"), QStringLiteral("BIANCHI SRL"), 15, QStringLiteral("FV"),
                               QDate(2026, 3, 2), euro(500), euro(100)};
    // The document's entry is written first and takes number 1.
    const qlonglong idFattura = RegistraDocumentoInPrimaNota(fattura);
    EXPECT_EQ(idFattura, 1);

    // The collection of 400,00 typed by hand against that invoice.
    EXPECT_EQ(ProssimoNrPrimaNota(), 2);
    RegistrazionePrimaNota r = registrazione("BIANCHI SRL", Incasso, euro(400));
    r.nrDoc = QStringLiteral("15/FV");
    r.dataDocumento = QDate(2026, 3, 2);
    r.note = QStringLiteral("bonifico");
    qlonglong numero = 0;
    // The number actually taken comes back through the pointer.
    ASSERT_EQ(Registra(r, &numero), EsitoRegistrazione::Registrata);
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(contatore(), 2);

    const QList<VocePrimaNota> scheda = SchedaPartner(QStringLiteral("BIANCHI SRL"));
    ASSERT_EQ(scheda.size(), 2);
    EXPECT_EQ(scheda[0].NrDoc, QStringLiteral("15/FV"));
    EXPECT_EQ(scheda[0].Credito, euro(500));
    EXPECT_EQ(scheda[0].Debito, euro(100));
    EXPECT_EQ(scheda[1].TipoIn, QStringLiteral("INCASSO"));
    EXPECT_EQ(scheda[1].Entrate, euro(400));
    EXPECT_EQ(scheda[1].Credito, Money());
    // The entry's Data is the document date and DtDoc is the working day, the reverse of the
    // registration's own fields.
    EXPECT_EQ(scheda[1].Data, QDate(2026, 3, 2));
    EXPECT_EQ(scheda[1].DtDoc, Oggi);
    EXPECT_EQ(scheda[1].DescMov, QStringLiteral("bonifico"));
    // (500 − 400) − (100 − 0)
    EXPECT_EQ(TotaliDi(scheda).saldo(), Money());

    // The reason and the amount are needed; nothing is written and no number taken without them.
    EXPECT_EQ(Registra(registrazione("BIANCHI SRL", Incasso, std::nullopt)), EsitoRegistrazione::MancanoDati);
    EXPECT_EQ(Registra(registrazione("BIANCHI SRL", {}, euro(1))), EsitoRegistrazione::MancanoDati);
    EXPECT_EQ(contatore(), 2);

    EXPECT_TRUE(EliminaVocePrimaNota(numero));
    // A second delete of the same number finds nothing and reports false.
    EXPECT_FALSE(EliminaVocePrimaNota(numero));
    EXPECT_EQ(SchedaPartner(QStringLiteral("BIANCHI SRL")).size(), 1);
}

TEST_F(PrimaNota, ANumberTakenIsNeverTakenAgainEvenWithTheCounterSetBack)
{
    ASSERT_EQ(Registra(registrazione("A", Incasso, euro(1))), EsitoRegistrazione::Registrata);
    ASSERT_EQ(Registra(registrazione("A", Incasso, euro(1))), EsitoRegistrazione::Registrata);
    // The counter is set back below the numbers already in the book.
    ScriviContatori({{99, 0}});
    qlonglong numero = 0;
    ASSERT_EQ(Registra(registrazione("A", Incasso, euro(1)), &numero), EsitoRegistrazione::Registrata);
    // The counter at 0 would give 1, which is already used. The entry gets 3, and the counter
    // follows to 3.
    EXPECT_EQ(numero, 3);
    EXPECT_EQ(contatore(), 3);
}

TEST_F(PrimaNota, RegisterFiltersAndTotals)
{
    const QList<VocePrimaNota> voci = {
        voce("D'ANGELO SAS", QDate(2026, 2, 27), euro(200), {}, {}, {}, "FATTURA VENDITA", "3/FV"),
        voce("D'ANGELO SAS", QDate(2026, 3, 1), {}, {}, euro(50), {}, "INCASSO", "3/FV"),
        voce("ROSSI SPA", QDate(2026, 3, 5), {}, euro(300), {}, {}, "FATTURA ACQUISTO", "88"),
        voce("ROSSI SPA", QDate(2026, 3, 9), {}, {}, {}, euro(120), "PAGAMENTO", "88"),
        voce("ROSSINI", QDate(2026, 3, 10), {}, {}, euro(70), {}, "INCASSO", "1"),
        voce("VERDI 100%", QDate(2026, 3, 11), euro(10), {}, {}, {}, "FATTURA VENDITA", "5"),
    };
    for (qsizetype i = 0; i < voci.size(); ++i) {
        VocePrimaNota v = voci[i];
        // IDs 100 down to 95 run opposite to date order, so sorting by number would reverse the
        // result.
        v.ID = 100 - i; // numbers out of date order: the register sorts by date
        Inserisci(QStringLiteral("PrimaN"), {{"ID", v.ID}, {"Data", v.Data}, {"TipoIn", v.TipoIn}, {"Ditta", v.Ditta},
                                             {"NrDoc", v.NrDoc}, {"DtDoc", v.DtDoc}, {"Credito", v.Credito.toDb()},
                                             {"Debito", v.Debito.toDb()}, {"Entrate", v.Entrate.toDb()},
                                             {"Uscite", v.Uscite.toDb()}});
    }
    const auto ditte = [](const QList<VocePrimaNota>& trovate) {
        QStringList d;
        for (const VocePrimaNota& v : trovate)
            d << v.Ditta + u'/' + v.TipoIn;
        return d;
    };
    struct Caso {
        const char* nome;
        FiltriPrimaNota filtri;
        QStringList attese;
    };
    // The partner filter is trimmed, ignores case, and matches names that contain it: " rossi "
    // finds ROSSI SPA and ROSSINI. A % is matched as plain text, not as a wildcard. A number
    // holding quotes is compared as a value and finds nothing. Date bounds include both ends, and
    // all five filters must hold at once.
    const Caso casi[] = {
        {"mese", {{}, {}, {}, QDate(2026, 3, 1), QDate(2026, 3, 10)},
         {"D'ANGELO SAS/INCASSO", "ROSSI SPA/FATTURA ACQUISTO", "ROSSI SPA/PAGAMENTO", "ROSSINI/INCASSO"}},
        {"apostrofo", {QStringLiteral("d'angelo"), {}, {}, {}, {}}, {"D'ANGELO SAS/FATTURA VENDITA", "D'ANGELO SAS/INCASSO"}},
        {"nome contenuto", {QStringLiteral(" rossi "), {}, {}, {}, {}},
         {"ROSSI SPA/FATTURA ACQUISTO", "ROSSI SPA/PAGAMENTO", "ROSSINI/INCASSO"}},
        {"percento solo testo", {QStringLiteral("100%"), {}, {}, {}, {}}, {"VERDI 100%/FATTURA VENDITA"}},
        {"percento non jolly", {QStringLiteral("%"), {}, {}, {}, {}}, {"VERDI 100%/FATTURA VENDITA"}},
        {"causale", {{}, QStringLiteral("INCASSO"), {}, {}, {}}, {"D'ANGELO SAS/INCASSO", "ROSSINI/INCASSO"}},
        {"numero", {{}, {}, QStringLiteral("3/FV"), {}, {}}, {"D'ANGELO SAS/FATTURA VENDITA", "D'ANGELO SAS/INCASSO"}},
        {"numero con apostrofo", {{}, {}, QStringLiteral("3' OR '1'='1"), {}, {}}, {}},
        {"tutti e cinque", {QStringLiteral("ROSSI"), QStringLiteral("PAGAMENTO"), QStringLiteral("88"), QDate(2026, 3, 9), QDate(2026, 3, 9)},
         {"ROSSI SPA/PAGAMENTO"}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ditte(CercaPrimaNota(c.filtri)), c.attese) << c.nome;

    const QList<VocePrimaNota> mese = CercaPrimaNota({{}, {}, {}, QDate(2026, 3, 1), QDate(2026, 3, 31)});
    // The month holds five entries, returned by date, which is descending ID.
    EXPECT_EQ(numeri(mese), QList<qlonglong>({99, 98, 97, 96, 95}));
    const TotaliPrimaNota t = TotaliDi(mese);
    EXPECT_EQ(t.crediti, euro(10));
    EXPECT_EQ(t.debiti, euro(300));
    EXPECT_EQ(t.incassi, euro(120));
    EXPECT_EQ(t.pagamenti, euro(120));
    // Credits 10, receipts 50 + 70 = 120, debits 300, payments 120. That gives 110 to collect, 180
    // to pay and 110 − 180 = −70.
    EXPECT_EQ(t.daIncassare(), euro(110)); // more collected than credited
    EXPECT_EQ(t.daPagare(), euro(180));
    EXPECT_EQ(t.saldoRegistro(), euro(-70));

    // Open items: every partner of the dates by its exact name, the other filters not used.
    const QList<PartitaAperta> partite = PartiteAperte(QDate(2026, 3, 1), {});
    ASSERT_EQ(partite.size(), 4);
    EXPECT_EQ(partite[0].Ditta, QStringLiteral("D'ANGELO SAS"));
    EXPECT_EQ(partite[0].registrazioni, 1);
    EXPECT_EQ(partite[1].Ditta, QStringLiteral("ROSSI SPA"));
    EXPECT_EQ(partite[1].registrazioni, 2);
    EXPECT_EQ(partite[1].totali.debiti, euro(300));
    EXPECT_EQ(partite[1].totali.pagamenti, euro(120));
    EXPECT_EQ(partite[1].totali.saldo(), euro(-180));
    EXPECT_EQ(partite[2].Ditta, QStringLiteral("ROSSINI"));
    // Up to 28/02, only D'ANGELO SAS's invoice of 27/02 falls in range.
    EXPECT_EQ(PartiteAperte({}, QDate(2026, 2, 28)).size(), 1);
    EXPECT_EQ(PartiteAperte({}, {}).size(), 4);
    // With no bounds, D'ANGELO SAS's invoice and collection count: (200 − 50) − 0 = 150.
    EXPECT_EQ(PartiteAperte({}, {})[0].totali.saldo(), euro(150));
}

TEST_F(PrimaNota, InstalmentsAreWrittenTogetherUnderConsecutiveNumbers)
{
    RegistraDocumentoInPrimaNota({QStringLiteral("FATTURA VENDITA"), QStringLiteral("BIANCHI SRL"), 4, QStringLiteral("FV"),
                                  Oggi, euro(300), {}});
    RegistrazionePrimaNota r = registrazione("BIANCHI SRL", EmissioneEffetti, std::nullopt);
    r.nrDoc = QStringLiteral("4/FV");
    r.credito = euro(300);
    Effetti e;
    e.tipo = QStringLiteral("RIBA");
    e.numeroRate = 3;
    // The proposed first due date is 30 days after 10/03, that is 09/04/2026.
    e.primaScadenza = PrimaScadenzaProposta(Oggi);
    e.intervalloGiorni = 30;
    e.importoRata = RataProposta(r, e.numeroRate);
    ASSERT_EQ(e.importoRata, euro(100));
    QList<qlonglong> presi;
    ASSERT_EQ(RegistraEffetti(r, e, &presi), MancaPerEffetti::Niente);
    // The three instalments take the consecutive numbers 2 to 4 after the invoice's entry 1.
    EXPECT_EQ(presi, QList<qlonglong>({2, 3, 4}));
    EXPECT_EQ(contatore(), 4);

    const QList<VocePrimaNota> rate = CercaPrimaNota({{}, QStringLiteral("EMISSIONE EFFETTI"), {}, {}, {}});
    ASSERT_EQ(rate.size(), 3);
    // Due dates are 30 days apart: 09/04, 09/05, 08/06.
    const QDate scadenze[] = {QDate(2026, 4, 9), QDate(2026, 5, 9), QDate(2026, 6, 8)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rate[i].ID, 2 + i);
        EXPECT_EQ(rate[i].Data, scadenze[i]);
        EXPECT_EQ(rate[i].DtDoc, Oggi);
        EXPECT_EQ(rate[i].Entrate, euro(100));
        EXPECT_EQ(rate[i].Uscite, Money());
        EXPECT_EQ(rate[i].Credito, Money());
        EXPECT_EQ(rate[i].DescMov, QStringLiteral("RIBA"));
        EXPECT_EQ(rate[i].NrDoc, QStringLiteral("4/FV"));
    }
    // The 300,00 credit is matched by three 100,00 receipts, so the partner's balance is zero.
    EXPECT_EQ(TotaliDi(SchedaPartner(QStringLiteral("BIANCHI SRL"))).saldo(), Money());

    // Received bills are paid; what is missing is told in the screen's order.
    r.causale = EffettiRicevuti;
    // Each probe changes a copy, so r and e stay valid for the later steps.
    const auto manca = [&](auto cambia) {
        RegistrazionePrimaNota rr = r;
        Effetti ee = e;
        cambia(rr, ee);
        return Mancante(rr, ee);
    };
    // With both partner and number missing, the partner is reported first, as the screen asks for
    // it first.
    EXPECT_EQ(manca([](auto& rr, auto&) { rr.ditta.clear(); rr.nrDoc.clear(); }), MancaPerEffetti::Ditta);
    // A number made only of blanks counts as missing.
    EXPECT_EQ(manca([](auto& rr, auto&) { rr.nrDoc = QStringLiteral(" "); }), MancaPerEffetti::NrDoc);
    EXPECT_EQ(manca([](auto& rr, auto&) { rr.credito.reset(); }), MancaPerEffetti::Credito);
    // A debit takes the place of a missing credit.
    EXPECT_EQ(manca([](auto& rr, auto&) { rr.credito.reset(); rr.debito = euro(1); }), MancaPerEffetti::Niente);
    EXPECT_EQ(manca([](auto&, auto& ee) { ee.tipo.clear(); }), MancaPerEffetti::Tipo);
    EXPECT_EQ(manca([](auto&, auto& ee) { ee.numeroRate = 0; }), MancaPerEffetti::NumeroRate);
    EXPECT_EQ(manca([](auto&, auto& ee) { ee.intervalloGiorni = 0; }), MancaPerEffetti::Intervallo);
    EXPECT_EQ(manca([](auto&, auto& ee) { ee.importoRata.reset(); }), MancaPerEffetti::ImportoRata);

    // A failure halfway leaves no instalment and gives back no number.
    e.numeroRate = 2;
    // The rule rejects any row dated 01/05/2026 or later, so the second instalment, due 09/05,
    // fails after the first one is inserted. On PostgreSQL, NOT VALID leaves existing rows
    // unchecked.
    Esegui(suPostgres() ? QStringLiteral("ALTER TABLE PrimaN ADD CONSTRAINT senza_seconda CHECK (Data < '2026-05-01') NOT VALID")
                        : QStringLiteral("CREATE TRIGGER senza_seconda BEFORE INSERT ON PrimaN WHEN NEW.Data >= '2026-05-01' "
                                         "BEGIN SELECT RAISE(ABORT, 'rifiutata'); END"));
    EXPECT_THROW(RegistraEffetti(r, e), ErroreDatabase);
    // The first instalment is not left behind either, and the counter stays at 4.
    EXPECT_EQ(CercaPrimaNota({{}, QStringLiteral("EFFETTI RICEVUTI"), {}, {}, {}}).size(), 0);
    EXPECT_EQ(contatore(), 4);
}

TEST_F(PrimaNota, DocumentEntryIsAddedThenUpdatedInPlaceThenDeleted)
{
    DocumentoPrimaNota d{QStringLiteral("FATTURA VENDITA"), QStringLiteral("L'ARTE DEL CUCITO"), 15, QStringLiteral("FV"),
                         QDate(2026, 3, 2), euro(500), euro(100)};
    ASSERT_EQ(Registra(registrazione("ALTRO", Incasso, euro(5))), EsitoRegistrazione::Registrata);
    // The incasso above took number 1, so the document's entry gets 2.
    const qlonglong id = RegistraDocumentoInPrimaNota(d);
    EXPECT_EQ(id, 2);
    // A document's reference is its number, a slash and its series.
    EXPECT_EQ(RiferimentoDocumento(15, QStringLiteral("FV")), QStringLiteral("15/FV"));

    // Saved again with a new total and no deposit: the same entry, nothing added.
    d.totale = euro(650);
    d.acconto = Money();
    EXPECT_EQ(RegistraDocumentoInPrimaNota(d), id);
    QList<VocePrimaNota> scheda = SchedaPartner(d.ditta);
    ASSERT_EQ(scheda.size(), 1);
    EXPECT_EQ(scheda[0].ID, id);
    EXPECT_EQ(scheda[0].Credito, euro(650));
    EXPECT_EQ(scheda[0].Debito, Money());
    EXPECT_EQ(scheda[0].NrDoc, QStringLiteral("15/FV"));
    EXPECT_EQ(scheda[0].TipoIn, QStringLiteral("FATTURA VENDITA"));
    EXPECT_EQ(scheda[0].Data, QDate(2026, 3, 2));
    EXPECT_EQ(contatore(), 2);

    // The partner changed on the document: found by its former key, still in place.
    DocumentoPrimaNota nuovo = d;
    nuovo.ditta = QStringLiteral("ROSSI SPA");
    // The second argument is the document as it was saved before, used to find its entry.
    EXPECT_EQ(RegistraDocumentoInPrimaNota(nuovo, d), id);
    EXPECT_TRUE(SchedaPartner(d.ditta).isEmpty());
    EXPECT_EQ(SchedaPartner(nuovo.ditta).size(), 1);

    // Another kind or date is another document.
    DocumentoPrimaNota nota = nuovo;
    nota.titolo = QStringLiteral("NOTA CREDITO");
    EXPECT_EQ(RegistraDocumentoInPrimaNota(nota), 3);
    // The entry now sits under the new partner, so the old document no longer finds it.
    EXPECT_FALSE(EliminaDocumentoDaPrimaNota(d));
    EXPECT_TRUE(EliminaDocumentoDaPrimaNota(nuovo));
    EXPECT_EQ(numeri(SchedaPartner(nuovo.ditta)), QList<qlonglong>{3});
}

TEST_F(PrimaNota, ReminderGoesOnlyToThePartnerOfThatNameForWhatItOwes)
{
    for (const char* nome : {"ROSSI SPA", "ROSSI", "D'ANGELO SAS", "ROSSIXMARIO"})
        Inserisci(QStringLiteral("Clienti"), {{"Nominativo", QString::fromUtf8(nome)}, {"Via", QStringLiteral("VIA ") + nome}});
    // The name is trimmed and must match a client's name whole.
    EXPECT_EQ(CercaDestinatario(QStringLiteral(" ROSSI "))->Via, QStringLiteral("VIA ROSSI"));
    // A name that only holds, or starts, another partner's is not that partner.
    for (const char* parte : {"rossi s", "d'angelo", "ROSSI_MARIO", "%"})
        EXPECT_FALSE(CercaDestinatario(QString::fromUtf8(parte))) << parte;

    // Balances: what the partner owes, with its sign, over its own entries only.
    qlonglong id = 100;
    // Writes an entry straight to the table with increasing IDs from 101.
    const auto voce = [&id](const char* ditta, Money credito, Money debito, Money entrate, Money uscite) {
        VocePrimaNota v;
        v.ID = ++id;
        v.Ditta = QString::fromUtf8(ditta);
        v.Data = v.DtDoc = QDate(2026, 3, 2);
        Inserisci(QStringLiteral("PrimaN"), {{"ID", v.ID}, {"Ditta", v.Ditta}, {"Data", v.Data}, {"Credito", credito.toDb()},
                                             {"Debito", debito.toDb()}, {"Entrate", entrate.toDb()}, {"Uscite", uscite.toDb()}});
    };
    const Money zero;
    // (500 − 100) − 0 = 400 still owed.
    voce("ROSSI_MARIO", Money::fromEuro(500), zero, Money::fromEuro(100), zero);   // owes 400,00
    // (0 − 0) − (476,55 − 0) = −476,55, a debt towards the partner, which gets no reminder.
    voce("ROSSI SPA", zero, Money::fromCents(47655), zero, zero);                // we owe it 476,55
    voce("D'ANGELO SAS", Money::fromEuro(1500), zero, Money::fromEuro(1500), zero); // settled
    EXPECT_EQ(DovutoPerSollecito(QStringLiteral("ROSSI_MARIO")), Money::fromEuro(400));
    // Only a positive balance gives an amount. ROSSIXMARIO does not pick up ROSSI_MARIO's entries,
    // since _ is not a wildcard, and an unknown or empty name gives none.
    for (const char* nome : {"ROSSI", "ROSSIXMARIO", "ROSSI SPA", "D'ANGELO SAS", "NESSUNO", ""})
        EXPECT_EQ(DovutoPerSollecito(QString::fromUtf8(nome)), std::nullopt) << nome;
    EXPECT_FALSE(CercaDestinatario(QStringLiteral("")));
    // Client names come back in alphabetical order.
    EXPECT_EQ(NominativiClienti(), QStringList({"D'ANGELO SAS", "ROSSI", "ROSSI SPA", "ROSSIXMARIO"}));
    EXPECT_EQ(CausaliPrimaNota().size(), 6);
    EXPECT_EQ(CausaliPrimaNota()[0].Descr, QStringLiteral("INCASSO"));
    EXPECT_TRUE(CausaliPrimaNota()[0].entrata());
}

TEST_F(PrimaNota, EntriesBeyondTheirWidthsAmountsOrDatesAreRefusedAndNothingIsWritten)
{
    const QString lungo(100000, u'X');
    struct Caso {
        const char* cosa;
        std::function<void(RegistrazionePrimaNota&)> cambia;
        const char* messaggio;
        bool rate;  // the instalments carry the field too
    };
    // Bounds enforced: partner 50 characters, number 20, note 255, amounts up to 99.999.999,99
    // either way, and dates from 01/01/1900 to 31/12/2099.
    const Caso casi[] = {
        {"ditta", [&](auto& r) { r.ditta = lungo; }, "IL CAMPO DITTA E' TROPPO LUNGO: AL MASSIMO 50 CARATTERI", true},
        {"ditta 51", [](auto& r) { r.ditta = QString(51, u'D'); }, "IL CAMPO DITTA", true},
        {"numero", [&](auto& r) { r.nrDoc = lungo; }, "IL CAMPO NR DOCUMENTO E' TROPPO LUNGO: AL MASSIMO 20 CARATTERI", true},
        {"note", [](auto& r) { r.note = QString(256, u'N'); }, "IL CAMPO NOTE", false},
        {"importo", [](auto& r) { r.importo = Money::fromEuro(1'000'000'000'000); },
         "L'IMPORTO INCASSO SUPERA IL MASSIMO REGISTRABILE (99.999.999,99)", true},
        {"importo negativo", [](auto& r) { r.importo = -Money::fromEuro(100'000'000); }, "L'IMPORTO INCASSO", true},
        {"credito", [](auto& r) { r.causale = FatturaVendita; r.credito = Money::fromEuro(100'000'000); }, "L'IMPORTO CREDITO", false},
        {"anno 1", [](auto& r) { r.dataDocumento = QDate(1, 1, 1); },
         "LA DATA DOCUMENTO DEVE ESSERE TRA IL 01/01/1900 E IL 31/12/2099", false},
        {"anno 9999", [](auto& r) { r.data = QDate(9999, 12, 31); }, "LA DATA DEL MOVIMENTO", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        RegistrazionePrimaNota r = registrazione("ROSSI", Incasso, euro(10));
        r.nrDoc = QStringLiteral("1");
        c.cambia(r);
        QString errore;
        EXPECT_EQ(Registra(r, nullptr, &errore), EsitoRegistrazione::NonValida);
        EXPECT_TRUE(errore.startsWith(QString::fromUtf8(c.messaggio))) << errore.toStdString();
        if (!c.rate)
            continue;
        // The instalment amount reuses r.importo, so an out-of-range amount reaches
        // RegistraEffetti too.
        Effetti e{QStringLiteral("RIBA"), 2, Oggi, r.importo, 30};
        r.causale = EmissioneEffetti;
        r.credito = euro(10);
        errore.clear();
        EXPECT_EQ(RegistraEffetti(r, e, nullptr, &errore), MancaPerEffetti::NonValida);
        EXPECT_TRUE(errore.startsWith(QString::fromUtf8(c.messaggio))) << errore.toStdString();
    }
    // No refused case left a row or advanced the counter.
    EXPECT_EQ(Valore(QStringLiteral("SELECT COUNT(*) FROM PrimaN")).toInt(), 0);
    EXPECT_EQ(contatore(), 0);

    // At the bounds the entry is written.
    RegistrazionePrimaNota r = registrazione("ROSSI", Incasso, ImportoMassimoPrimaNota);
    r.ditta = QString(50, u'D');
    r.nrDoc = QString(20, u'9');
    r.dataDocumento = QDate(1900, 1, 1);
    r.data = QDate(2099, 12, 31);
    EXPECT_EQ(Registra(r), EsitoRegistrazione::Registrata);
}

TEST_F(PrimaNota, OpenItemsListEvenPastWhatWholeSumsHold)
{
    // Two credits typed before amounts were bounded: their sum passes a 64-bit whole number.
    const Money enorme = Money::fromUnits(4'700'000'000'000'000'000);
    for (qlonglong id : {1, 2})
        Inserisci(QStringLiteral("PrimaN"), {{"ID", id}, {"Ditta", "ROSSI"}, {"Data", Oggi}, {"Credito", enorme.toDb()}});
    Inserisci(QStringLiteral("PrimaN"), {{"ID", 3}, {"Ditta", "VERDI"}, {"Data", Oggi}, {"Credito", Money::fromCents(12345).toDb()},
                                         {"Entrate", Money::fromCents(45).toDb()}});
    QList<PartitaAperta> partite;
    ASSERT_NO_THROW(partite = PartiteAperte({}, {}));
    ASSERT_EQ(partite.size(), 2);
    // ROSSI's credits are summed without wrapping, so the sum stays above one credit alone.
    EXPECT_GT(partite[0].totali.crediti, enorme);
    EXPECT_EQ(partite[1].totali.crediti, Money::fromCents(12345));
    // VERDI's balance is 123,45 − 0,45 = 123,00.
    EXPECT_EQ(partite[1].totali.saldo(), euro(123));
}

TEST_F(PrimaNota, TheProposedInstalmentIsToTheCent)
{
    RegistrazionePrimaNota r = registrazione("ROSSI", EmissioneEffetti, std::nullopt);
    const struct {
        std::int64_t centesimi;
        int rate;
        std::int64_t rata;
    } casi[] = {{10000, 3, 3333}, {20000, 3, 6667}, {10, 4, 3}, {100001, 2, 50001}};
    for (const auto& c : casi) {
        r.credito = Money::fromCents(c.centesimi);
        EXPECT_EQ(RataProposta(r, c.rate), Money::fromCents(c.rata)) << c.centesimi << "/" << c.rate;
    }
}
