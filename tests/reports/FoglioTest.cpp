/*
 * Tests for the spreadsheet writer, driven through its free functions: a sheet is opened with a
 * name and a folder, cells are written by worksheet, row and column with a format, and the sheet
 * is then closed, shown or abandoned. Closing and showing return the written path, or an empty
 * string with the reason in ErroreFoglio. Each test reads the workbook back with LeggiLibro and
 * compares cell type, value and number format through Controlla. The fixture swaps the document
 * opener for a recorder, so tests can tell which paths were shown. It also lists what is left in
 * the program folder, so leftover or scratch files are caught.
 */
#include "uscita/Foglio.h"

#include "pdf/ApriDocumento.h"
#include "stock/StampaMovimenti.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/LibroLetto.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A cell as openpyxl should find it; no type means an empty cell.
struct Atteso {
    // Rows and columns are 1-based, as the tests write and read them: row 1 carries the headings.
    int riga;
    int colonna;
    // A null type means the cell must read back empty, and then valore and formato are not
    // compared.
    const char* tipo;
    QJsonValue valore;
    // The number format the reader reports, such as "###,###.00" for amounts or "General" for
    // plain text and numbers.
    const char* formato;
};

void Controlla(const Libro& libro, const Atteso& a)
{
    // Each failure is tagged with the cell position, so a failure inside a loop of checks says
    // which cell it was.
    SCOPED_TRACE(testing::Message() << "riga " << a.riga << " colonna " << a.colonna);
    // The cell comes back as a JSON object with keys t (type), v (value) and f (format), and it is
    // empty when the cell holds nothing.
    const QJsonObject c = libro.cella(a.riga, a.colonna);
    if (!a.tipo) {
        // On failure the unexpected content is dumped as JSON.
        EXPECT_TRUE(c.isEmpty()) << QJsonDocument(c).toJson().constData();
        return;
    }
    EXPECT_EQ(c.value(u"t").toString(), QLatin1String(a.tipo));
    // The values are compared as QJsonValue, so the numbers 7 and 7.0 are equal, while the text
    // "7" would not match.
    EXPECT_EQ(c.value(u"v"), a.valore);
    EXPECT_EQ(c.value(u"f").toString(), QLatin1String(a.formato));
}

QVariant soldi(Money m)
{
    // Money travels to ScriviCella inside a QVariant as its own type, and the expectations show it
    // read back in euros: fromCents(1999999) gives 19999.99.
    return QVariant::fromValue(m);
}

class FoglioDiCalcolo : public CartellaDiProva {
protected:
    void SetUp() override
    {
        CartellaDiProva::SetUp();
        // Installs a recorder as the document opener: no viewer starts, each path handed over is
        // kept in order, and the opener reports success.
        ImpostaApriDocumento([this](const QString& percorso) {
            aperti_ << percorso;
            return true;
        });
    }
    // An empty function replaces the recorder, whose lambda captures this fixture.
    void TearDown() override { ImpostaApriDocumento({}); }
    // What the program folder holds besides its configuration file.
    QStringList lasciati() const
    {
        // Hidden files are listed too, so hidden scratch files left behind would show up. The list
        // is sorted by name, so it can be compared with expected lists given in alphabetical
        // order.
        QStringList file = QDir(cartella()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        file.removeAll(QStringLiteral("VERDAL.INI"));
        return file;
    }
    // cleanPath drops any trailing separator, so the folder matches what QFileInfo::absolutePath
    // returns.
    QString cartella() const { return QDir::cleanPath(sessione().CartellaApp); }

    // The paths passed to the opener, in call order.
    QStringList aperti_;
};

TEST_F(FoglioDiCalcolo, OgniValoreDiventaLaCellaDelSuoTipoColFormatoChiesto)
{
    struct Caso {
        QVariant valore;
        int formato;
        const char* tipo;
        QJsonValue letto;
        const char* schema;
    };
    // Money units are ten-thousandths of a euro: fromUnits(-35000) reads -3.5 and fromUnits(12345)
    // reads 1.2345. A rate keeps all its digits, and only its display format rounds. Format 9 is
    // not one of the named formats and comes out as General. Empty strings, null variants and
    // invalid dates leave the cell empty.
    const QList<Caso> casi = {
        {soldi(Money::fromCents(1999999)), FormatoImporto, "number", 19999.99, "###,###.00"},
        {soldi(Money::fromUnits(-35000)), FormatoImporto, "number", -3.5, "###,###.00"},
        {soldi(Money::fromUnits(12345)), FormatoAliquota, "number", 1.2345, "0.00"},
        {12.5, FormatoAliquota, "number", 12.5, "0.00"},
        {7, FormatoTesto, "number", 7, "General"},
        {qlonglong(8001234567890), FormatoTesto, "number", 8001234567890.0, "General"},
        {42, 9, "number", 42, "General"},
        {QDate(2024, 2, 29), FormatoData, "datetime", "2024-02-29T00:00:00", "dd/mm/yyyy"},
        {QTime(13, 45, 30), FormatoOra, "time", "13:45:30", "hh:mm:ss"},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)), FormatoData, "datetime", "2023-12-31T23:59:59", "dd/mm/yyyy"},
        // A date given as text-formatted still reads as a date, not as its serial number.
        {QDate(2024, 1, 2), FormatoTesto, "datetime", "2024-01-02T00:00:00", "dd/mm/yyyy"},
        // Before the spreadsheet's calendar: as written rather than a wrong date.
        {QDate(1024, 3, 5), FormatoData, "text", "05/03/1024", "General"},
        {QStringLiteral("Perché l'àncora \"grande\" € <b>"), FormatoTesto, "text", "Perché l'àncora \"grande\" € <b>", "General"},
        {QStringLiteral("0012"), FormatoTesto, "text", "0012", "General"},
        {QString(), FormatoTesto, nullptr, {}, nullptr},
        {QVariant(), FormatoImporto, nullptr, {}, nullptr},
        {QDate(), FormatoData, nullptr, {}, nullptr},
    };
    // The sheet is opened straight in the program folder, so the path it returns can be checked
    // against cartella().
    Foglio foglio = ApriFoglio(QStringLiteral("CELLE"), cartella());
    ASSERT_TRUE(foglio) << ErroreFoglio(foglio).toStdString();
    // Headings in columns 1 and 3 of row 1, while the cases fill column 2 from row 2 down, in
    // increasing row order.
    ScriviCella(foglio, 1, 1, 1, QStringLiteral("VALORE"), FormatoTesto);
    ScriviCella(foglio, 1, 1, 3, QStringLiteral("fine"), FormatoTesto);
    for (int i = 0; i < casi.size(); ++i)
        ScriviCella(foglio, 1, i + 2, 2, casi[i].valore, casi[i].formato);
    // A row already left and another worksheet are not written.
    ScriviCella(foglio, 1, 2, 3, QStringLiteral("tardi"), FormatoTesto);
    // Row casi.size()+2 is one past the last case row, so if this write landed on worksheet 1 it
    // would break the empty-cell check made at the end.
    ScriviCella(foglio, 2, casi.size() + 2, 1, QStringLiteral("altrove"), FormatoTesto);
    const QString percorso = ChiudiFoglio(foglio);
    ASSERT_FALSE(percorso.isEmpty()) << ErroreFoglio(foglio).toStdString();

    const Libro libro = LeggiLibro(percorso);
    ASSERT_TRUE(libro.errore.isEmpty()) << libro.errore.toStdString();
    // One worksheet only: the write aimed at worksheet 2 did not create it.
    EXPECT_EQ(libro.fogli, 1);
    Controlla(libro, {1, 1, "text", "VALORE", "General"});
    for (int i = 0; i < casi.size(); ++i)
        Controlla(libro, {i + 2, 2, casi[i].tipo, casi[i].letto, casi[i].schema});
    // Row 2, column 3 was written after the writer had moved past row 2, and it must read back
    // empty.
    Controlla(libro, {2, 3, nullptr, {}, nullptr});
    Controlla(libro, {int(casi.size()) + 2, 1, nullptr, {}, nullptr});
    EXPECT_TRUE(aperti_.isEmpty()) << "ChiudiFoglio non apre il file";
}

TEST_F(FoglioDiCalcolo, IlFilePortaNomeDataEOraENonNeSovrascriveUnAltro)
{
    // The date is taken before opening, so a run that crosses midnight passes with either day.
    const QDate prima = QDate::currentDate();
    Foglio uno = ApriFoglio(QStringLiteral("ELENCO"), cartella());
    ASSERT_TRUE(uno);
    const QString primo = ChiudiFoglio(uno);
    Foglio due = ApriFoglio(QStringLiteral("ELENCO"), cartella());
    ASSERT_TRUE(due);
    // The second sheet gets one cell, so the test can tell the two files apart when reading them
    // back.
    ScriviCella(due, 1, 1, 1, 1, FormatoTesto);
    // MostraFoglio closes the sheet like ChiudiFoglio and also hands the path to the opener.
    const QString secondo = MostraFoglio(due);

    // NAME_yyyyMMdd_hhmmss.xlsx, with an optional _2 suffix when the same name in the same second
    // is already taken.
    const QRegularExpression nome(QStringLiteral("^ELENCO_\\d{8}_\\d{6}(_2)?\\.xlsx$"));
    for (const QString& p : {primo, secondo}) {
        EXPECT_EQ(QFileInfo(p).absolutePath(), cartella());
        EXPECT_TRUE(nome.match(QFileInfo(p).fileName()).hasMatch()) << p.toStdString();
    }
    // "ELENCO_" is 7 characters long, so the 8 digits after it are the date.
    const QDate data = QDate::fromString(QFileInfo(primo).fileName().mid(7, 8), QStringLiteral("yyyyMMdd"));
    EXPECT_TRUE(data == prima || data == QDate::currentDate()) << primo.toStdString();
    EXPECT_NE(primo, secondo);
    // Both files stay, a closed one as well as a shown one, and no scratch file remains.
    EXPECT_EQ(lasciati(), (QStringList{QFileInfo(primo).fileName(), QFileInfo(secondo).fileName()}));
    EXPECT_EQ(aperti_, QStringList{secondo}) << "solo MostraFoglio apre il file";
    // The integer 1 written with the text format reads back as the number 1.
    EXPECT_EQ(LeggiLibro(secondo).cella(1, 1).value(u"v"), 1);
}

TEST_F(FoglioDiCalcolo, UnFoglioAbbandonatoNonLasciaNulla)
{
    {
        // This sheet goes out of scope without being closed, and the final folder check covers it
        // as well.
        Foglio primo = ApriFoglio(QStringLiteral("PRIMO"), cartella());
        ASSERT_TRUE(primo);
        ScriviCella(primo, 1, 1, 1, QStringLiteral("a"), FormatoTesto);
        // Dropped without being closed.
    }
    Foglio secondo = ApriFoglio(QStringLiteral("SECONDO"), cartella());
    ASSERT_TRUE(secondo);
    // Two thousand rows, so abandoning is checked on a sheet with plenty of written data, not only
    // on a nearly empty one.
    for (int riga = 1; riga <= 2000; ++riga)
        ScriviCella(secondo, 1, riga, 1, riga, FormatoTesto);
    AbbandonaFoglio(secondo);

    // Neither the dropped sheet nor the abandoned one leaves a workbook or any scratch file.
    EXPECT_EQ(lasciati(), QStringList());
    // Once a sheet is abandoned, writes are ignored and closing or showing return an empty path
    // without opening anything.
    ScriviCella(secondo, 1, 2001, 1, 1, FormatoTesto);
    EXPECT_EQ(ChiudiFoglio(secondo), QString());
    EXPECT_EQ(MostraFoglio(secondo), QString());
    EXPECT_TRUE(aperti_.isEmpty());
}

TEST_F(FoglioDiCalcolo, UnaCartellaCheNonSiPuoScrivereLoDice)
{
    // A folder under a plain file cannot be written, whoever runs the tests.
    Foglio sottoUnFile = ApriFoglio(QStringLiteral("MOVIMENTI"), sessione().fileConfigurazione() + u'/');
    // A Foglio that failed to open tests false, and ErroreFoglio explains why.
    EXPECT_FALSE(sottoUnFile);
    EXPECT_TRUE(ErroreFoglio(sottoUnFile).startsWith(QStringLiteral("Impossibile creare il foglio di calcolo")))
        << ErroreFoglio(sottoUnFile).toStdString();
    // Writing to a sheet that failed to open is tolerated, and showing it still yields nothing.
    ScriviCella(sottoUnFile, 1, 1, 1, QStringLiteral("x"), FormatoTesto);
    EXPECT_EQ(MostraFoglio(sottoUnFile), QString());

    // The folder goes away while the rows are being written: nothing to show, and why.
    const QString sotto = cartella() + QStringLiteral("/fogli/");
    // A subfolder is created so it can be removed while the sheet is still open.
    ASSERT_TRUE(QDir().mkpath(sotto));
    Foglio foglio = ApriFoglio(QStringLiteral("MOVIMENTI"), sotto);
    ASSERT_TRUE(foglio) << ErroreFoglio(foglio).toStdString();
    ScriviCella(foglio, 1, 1, 1, QStringLiteral("x"), FormatoTesto);
    ASSERT_TRUE(QDir(sotto).removeRecursively());
    // The failure shows up when the sheet is finished, not when the cell was written.
    EXPECT_EQ(MostraFoglio(foglio), QString());
    EXPECT_TRUE(ErroreFoglio(foglio).startsWith(QStringLiteral("Impossibile scrivere il foglio di calcolo")))
        << ErroreFoglio(foglio).toStdString();
    // Finishing the sheet does not recreate the removed folder.
    EXPECT_FALSE(QDir(sotto).exists());
    EXPECT_TRUE(aperti_.isEmpty());
}

TEST_F(FoglioDiCalcolo, DueFogliApertiInsiemeTengonoCiascunoLeSueCelle)
{
    // The rows of each go to its own scratch file: enough of them that both are in use at once.
    constexpr int RigheArticoli = 3000;
    constexpr int RigheClienti = 1200;
    // Both sheets are open at the same time, and their writes are interleaved row by row.
    Foglio articoli = ApriFoglio(QStringLiteral("ARTICOLI"), cartella());
    Foglio clienti = ApriFoglio(QStringLiteral("CLIENTI"), cartella());
    ASSERT_TRUE(articoli) << ErroreFoglio(articoli).toStdString();
    ASSERT_TRUE(clienti) << ErroreFoglio(clienti).toStdString();
    for (int riga = 1; riga <= RigheArticoli; ++riga) {
        ScriviCella(articoli, 1, riga, 1, QStringLiteral("ART%1").arg(riga), FormatoTesto);
        if (riga <= RigheClienti)
            ScriviCella(clienti, 1, riga, 1, QStringLiteral("CLIENTE %1").arg(riga), FormatoTesto);
        // For row r the amount is r*100+5 cents: row 1 is 1.05 and row 3000 is 3000.05.
        ScriviCella(articoli, 1, riga, 2, soldi(Money::fromCents(riga * 100 + 5)), FormatoImporto);
        if (riga <= RigheClienti)
            ScriviCella(clienti, 1, riga, 2, QDate(2024, 1, 1).addDays(riga), FormatoData);
    }
    // Closed in the other order than opened; only the one shown is handed to the viewer.
    const QString percorsoClienti = MostraFoglio(clienti);
    const QString percorsoArticoli = ChiudiFoglio(articoli);
    ASSERT_FALSE(percorsoClienti.isEmpty()) << ErroreFoglio(clienti).toStdString();
    ASSERT_FALSE(percorsoArticoli.isEmpty()) << ErroreFoglio(articoli).toStdString();
    // Only the shown sheet reached the opener, even though it was finished first.
    EXPECT_EQ(aperti_, QStringList{percorsoClienti});
    EXPECT_TRUE(QFileInfo(percorsoArticoli).fileName().startsWith(QStringLiteral("ARTICOLI_")));
    EXPECT_TRUE(QFileInfo(percorsoClienti).fileName().startsWith(QStringLiteral("CLIENTI_")));
    // Exactly the two workbooks remain, and no scratch file of either one.
    EXPECT_EQ(lasciati(), (QStringList{QFileInfo(percorsoArticoli).fileName(), QFileInfo(percorsoClienti).fileName()}));

    const Libro libroArticoli = LeggiLibro(percorsoArticoli);
    const Libro libroClienti = LeggiLibro(percorsoClienti);
    ASSERT_TRUE(libroArticoli.errore.isEmpty()) << libroArticoli.errore.toStdString();
    ASSERT_TRUE(libroClienti.errore.isEmpty()) << libroClienti.errore.toStdString();
    ASSERT_EQ(libroArticoli.numeroRighe(), RigheArticoli);
    ASSERT_EQ(libroClienti.numeroRighe(), RigheClienti);
    // The checked rows straddle the point where clienti stops, to catch rows of one sheet leaking
    // into the other.
    for (int riga : {1, 2, RigheClienti, RigheClienti + 1, RigheArticoli}) {
        Controlla(libroArticoli, {riga, 1, "text", QStringLiteral("ART%1").arg(riga), "General"});
        Controlla(libroArticoli, {riga, 2, "number", double(riga * 100 + 5) / 100, "###,###.00"});
        // Column 3 was never written, and it stays empty on every row.
        Controlla(libroArticoli, {riga, 3, nullptr, {}, nullptr});
    }
    for (int riga : {1, 2, RigheClienti}) {
        Controlla(libroClienti, {riga, 1, "text", QStringLiteral("CLIENTE %1").arg(riga), "General"});
        Controlla(libroClienti, {riga, 2, "datetime", QDate(2024, 1, 1).addDays(riga).toString(Qt::ISODate) + QStringLiteral("T00:00:00"),
                                 "dd/mm/yyyy"});
    }
}

TEST_F(FoglioDiCalcolo, IlRegistroEsportatoSiLeggeColonnaPerColonna)
{
    Movimento vendita;
    vendita.PuntoV = QStringLiteral("NEG1");
    vendita.OrigPV = QStringLiteral("NEG2");
    vendita.NR = QStringLiteral("123");
    vendita.Data = QDate(2024, 3, 15);
    vendita.orario = QStringLiteral("10:42");
    vendita.AMPM = QStringLiteral("AM");
    vendita.Tipo = QStringLiteral("VENDITA");
    vendita.CodArt = QStringLiteral("MAG01");
    // A barcode wider than 32 bits comes back as a plain number with the General format.
    vendita.CodBarre = 8001234567890;
    vendita.Tgl = QStringLiteral("M");
    vendita.Clr = QStringLiteral("BLU");
    vendita.Desc = QStringLiteral("Maglia girocollo");
    vendita.Qta = 2;
    vendita.Prezzo = Money::fromCents(4990);
    // Sconto is expected with the rate format "0.00", not the amount format.
    vendita.Sconto = Money::fromEuro(10);
    vendita.Totale = Money::fromCents(8982);
    vendita.Contanti = Money::fromEuro(50);
    vendita.Pos = Money::fromCents(3982);
    vendita.Oper = QStringLiteral("ANNA");
    vendita.Stag = QStringLiteral("PE24");
    vendita.TabTag = QStringLiteral("T1");

    Movimento acconto;
    acconto.NR = QStringLiteral("124");
    acconto.Data = QDate(2024, 3, 16);
    // A time that does not parse, such as "--", stays text, while "10:42" becomes a time cell
    // reading 10:42:00.
    acconto.orario = QStringLiteral("--");
    acconto.Tipo = QStringLiteral("ACCONTO");
    acconto.Cliente = QStringLiteral("D'Angelo Niccolò «Sàlà»");
    acconto.Acconto = Money::fromEuro(20);
    // One negative cent is kept and reads -0.01.
    acconto.Abbuono = Money::fromCents(-1);

    Movimento reso;
    reso.Tipo = QStringLiteral("RESO ACQUISTI");
    reso.Forn = QStringLiteral("Tessuti & C.");
    reso.Qta = -3;
    // fromUnits(12345678) reads 1234.5678 in the Sospeso column.
    reso.Sospeso = Money::fromUnits(12345678);
    reso.Uscite = Money::fromCents(1550);

    // The export writes a movement file and shows it, so its path must be the only one recorded by
    // the opener.
    const FileScritto esportato = EsportaMovimenti({vendita, acconto, reso});
    const QString& percorso = esportato.percorso;
    ASSERT_FALSE(percorso.isEmpty()) << esportato.errore.toStdString();
    EXPECT_TRUE(QFileInfo(percorso).fileName().startsWith(QStringLiteral("MOVIMENTI_")));
    EXPECT_EQ(aperti_, QStringList{percorso});

    const Libro libro = LeggiLibro(percorso);
    ASSERT_TRUE(libro.errore.isEmpty()) << libro.errore.toStdString();
    // One heading row plus one row for each of the three movements.
    ASSERT_EQ(libro.righe.size(), 4);
    EXPECT_EQ(libro.testiRiga(1),
              (QStringList{"PUNTO V", "ORIG. V", "Nr", "Data", "Orario", "AM/PM", "Tipo", "Cliente", "Codice Art",
                           "Cod.Barre", "Taglia", "Colore", "Descrizione", "Qta", "Prezzo U.", "Sconto", "Totale",
                           "Acconto", "Incassato", "Abbuono", "Sospeso", "Operatore", "Stagione", "Tab.Tag.",
                           "Fornitore", "Contanti", "Pos", "Resto"}));
    // Money fields left unset still read 0 (Acconto on the sale, Contanti on the return), while
    // empty text and a missing date leave the cell empty. The return's Uscite is expected under
    // the Resto heading, column 28.
    const Atteso celle[] = {
        {2, 1, "text", "NEG1", "General"},
        {2, 2, "text", "NEG2", "General"},
        {2, 3, "text", "123", "General"},
        {2, 4, "datetime", "2024-03-15T00:00:00", "dd/mm/yyyy"},
        {2, 5, "time", "10:42:00", "hh:mm:ss"},
        {2, 6, "text", "AM", "General"},
        {2, 7, "text", "VENDITA", "General"},
        {2, 8, nullptr, {}, nullptr},
        {2, 9, "text", "MAG01", "General"},
        {2, 10, "number", 8001234567890.0, "General"},
        {2, 11, "text", "M", "General"},
        {2, 12, "text", "BLU", "General"},
        {2, 13, "text", "Maglia girocollo", "General"},
        {2, 14, "number", 2, "General"},
        {2, 15, "number", 49.9, "###,###.00"},
        {2, 16, "number", 10, "0.00"},
        {2, 17, "number", 89.82, "###,###.00"},
        {2, 18, "number", 0, "###,###.00"},
        {2, 19, "number", 50, "###,###.00"},
        {2, 22, "text", "ANNA", "General"},
        {2, 23, "text", "PE24", "General"},
        {2, 24, "text", "T1", "General"},
        {2, 27, "number", 39.82, "###,###.00"},
        {3, 4, "datetime", "2024-03-16T00:00:00", "dd/mm/yyyy"},
        {3, 5, "text", "--", "General"},
        {3, 8, "text", "D'Angelo Niccolò «Sàlà»", "General"},
        {3, 10, nullptr, {}, nullptr},
        {3, 18, "number", 20, "###,###.00"},
        {3, 20, "number", -0.01, "###,###.00"},
        {4, 4, nullptr, {}, nullptr},
        {4, 14, "number", -3, "General"},
        {4, 21, "number", 1234.5678, "###,###.00"},
        {4, 25, "text", "Tessuti & C.", "General"},
        {4, 26, "number", 0, "###,###.00"},
        {4, 28, "number", 15.5, "###,###.00"},
    };
    for (const Atteso& a : celle)
        Controlla(libro, a);
}

TEST_F(FoglioDiCalcolo, IlRaggruppamentoEsportatoPortaMedieETotali)
{
    // The expected cells put the stock at 10 bought, minus 2 returned to the supplier, plus 1
    // returned by a customer, minus 4 sold, which gives 5.
    VarianteRaggruppata gonna;
    gonna.CodBarre = 2000000000017;
    gonna.Desc = QStringLiteral("Gonna plissé");
    gonna.ordinato = 5;
    gonna.acquistato = 10;
    gonna.resoFornitore = 2;
    gonna.resoCliente = 1;
    gonna.venduto = 4;
    gonna.importoAcquisti = Money::fromEuro(160);
    gonna.importoVendite = Money::fromCents(11970);
    VarianteRaggruppata ordinata;
    ordinata.CodBarre = 2000000000024;
    ordinata.Desc = QStringLiteral("Camicia");
    ordinata.ordinato = 3;

    // The export writes a grouping file and shows it through the opener.
    const FileScritto esportato = EsportaRaggruppamento({gonna, ordinata});
    const QString& percorso = esportato.percorso;
    ASSERT_FALSE(percorso.isEmpty()) << esportato.errore.toStdString();
    EXPECT_TRUE(QFileInfo(percorso).fileName().startsWith(QStringLiteral("RAGGRUPPAMENTO_")));
    EXPECT_EQ(aperti_, QStringList{percorso});

    const Libro libro = LeggiLibro(percorso);
    ASSERT_TRUE(libro.errore.isEmpty()) << libro.errore.toStdString();
    ASSERT_EQ(libro.righe.size(), 3);
    EXPECT_EQ(libro.testiRiga(1), (QStringList{"Codice", "Descrizione V", "Giacenza", "Ordinato", "Acquistato", "Reso F",
                                               "Importo", "Totale A", "Reso V", "Venduto", "Importo", "Totale V"}));
    // The average purchase price is 160 over the 8 pieces kept, which gives 20, and the average
    // sale price is 119.70 over the 3 net sold, which gives 39.9. The variant that was only
    // ordered has zero quantities, and it reads 0 for stock and for both averages.
    const Atteso celle[] = {
        {2, 1, "number", 2000000000017.0, "General"},
        {2, 2, "text", "Gonna plissé", "General"},
        {2, 3, "number", 5, "General"},
        {2, 4, "number", 5, "General"},
        {2, 5, "number", 10, "General"},
        {2, 6, "number", 2, "General"},
        {2, 7, "number", 20, "###,###.00"},
        {2, 8, "number", 160, "###,###.00"},
        {2, 9, "number", 1, "General"},
        {2, 10, "number", 4, "General"},
        {2, 11, "number", 39.9, "###,###.00"},
        {2, 12, "number", 119.7, "###,###.00"},
        {3, 3, "number", 0, "General"},
        {3, 4, "number", 3, "General"},
        {3, 7, "number", 0, "###,###.00"},
        {3, 11, "number", 0, "###,###.00"},
    };
    for (const Atteso& a : celle)
        Controlla(libro, a);
}

} // namespace

TEST_F(FoglioDiCalcolo, UnElencoPiuLungoDiUnFoglioProsegueNeiFogliSeguentiConLaSuaTestata)
{
    // Four rows a worksheet here: the split of 1.048.576 without writing a million rows.
    ImpostaRighePerFoglio(4);
    Foglio f = ApriFoglio(QStringLiteral("LUNGO"), cartella());
    ImpostaRighePerFoglio(0);
    ASSERT_TRUE(f);
    ScriviCella(f, 1, 1, 1, QStringLiteral("CODICE"), FormatoTesto);
    ScriviCella(f, 1, 1, 2, QStringLiteral("QTA"), FormatoTesto);
    // Nine data rows under one heading: each worksheet holds the heading plus three rows, which
    // makes three worksheets.
    for (int r = 2; r <= 10; ++r) {
        ScriviCella(f, 1, r, 1, QStringLiteral("A%1").arg(r), FormatoTesto);
        ScriviCella(f, 1, r, 2, r, FormatoImporto);
    }
    const QString percorso = ChiudiFoglio(f);
    ASSERT_FALSE(percorso.isEmpty()) << ErroreFoglio(f).toStdString();
    const Libro l = LeggiLibro(percorso);
    ASSERT_TRUE(l.errore.isEmpty()) << l.errore.toStdString();
    // 4 rows, then 3 under the heading, then the last 2.
    ASSERT_EQ(l.fogli, 3);
    // Each row becomes "worksheet:cell/cell", so one comparison shows the whole layout.
    QStringList righe;
    for (int foglio = 1; foglio <= l.fogli; ++foglio)
        for (int r = 1; r <= l.numeroRighe(foglio); ++r)
            righe << QString::number(foglio) + u':' + l.testiRiga(foglio, r).join(u'/');
    EXPECT_EQ(righe, (QStringList{"1:CODICE/QTA", "1:A2/2", "1:A3/3", "1:A4/4", "2:CODICE/QTA", "2:A5/5", "2:A6/6", "2:A7/7",
                                  "3:CODICE/QTA", "3:A8/8", "3:A9/9", "3:A10/10"}));
}

TEST_F(FoglioDiCalcolo, UnaCellaCheIlFoglioNonPuoTenereFaFallireIlFoglioIntero)
{
    Foglio f = ApriFoglio(QStringLiteral("PERSO"), cartella());
    ScriviCella(f, 1, 1, 1, QStringLiteral("CODICE"), FormatoTesto);
    // Past the 16.384 columns of a worksheet.
    ScriviCella(f, 1, 2, 16385, QStringLiteral("OLTRE"), FormatoTesto);
    // A single cell out of range fails the whole sheet: no path is returned.
    EXPECT_TRUE(ChiudiFoglio(f).isEmpty());
    // The error names the offending column.
    EXPECT_TRUE(ErroreFoglio(f).contains(QStringLiteral("colonna 16385"))) << ErroreFoglio(f).toStdString();
    // Nothing is left behind, neither a partial workbook nor a scratch file.
    EXPECT_TRUE(lasciati().isEmpty()) << lasciati().join(u' ').toStdString();
}
