/*
 * Checks that rows read back, and bulk inserts and updates, give the same results whether the
 * program reaches SQLite through its own library handle or is forced through Qt. SenzaManiglia
 * turns the forced Qt path on for one scope. letti turns each scanned row into a pipe-joined
 * string, so whole result sets can be compared as lists.
 */
#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "db/Scansione.h"
#include "tests/support/ArchivioDiProva.h"

using Scansione = ArchivioDiProva;

namespace {

// Where Qt's driver brings its own SQLite library the program reads and writes through Qt.
struct SenzaManiglia {
    // The forcing lasts as long as the object: the constructor turns it on and the destructor
    // turns it off when the scope ends.
    SenzaManiglia() { ForzaSenzaManiglia(true); }
    ~SenzaManiglia() { ForzaSenzaManiglia(false); }
};

// The NUL goes before the text is bound, on every path.
QString conNulNota()
{
    // The expected CITTÀ row reads back "nota", so the NUL never reaches the table.
    return QStringLiteral("no") + QChar(u'\0') + QStringLiteral("ta");
}

// Four columns are read per row: null cells print as "NULL", column 1 as an integer and the rest
// as text. Column 0 is then repeated from its raw UTF-8 bytes, and that fifth field tells a real
// null from the text "NULL". For ARTICOLO 004 the note is the text, so the field reads "NULL"; for
// ARTICOLO 005 it is a null, so the field is empty.
QStringList letti(const QString& sql, const QVariantList& valori = {})
{
    QStringList righe;
    Scorri(sql, valori, [&righe](const Riga& r) {
        QStringList campi;
        for (int c = 0; c < 4; ++c)
            campi << (r.nullo(c) ? QStringLiteral("NULL") : c == 1 ? QString::number(r.intero(c)) : r.testo(c));
        campi << QString::fromUtf8(r.utf8(0).toByteArray());
        righe << campi.join(u'|');
    });
    return righe;
}

} // namespace

TEST_F(Scansione, TheLibraryHandleIsUsedOnlyWhereTheDriverSharesIt)
{
    if (!qEnvironmentVariableIsEmpty("ZEDA_SQLITE_SOLO_QT"))
        GTEST_SKIP() << "the run is forced through Qt";
    // Debian's Qt runs on the system's SQLite, the program's own.
    EXPECT_EQ(ManigliaSQLite() != nullptr, !suPostgres());
    SenzaManiglia forzato;
    // Inside the forced scope no handle is offered.
    EXPECT_EQ(ManigliaSQLite(), nullptr);
}

TEST_F(Scansione, BothReadersAndWritersGiveTheSameRows)
{
    const QStringList attese = {
        "ARTICOLO 000|0|NULL|2026-12-13|ARTICOLO 000", "ARTICOLO 001|1|NULL|2026-12-14|ARTICOLO 001",
        "ARTICOLO 002|2|NULL|2026-12-15|ARTICOLO 002", "ARTICOLO 249|249|NULL|2027-08-19|ARTICOLO 249",
        "CITTÀ|-7|nota|NULL|CITTÀ"};
    // Both passes run the same writes and expect the same rows. The optional holds the forcing
    // object only on the Qt pass and drops it at the end of that iteration.
    for (const bool qt : {false, true}) {
        SCOPED_TRACE(qt ? "through Qt" : "straight from the library");
        std::optional<SenzaManiglia> forzato;
        if (qt)
            forzato.emplace();
        // Emptying the table first keeps the final count at 251 on each pass.
        Esegui("DELETE FROM anag");
        {
            // More rows than one statement carries on any path.
            InserimentoMultiplo nuovi(QStringLiteral("anag"), {"Codice", "Qta", "DtUC", "Note"});
            for (int i = 0; i < 250; ++i)
                nuovi.aggiungi({QStringLiteral("ARTICOLO %1").arg(i, 3, 10, QChar(u'0')), 0, QDate(2026, 12, 13).addDays(i), QVariant()});
            // A null date, a negative quantity, a non-ASCII code and a note holding a NUL make up
            // the 251st row.
            nuovi.aggiungi({QStringLiteral("CITTÀ"), -7, QVariant(QMetaType(QMetaType::QDate)), conNulNota()});
            nuovi.svuota();
        }
        {
            AggiornamentoMultiplo quantita(QStringLiteral("anag"), QStringLiteral("Codice"), {"Qta"});
            // Starting at 1 leaves ARTICOLO 000 at Qta 0, while every other row gets its own
            // index.
            for (int i = 1; i < 250; ++i)
                quantita.aggiungi(QStringLiteral("ARTICOLO %1").arg(i, 3, 10, QChar(u'0')), {i});
            quantita.concludi();
        }
        {
            // Texts an array of values would misread, a date and empty cells go in as they are.
            AggiornamentoMultiplo note(QStringLiteral("anag"), QStringLiteral("Codice"), {"Note", "DtUC"});
            note.aggiungi(QStringLiteral("ARTICOLO 003"), {QStringLiteral("a \"b\" \\c, {d}"), QDate(2027, 1, 2)});
            note.aggiungi(QStringLiteral("ARTICOLO 004"), {QStringLiteral("NULL"), QVariant(QMetaType(QMetaType::QDate))});
            note.aggiungi(QStringLiteral("ARTICOLO 005"), {QVariant(QMetaType(QMetaType::QString)), QDate(2027, 1, 3)});
            note.concludi();
        }
        EXPECT_EQ(letti("SELECT Note, Qta, DtUC, Codice FROM anag WHERE Codice IN (?, ?, ?) ORDER BY Codice",
                        {"ARTICOLO 003", "ARTICOLO 004", "ARTICOLO 005"}),
                  QStringList({"a \"b\" \\c, {d}|3|2027-01-02|ARTICOLO 003|a \"b\" \\c, {d}", "NULL|4|NULL|ARTICOLO 004|NULL",
                               "NULL|5|2027-01-03|ARTICOLO 005|"}));
        const QString sql = QStringLiteral("SELECT Codice, Qta, Note, DtUC FROM anag WHERE Codice IN (?, ?, ?, ?, ?) ORDER BY Codice");
        // The last key is bound with a trailing NUL and still finds the stored CITTÀ row.
        EXPECT_EQ(letti(sql, {"ARTICOLO 000", "ARTICOLO 001", "ARTICOLO 002", "ARTICOLO 249", QStringLiteral("CITTÀ") + QChar(u'\0')}), attese);
        EXPECT_EQ(Valore("SELECT COUNT(*) FROM anag").toInt(), 251);
    }
}
