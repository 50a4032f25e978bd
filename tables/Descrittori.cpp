/*
 * Defines every lookup-table screen as a descriptor: the table, its columns, its messages and its
 * behaviour flags. DescrittoriTabelle builds the whole list once, Descrittore finds one entry by
 * name, and CodiciTabella reads the first-column codes of a table through the same kind of model
 * the screens use.
 */
#include "tables/Descrittori.h"

#include "core/Testo.h"
#include "db/Database.h"

#include <QSqlTableModel>

namespace {

// Fills only the text fields and the columns; the behaviour flags keep their defaults until the
// caller sets them through d.back().
DescrittoreTabella crea(const char* nome, const char* tabella, const char* titoloGriglia, const char* titoloFinestra,
                        QList<ColonnaTabella> colonne, const QString& messaggioElimina, const QString& didascaliaChiudi)
{
    DescrittoreTabella d;
    d.nome = QString::fromUtf8(nome);
    d.tabella = QString::fromUtf8(tabella);
    d.titoloGriglia = QString::fromUtf8(titoloGriglia);
    d.titoloFinestra = QString::fromUtf8(titoloFinestra);
    d.colonne = std::move(colonne);
    d.messaggioElimina = messaggioElimina;
    d.didascaliaChiudi = didascaliaChiudi;
    return d;
}

} // namespace

const QList<DescrittoreTabella>& DescrittoriTabelle()
{
    static const QString usato = QStringLiteral("Il Codice potrebbe essere utilizzato");
    static const QString chiudi = QStringLiteral("C H I U D I");
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so the pointers Descrittore returns stay valid.
    static const QList<DescrittoreTabella> tutti = [] {
        // The bank and campaign screens share these same six columns.
        const QList<ColonnaTabella> colonneBanca = {{"Codice", "Codice"}, {"Descrizione", "Descr"}, {"ABI", "Abi"},
                                                    {"CAB", "Cab"}, {"Filiale", "Filiale"}, {"Iban", "Iban"}};
        QList<DescrittoreTabella> d;
        d << crea("Marc", "marche", "GESTIONE MARCHE", "", {{"Codice", "COD"}, {"Descrizione", "Descr"}}, usato, chiudi);
        // The Iva column accepts up to 2 decimals, for example 10.50.
        d << crea("Catego", "categ", "GESTIONE CATEGORIE MERCEOLOGICHE", "",
                  {{"Codice", "Codice"}, {"Descrizione", "Descr"}, {"UM", "UM"}, {"Iva", "Aiva", 2}, {"TAB TAG", "TagClr"}, {"Ordine", "Ordine"}},
                  QStringLiteral("La Categegoria potrebbe essere utilizzata"), chiudi);
        // d.back() is the descriptor just appended, so each flag must be set right after its own
        // crea and before the next one.
        d.back().apreSullUltima = true;
        d << crea("Stagione", "stagione", "STAGIONI", "", {{"Descrizione", "Nome"}, {"Max Sconto", "MaxS", 2}}, usato, chiudi);
        d << crea("UDB", "udb", "GESTIONE VESTIBILITA' ARTICOLO", "", {{"Codice", "Codice"}, {"Descrizione", "Descr"}},
                  QStringLiteral("Il codice potrebbe essere utilizzato"), QStringLiteral("FINE"));
        d << crea("Banca", "banca", "GESTIONE BANCHE", "", colonneBanca, QStringLiteral("La Banca potrebbe essere utilizzata."), QStringLiteral("CHIUDI"));
        d.back().rileggiChiudendo = false;
        d << crea("Corr", "corrieri", "GESTIONE CORRIERI", "", {{"Codice", "Codice"}, {"Descrizione", "Descr"}}, usato, chiudi);
        d.back().rileggiChiudendo = false;
        d.back().dopoEliminaLaSeguente = true;
        d << crea("Pagame", "pagam", "GESTIONE PAGAMENTI", "", {{"Descrizione", "Descr"}}, usato, chiudi);
        d << crea("Causal", "causali", "GESTIONE CAUSALI DI MAGAZZINO", "", {{"Descrizione", "Descr"}, {"Descrizione Estesa", "Estesa"}},
                  QStringLiteral("La Causale potrebbe essere utilizzata"), QStringLiteral("FINE"));
        // The extended description of a cause is shown in full below the grid.
        d.back().campoDettaglio = QStringLiteral("Estesa");
        d << crea("Form5", "causpriman", "GESTIONE CAUSALI CONTABILI", "CAUSALI CONTABILI",
                  {{"Descrione", "Descr"}, {"E=Entrate - U=Uscite - N=Neutro", "Tipo"}},
                  QStringLiteral("La Causale potrebbe essere utilizzata"), QStringLiteral("FINE"));
        d << crea("Magazzin", "magaz", "GESTIONE PUNTI VENDITA", "",
                  {{"Sigla", "Sigla"}, {"Descrizione", "Descrizione"}, {"Via", "Via"}, {"Città", "Città"}, {"Prov", "Prov"}, {"Telefono", "Tel"}},
                  QStringLiteral("Il codice potrebbe essere in uso."), QStringLiteral("CHIUDI"));
        d << crea("Venditore", "venditore", "GESTIONE OPERATORI", "", {{"Descrizione", "Nome"}, {"Punto V.", "PV"}}, usato, chiudi);
        // Disp has 0 decimals, so it accepts whole numbers only.
        d << crea("Form1", "Matricole", "GESTIONE MATRICOLE", "MATRICOLE", {{"Codice", "Codice"}, {"Seriale", "Imei"}, {"Disp", "Dispon", 0}}, usato, chiudi);
        d << crea("Campagna", "campagne", "GESTIONE CAMPAGNE", "Campagne", colonneBanca,
                  QStringLiteral("La Campagna potrebbe essere utilizzata."), QStringLiteral("CHIUDI"));
        d.back().rileggiChiudendo = false;
        return d;
    }();
    return tutti;
}

const DescrittoreTabella* Descrittore(const QString& nome)
{
    // This is a linear search that returns the first match; the 13 names in the list are all
    // different.
    for (const DescrittoreTabella& d : DescrittoriTabelle())
        if (d.nome == nome)
            return &d;
    return nullptr;
}

QStringList CodiciTabella(const QString& nomeDescrittore)
{
    const DescrittoreTabella* d = Descrittore(nomeDescrittore);
    if (!d || d->colonne.isEmpty())
        return {};
    QSqlTableModel modello(nullptr, connessione());
    modello.setTable(NomeTabellaPerModello(d->tabella));
    // Sorting by ID gives the order of entry; a table without an ID column keeps the model's
    // default order.
    if (const int id = modello.fieldIndex(QStringLiteral("ID")); id >= 0)
        modello.setSort(id, Qt::AscendingOrder);
    Seleziona(modello);
    // QSqlTableModel loads rows in batches, and rowCount counts only the rows fetched so far, so
    // every batch is fetched before the rows are read.
    while (modello.canFetchMore())
        modello.fetchMore();
    const int colonna = modello.fieldIndex(d->colonne.first().campo);
    QStringList codici;
    for (int r = 0; r < modello.rowCount(); ++r)
        if (const QString c = TestoPulito(modello.index(r, colonna).data()); !c.isEmpty())
            codici << c;
    return codici;
}
