/*
 * Checks the command text each printer model produces for a set of receipts, with no device
 * involved. TestoScontrino turns a receipt and its settings into lines, and each case pairs one
 * receipt with the exact list expected. Small helpers build the fixed-width lines of model 2 and
 * variants of the shared receipts: a new description, a discount, courtesy lines or a separate
 * deposit receipt. Further tests cover model 1's amount limits, frame checksums, the fixed panel
 * command files and the check on a sales reference before it is voided.
 */
#include "tests/support/StampaQt.h"
#include "tests/fiscal/Scontrini.h"

#include "fiscal/FileComandi.h"
#include "fiscal/Misuratore.h"
#include "fiscal/Modelli.h"
#include "fiscal/PortaMisuratore.h"

#include <gtest/gtest.h>

namespace {

QString c(const QString& testo, int larghezza)
{
    // Pads with spaces to the width and, because the last argument is true, cuts longer text, so
    // every column is exactly its width: c("TS01", 25) is TS01 followed by 21 spaces.
    return testo.leftJustified(larghezza, u' ', true);
}

// Model 2's item line: type, code, price, department, description, quantity in their columns.
QString libeccio(const QString& tipo, const QString& codice, const QString& prezzo, const QString& reparto,
                 const QString& descrizione, const QString& quantita)
{
    // Every item line is 1 + 1 + 25 + 10 + 3 + 42 + 10 = 92 characters long.
    return tipo + u' ' + c(codice, 25) + c(prezzo, 10) + c(reparto, 3) + c(descrizione, 42) + c(quantita, 10);
}

QString libeccioQuattro(const QString& testo, const QString& tipo, const QString& valore)
{
    // Type 4 lines hold a text in 42 columns, a type field copied as given, and a value in 10
    // columns.
    return QStringLiteral("4 ") + c(testo, 42) + tipo + c(valore, 10);
}

ScontrinoFiscale conDescrizione(const QString& descrizione)
{
    ScontrinoFiscale s = MagliettaDue();
    s.righe[0].descrizione = descrizione;
    return s;
}

ScontrinoFiscale giaccaScontata()
{
    ScontrinoFiscale s;
    s.righe << Vendita(QStringLiteral("GC1"), QStringLiteral("GIACCA"), 1, Money::fromEuro(50), 10);
    s.incassato = Money::fromEuro(45);
    return s;
}

ScontrinoFiscale conCortesia()
{
    ScontrinoFiscale s = MagliettaDue();
    // Six courtesy lines, which on model 7 raise the line count from 4 to 10.
    s.cortesia = QStringList{"=K", "=C1", "=o", "=\"/(SCONTRINO DI CORTESIA)", "=o", "=c"};
    return s;
}

ScontrinoFiscale conScontrinoAcconto()
{
    ScontrinoFiscale s = VenditaCompleta();
    s.scontrinoAcconto = true;
    return s;
}

// The body shared by models 5, 6 and 7 for the complete sale. Amounts are in cents, as in $10000
// for 100,00.
const QStringList CorpoRch = {
    "=R2/$10000/(GIACCA)", "=V/*1000", "=R1/$6300/(CAMICIA)", "=r", "=R1/$4000/(JEANS)",
    "=S", "=V/*300", "=S", "=V/*2000", "=S", "=V/*1000", "=T1",
};

struct Caso {
    const char* nome;
    ScontrinoFiscale scontrino;
    ImpostazioniMisuratore impostazioni;
    // The command lines expected, in order; an empty list means nothing is sent.
    QStringList atteso;
};

const QList<Caso>& casi()
{
    // Built once on first use. In the serial header of models 5 and 7, the third line counts the
    // lines that follow it: 4 for =K, =C1, =R1, =T1, and 14 for the complete sale (=K, =C1 and the
    // 12 lines of CorpoRch). Model 5 has 15 because it adds =c. Prices appear in cents (00002500,
    // $2500), in whole euro (PREZZO=25) or with a comma (12,50). Apostrophes are dropped
    // everywhere, and parentheses too on models 5 to 7.
    static const QList<Caso> tutti = {
        {"model 7 on COM1", MagliettaDue(), Impostazioni(7, 1),
         {" 1 ", "9600,N,8,1", " 4 ", "=K", "=C1", "=R1/$2500/(T-SHIRT)", "=T1"}},
        {"model 6 on the network", MagliettaDue(), Impostazioni(6, 99), {"192.168.1.50", "=K", "=R1/$2500/(T-SHIRT)", "=T1"}},
        {"model 4", MagliettaDue(), Impostazioni(4),
         {"CLEAR", "CHIAVE REG", "VEND REP=01,PREZZO=25,DES='T-SHIRT'", "CHIUS T=1"}},
        {"model 3", MagliettaDue(), Impostazioni(3), {"K", "\"T-SHIRT             \"2*1250H1R", "K", "39F", "=2500H1T"}},
        {"model 2", MagliettaDue(), Impostazioni(2),
         {"0 0 0", libeccio("1", "TS01", "12,50", "1", "T-SHIRT", "2"), "6 " + c("25,00", 10) + QString(36, u' ') + "0  0 "}},
        {"model 1, two pieces as one item", MagliettaDue(), Impostazioni(1),
         {"F", "001R01T-SHIRT        00002500", "F", "001T0000002500"}},
        {"model 5 with a 10 % discount", giaccaScontata(), Impostazioni(5, 2),
         {" 2 ", "9600,N,8,1", " 6 ", "=K", "=C1", "=R1/$5000/(GIACCA)", "=V/*500", "=T1", "=c"}},
        {"courtesy lines counted on model 7", conCortesia(), Impostazioni(7, 1),
         {" 1 ", "9600,N,8,1", " 10 ", "=K", "=C1", "=R1/$2500/(T-SHIRT)", "=T1", "=K", "=C1", "=o", "=\"/(SCONTRINO DI CORTESIA)", "=o", "=c"}},
        {"an apostrophe on models 5..7", conDescrizione("L'ABITO (BLU)"), Impostazioni(7, 99),
         {"192.168.1.50", "=K", "=C1", "=R1/$2500/(LABITO BLU)", "=T1"}},
        {"an apostrophe on model 4", conDescrizione("L'ABITO"), Impostazioni(4),
         {"CLEAR", "CHIAVE REG", "VEND REP=01,PREZZO=25,DES='LABITO'", "CHIUS T=1"}},
        {"model 0", VenditaCompleta(), Impostazioni(0), {}},
        {"complete sale, model 1", VenditaCompleta(), Impostazioni(1),
         {"F", "001R02GIACCA         00010000", "001I0010", "F", "002R01CAMICIA        00006000", "002I1005",
          "F", "003r0100004000", "F", "004S00000300", "004S00002000", "004S00001000", "F", "004T0000008000"}},
        {"complete sale, model 2", VenditaCompleta(), Impostazioni(2),
         {"0 0 0", libeccio("1", "GC1", "100,00", "2", "GIACCA", "1"), libeccioQuattro("SCONTO", "0  0  ", "1000"),
          "0 0 0", libeccio("1", "CM2", "31,50", "1", "CAMICIA", "2"),
          "0 0 0", libeccio("3", "JN3", "20,00", "1", "JEANS", "2"),
          libeccioQuattro("ABBUONO", "1  0  ", "265"), libeccioQuattro("ABBUONO", "1  0  ", "1818"),
          libeccioQuattro("ABBUONO", "1  0  ", "1111"), "5 1 " + c("2,65", 27),
          "6 " + c("80,00", 10) + QString(36, u' ') + "0  0 "}},
        {"complete sale, model 3", VenditaCompleta(), Impostazioni(3),
         {"K", "\"GIACCA              \"1*10000H2R", "1000H3M", "K", "\"CAMICIA             \"2*3000H1R", "-300H7M",
          "K", "\"JEANS               \"0M-4000H1R", "K", "=300H4M", "=2000H4M", "=1000H4M", "K", "39F", "=8000H1T"}},
        {"complete sale, model 4", VenditaCompleta(), Impostazioni(4),
         {"CLEAR", "CHIAVE REG", "VEND REP=02,PREZZO=100,DES='GIACCA'", "PERCA ALI=10.00",
          "CLEAR", "CHIAVE REG", "VEND REP=01,PREZZO=63,DES='CAMICIA'",
          "CLEAR", "CHIAVE REG", "VEND REP=01,PREZZO=40,DES='JEANS', RESO",
          "PERCA ALI= 2,65,SUBTOT", "PERCA ALI=18,18,SUBTOT", "PERCA ALI=11,11,SUBTOT", "CHIUS T=1"}},
        {"complete sale, model 4, deposit already on its own receipt", conScontrinoAcconto(), Impostazioni(4),
         {"CLEAR", "CHIAVE REG", "VEND REP=02,PREZZO=100,DES='GIACCA'", "PERCA ALI=10.00",
          "CLEAR", "CHIAVE REG", "VEND REP=01,PREZZO=63,DES='CAMICIA'",
          "CLEAR", "CHIAVE REG", "VEND REP=01,PREZZO=40,DES='JEANS', RESO",
          "PERCA ALI= 2,65,SUBTOT", "PERCA ALI= 9,09,SUBTOT", "CHIUS T=1"}},
        {"complete sale, model 5", VenditaCompleta(), Impostazioni(5, 2),
         QStringList{" 2 ", "9600,N,8,1", " 15 ", "=K", "=C1"} + CorpoRch + QStringList{"=c"}},
        {"complete sale, model 6", VenditaCompleta(), Impostazioni(6, 99), QStringList{"192.168.1.50", "=K"} + CorpoRch},
        {"complete sale, model 7", VenditaCompleta(), Impostazioni(7, 2), QStringList{" 2 ", "9600,N,8,1", " 14 ", "=K", "=C1"} + CorpoRch},
        // A discount typed in euro: the percent derived from it must not move the net of 25,00.
        {"euro discount, model 1: a percent it cannot print goes as the net amount", CinturaScontataInEuro(), Impostazioni(1),
         {"F", "001R01CINTURA        00002500", "F", "001T0000002500"}},
        {"euro discount, model 2", CinturaScontataInEuro(), Impostazioni(2),
         {"0 0 0", libeccio("1", "CN4", "30,00", "1", "CINTURA", "1"), libeccioQuattro("SCONTO", "0  0  ", "1667"),
          "6 " + c("25,00", 10) + QString(36, u' ') + "0  0 "}},
        {"euro discount, model 3", CinturaScontataInEuro(), Impostazioni(3),
         {"K", "\"CINTURA             \"1*3000H1R", "500H3M", "K", "39F", "=2500H1T"}},
        {"euro discount, model 4", CinturaScontataInEuro(), Impostazioni(4),
         {"CLEAR", "CHIAVE REG", "VEND REP=01,PREZZO=30,DES='CINTURA'", "PERCA ALI=16.67", "CHIUS T=1"}},
        {"euro discount, model 5", CinturaScontataInEuro(), Impostazioni(5, 2),
         {" 2 ", "9600,N,8,1", " 6 ", "=K", "=C1", "=R1/$3000/(CINTURA)", "=V/*500", "=T1", "=c"}},
        {"euro discount, model 6", CinturaScontataInEuro(), Impostazioni(6, 99),
         {"192.168.1.50", "=K", "=R1/$3000/(CINTURA)", "=V/*500", "=T1"}},
        {"euro discount, model 7", CinturaScontataInEuro(), Impostazioni(7, 1),
         {" 1 ", "9600,N,8,1", " 5 ", "=K", "=C1", "=R1/$3000/(CINTURA)", "=V/*500", "=T1"}},
        {"deposit receipt, model 3", ScontrinoAcconto(Money::fromEuro(30), Money::fromEuro(50)), Impostazioni(3),
         {"K", "\"ACCONTO PRENOTA     \"1*3000H1R", "K", "39F", "=5000H1T"}},
    };
    return tutti;
}

} // namespace

TEST(ComandiFiscali, EachModelWritesItsCommandLanguage)
{
    for (const Caso& caso : casi()) {
        // Names the failing case, since all cases run inside one test.
        SCOPED_TRACE(caso.nome);
        // In the belt cases, 30,00 less 5,00 appears as 16,67 % on models 2 and 4 and as 500 cents
        // on models 3 and 5 to 7. On model 1 it appears as a single line at the net 25,00.
        EXPECT_EQ(TestoScontrino(caso.scontrino, caso.impostazioni), caso.atteso);
    }
}

TEST(ComandiFiscali, ModelOneRefusesAmountsItCannotFrame)
{
    ScontrinoFiscale s = MagliettaDue();
    // The receipt as built passes with an empty message.
    EXPECT_EQ(Capri().controlla(s), QString());
    s.righe[0].listino = Money::fromCents(16384); // 2 × 163,84 = 327,68
    // The message names the line by number, description and amount.
    EXPECT_TRUE(Capri().controlla(s).contains(QStringLiteral("RIGA 1 T-SHIRT € 327,68"))) << Capri().controlla(s).toStdString();
    s = MagliettaDue();
    // An abbuono of 32768 cents, the same as the line total above, is refused too and named in the
    // message.
    s.abbuono = Money::fromCents(32768);
    EXPECT_TRUE(Capri().controlla(s).contains(QStringLiteral("ABBUONO"))) << Capri().controlla(s).toStdString();
}

TEST(ComandiFiscali, FramesCarryTheChecksumOfStxAndBody)
{
    // 0x02 ^ 'F' = 0x44; 0x02 ^ '0' ^ '2' = 0x00 has no leading zero.
    EXPECT_EQ(Trama(QStringLiteral("F")), QByteArray("\x02" "F44\x03"));
    EXPECT_EQ(Trama(QStringLiteral("02")), QByteArray("\x02" "020\x03"));
}

TEST(ComandiFiscali, PanelFilesCarryTheirFixedCounts)
{
    // A date, a receipt number with spaces around it, and a document number.
    const DocumentoVendita d{QStringLiteral("150324"), QStringLiteral(" 12 "), QStringLiteral("345")};
    // As in the receipt headers, the count "4" equals the number of lines after it, here without
    // padding spaces.
    EXPECT_EQ(ComandiChiusuraFiscale(Impostazioni(7, 3)), QStringList({" 3 ", "9600,N,8,1", "4", "=K", "=C3", "=C10", "=C1"}));
    EXPECT_EQ(ComandiApreCassetto(Impostazioni(4, 99)), QStringList({"192.168.1.50", "=K", "=C86"}));
    // A void list is built even for model 0, and the padded number " 12 " is trimmed in
    // =r/&150324/[12/]345.
    EXPECT_EQ(ComandiAnnullaScontrino(Impostazioni(0, 1), d),
              QStringList({" 1 ", "9600,N,8,1", "4", "=K", "=a", "=r/&150324/[12/]345", "=c"}));
}

TEST(ComandiFiscali, OnlyACompleteReceiptReferenceCanBeVoided)
{
    // A complete reference passes with an empty message.
    EXPECT_EQ(ControllaDocumento({"150324", "12", "345"}), QString());
    // Each variant spoils one part: an empty date, a six-digit date that is still refused, a
    // five-digit date, an empty receipt number, and a document number containing a space.
    for (const DocumentoVendita& d : QList<DocumentoVendita>{{"", "12", "345"}, {"310224", "12", "345"}, {"15032", "12", "345"},
                                                             {"150324", "", "345"}, {"150324", "12", "3 45"}})
        EXPECT_NE(ControllaDocumento(d), QString()) << d.data.toStdString() << "/" << d.scontrino.toStdString();
}
