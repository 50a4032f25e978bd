/*
 * Scans the product's own sources as text to enforce two rules of structure. Tables owned by one
 * folder are written only from there, and no file includes from a layer above its own. sorgenti
 * lists the files under ZEDA_SORGENTI, strato ranks a path by its first folder, and two scanners
 * report each offending match as "file:line name". Each test first runs its scanner on small
 * inline samples, so a pattern that matches nothing cannot pass the real scan by accident. It then
 * joins the reports for every file into one failure message.
 */
#include "tests/support/StampaQt.h"

#include <QDir>
#include <algorithm>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Who may write each table family. Everyone else asks the owner, so that a table's columns mean
// one thing.
const QList<std::pair<QString, QStringList>> Proprietari = {
    {QStringLiteral("stock/"), {QStringLiteral("anag"), QStringLiteral("TabTag"), QStringLiteral("movimenti")}},
    {QStringLiteral("documents/"), {QStringLiteral("IntRic"), QStringLiteral("CorpoR")}},
    {QStringLiteral("accounts/"), {QStringLiteral("Clienti"), QStringLiteral("PrimaN")}},
};

// Sources that write owned tables by design, with the reason.
const QList<std::pair<QString, const char*>> Esenti = {
    {QStringLiteral("db/"), "the schema and its upgrades are the database's own"},
    {QStringLiteral("app/admin/Dimostrazione.cpp"), "fills an empty archive with a demo shop in bulk"},
};

QString proprietario(const QString& tabella)
{
    // Matching ignores case and the first family wins. A table in no family gives an empty folder,
    // meaning any source may write it.
    for (const auto& [cartella, tabelle] : Proprietari)
        if (tabelle.contains(tabella, Qt::CaseInsensitive))
            return cartella;
    return {};
}

// The product's sources, relative to the root: tests, benchmarks and the build are not the product.
QStringList sorgenti()
{
    const QDir radice(QStringLiteral(ZEDA_SORGENTI));
    QStringList elenco;
    // Walks every .cpp and .h below the root recursively. Paths are kept relative so the folder
    // prefixes can be compared.
    for (QDirIterator it(radice.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString relativo = radice.relativeFilePath(it.next());
        // The build prefix has no slash, so it also drops any top folder whose name starts with
        // build.
        if (!relativo.startsWith(QStringLiteral("tests/")) && !relativo.startsWith(QStringLiteral("bench/"))
            && !relativo.startsWith(QStringLiteral("build")))
            elenco << relativo;
    }
    return elenco;
}

// The layers, bottom to top: a source includes only its own layer and those below.
int strato(const QString& relativo)
{
    // The first folder decides before screens is looked at, so core, db, pdf, uscita, ui and app
    // keep their rank even with a screens subfolder. For example, stock/screens/Movime.h ranks 5
    // while stock/Articoli.h ranks 3.
    const QString cartella = relativo.section(u'/', 0, 0);
    if (cartella == QStringLiteral("core"))
        return 0;
    if (cartella == QStringLiteral("db"))
        return 1;
    if (cartella == QStringLiteral("pdf") || cartella == QStringLiteral("uscita"))
        return 2;
    if (cartella == QStringLiteral("app"))
        return 6;
    if (cartella == QStringLiteral("ui"))
        return 4;
    if (relativo.section(u'/', 1, 1) == QStringLiteral("screens"))
        return 5;
    return 3; // the areas
}

// "file:line included" for every include of a layer above the source's own.
QStringList inclusioniVersoLAlto(const QString& relativo, const QString& testo)
{
    // Only quoted includes at the start of a line are read, so angle-bracket library headers never
    // match.
    static const QRegularExpression inclusione(QStringLiteral(R"re(^\s*#include\s+"([^"]+)")re"), QRegularExpression::MultilineOption);
    QStringList trovate;
    for (auto it = inclusione.globalMatch(testo); it.hasNext();) {
        const auto m = it.next();
        const QString incluso = m.captured(1);
        // Test support and paths without a folder, such as a header beside the source, are not
        // ranked.
        if (incluso.startsWith(QStringLiteral("tests/")) || !incluso.contains(u'/'))
            continue;
        // A screen includes ui/ and its own area; another area's screen it opens through ui/.
        const bool schermataAltrui = strato(relativo) == 5 && strato(incluso) == 5
                                     && incluso.section(u'/', 0, 0) != relativo.section(u'/', 0, 0);
        if (strato(incluso) > strato(relativo) || schermataAltrui)
            trovate << QStringLiteral("%1:%2 %3").arg(relativo).arg(testo.left(m.capturedStart()).count(u'\n') + 1).arg(incluso);
    }
    return trovate;
}

// "file:line table" for every write to an owned table made outside its owner.
QStringList scrittureFuoriPosto(const QString& relativo, const QString& testo)
{
    // Two forms. An SQL verb, an optional quote and the table name go to group 1. One of the write
    // helpers, then text without a semicolon or quote, then the first quoted word go to group 2.
    // Matching ignores case, so lower-case SQL is caught too.
    static const QRegularExpression scrittura(
        QStringLiteral(R"re((?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+"?(\w+)|(?:Inserisci\(|InserimentoMultiplo|AggiornamentoMultiplo)[^;"]*"(\w+)")re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList trovate;
    for (auto it = scrittura.globalMatch(testo); it.hasNext();) {
        const auto m = it.next();
        // Only one group matches per hit, so the non-empty one is the table.
        const QString tabella = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        const QString cartella = proprietario(tabella);
        // Tables outside every family give an empty owner and are never reported, as the magaz
        // sample shows.
        if (!cartella.isEmpty() && !relativo.startsWith(cartella))
            trovate << QStringLiteral("%1:%2 %3").arg(relativo).arg(testo.left(m.capturedStart()).count(u'\n') + 1).arg(tabella);
    }
    return trovate;
}

} // namespace

TEST(Struttura, OwnedTablesAreWrittenOnlyByTheirOwner)
{
    // The scan itself must see a write where there is one.
    EXPECT_EQ(scrittureFuoriPosto("pos/X.cpp", "x;\nEsegui(\"UPDATE anag SET Qta = 1\");"), QStringList({"pos/X.cpp:2 anag"}));
    EXPECT_EQ(scrittureFuoriPosto("pos/X.cpp", "Inserisci(QStringLiteral(\"CorpoR\"), campi);"), QStringList({"pos/X.cpp:1 CorpoR"}));
    EXPECT_EQ(scrittureFuoriPosto("tables/X.cpp", "AggiornamentoMultiplo prezzi(QStringLiteral(\"anag\"), k);"), QStringList({"tables/X.cpp:1 anag"}));
    EXPECT_TRUE(scrittureFuoriPosto("stock/X.cpp", "DELETE FROM TabTag WHERE 1").isEmpty());
    EXPECT_TRUE(scrittureFuoriPosto("pos/X.cpp", "UPDATE magaz SET Sigla = 1").isEmpty());

    const QStringList elenco = sorgenti();
    // A floor on the file count, so a wrong root that yields few or no files fails instead of
    // passing with nothing scanned.
    ASSERT_GT(elenco.size(), 100);
    QStringList fuoriPosto;
    for (const QString& relativo : elenco) {
        // Exemptions match by prefix, so db/ covers the whole folder. The include test below
        // applies none.
        if (std::any_of(Esenti.cbegin(), Esenti.cend(), [&](const auto& e) { return relativo.startsWith(e.first); }))
            continue;
        QFile f(QDir(QStringLiteral(ZEDA_SORGENTI)).filePath(relativo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
        fuoriPosto << scrittureFuoriPosto(relativo, QString::fromUtf8(f.readAll()));
    }
    EXPECT_TRUE(fuoriPosto.isEmpty()) << fuoriPosto.join(u'\n').toStdString();
}

TEST(Struttura, NoSourceIncludesALayerAboveItsOwnNorAScreenAnotherAreasScreen)
{
    EXPECT_EQ(inclusioniVersoLAlto("db/X.cpp", "#include \"core/Money.h\"\n#include \"stock/Articoli.h\""), QStringList({"db/X.cpp:2 stock/Articoli.h"}));
    EXPECT_EQ(inclusioniVersoLAlto("stock/X.cpp", "#include \"stock/screens/Movime.h\""), QStringList({"stock/X.cpp:1 stock/screens/Movime.h"}));
    EXPECT_TRUE(inclusioniVersoLAlto("stock/screens/X.cpp", "#include \"ui/Dialoghi.h\"\n#include \"pdf/Pdf.h\"\n#include \"stock/screens/Y.h\"").isEmpty());
    // A screen including another area's screen is reported even though both rank 5.
    EXPECT_EQ(inclusioniVersoLAlto("stock/screens/X.cpp", "#include \"labels/screens/Form3.h\""), QStringList({"stock/screens/X.cpp:1 labels/screens/Form3.h"}));

    QStringList versoLAlto;
    for (const QString& relativo : sorgenti()) {
        QFile f(QDir(QStringLiteral(ZEDA_SORGENTI)).filePath(relativo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
        versoLAlto << inclusioniVersoLAlto(relativo, QString::fromUtf8(f.readAll()));
    }
    EXPECT_TRUE(versoLAlto.isEmpty()) << versoLAlto.join(u'\n').toStdString();
}
