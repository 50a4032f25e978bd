/*
 * Supplies the customer search: a model showing firm, holder, town, province, VAT number and tax
 * code, and a picker subclass that searches with RicercaClienti and answers with the chosen row's
 * Nominativo. A search with a single hit picks that row at once, and only typed edits search
 * again. ScegliCliente builds the window, opens it only if the first search has not already
 * answered, and returns the answer.
 */
#include "ui/screens/FiltroCli.h"

#include "accounts/Clienti.h"
#include "ui/EseguitoSuArchivio.h"

#include <QTableView>

class ModelloFiltroCli : public ModelloFiltroRighe<RigaRicercaCliente> {
public:
    enum Colonna { Marcatore, Ditta, Titolare, Citta, Prov, PIva, CodFisc, NumeroColonne };

    ModelloFiltroCli() : ModelloFiltroRighe({"=>", "DITTA", "TITOLARE", "CITTA'", "PROV", "P.IVA", "C.F."}) {}

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        // Only the display role carries data; every other role is empty.
        if (!indice.isValid() || indice.row() >= rowCount() || ruolo != Qt::DisplayRole)
            return {};
        const RigaRicercaCliente& r = riga(indice.row());
        switch (indice.column()) {
        case Marcatore: return marcatore(indice.row());
        case Ditta: return r.Nominativo;
        case Titolare: return r.Titol;
        case Citta: return r.Citta;
        case Prov: return r.Prov;
        case PIva: return r.PIva;
        case CodFisc: return r.CodFisc;
        default: return {};
        }
    }
};

// The empty default answer stands for cancelled or closed.
FiltroCli::FiltroCli(const QString& chiave, QWidget* parent) : FinestraFiltro(QString(), parent), modello_(new ModelloFiltroCli)
{
    Aspetto a;
    a.nome = QStringLiteral("FiltroCli");
    a.titolo = QStringLiteral("RICERCA CLIENTI");
    a.dimensioni = QSize(980, 520);
    a.ricercaIn = QStringLiteral("RICERCA IN: NOMINATIVO, TITOLARE, CITTA', PROV, P. IVA, CODICE FISCALE");
    a.larghezzaRecord = 90;
    a.titoloOrdine = QStringLiteral("ORDINA PER:");
    a.ordini = {
        {QStringLiteral("NOMINATIVO"), int(OrdineRicercaClienti::Nominativo)},
        {QStringLiteral("TITOLARE"), int(OrdineRicercaClienti::Titolare)},
        {QStringLiteral("CITTA"), int(OrdineRicercaClienti::Citta)},
        {QStringLiteral("PROVINCIA"), int(OrdineRicercaClienti::Provincia)},
    };
    a.ordineIniziale = int(OrdineRicercaClienti::Nominativo);
    a.larghezze = {30, 260, 180, 150, 50, 110, 150};
    a.colonnaLarga = ModelloFiltroCli::Ditta;
    // Only what the clerk types searches again: the caller's key is searched once, as the window is built.
    a.cambioChiave = &QLineEdit::textEdited;
    // RICERCA and ANNULLA do not take an unused Enter; the key field and the grid handle Enter
    // themselves.
    a.pulsantiAutoDefault = false;
    a.sceltaSingola = true;
    costruisci(chiave, a, modello_);
}

bool FiltroCli::cerca(const QString& chiave, int ordine)
{
    // Once the window has answered, later searches are skipped, and ricarica then leaves the count
    // and the selection untouched.
    if (concluso())
        return false;
    QList<RigaRicercaCliente> righe;
    EseguitoSuArchivio(QStringLiteral("LA RICERCA DEI CLIENTI"),
                       [&] { righe = RicercaClienti(chiave, OrdineRicercaClienti(ordine)); });
    modello_->imposta(std::move(righe));
    return true;
}

QString FiltroCli::codiceRiga(int riga) const
{
    // The answer is the customer's name, not a code.
    return modello_->riga(riga).Nominativo;
}

void FiltroCli::invioSuChiave()
{
    // No new search runs here: typed edits have already searched, so Enter takes the grid's
    // current row, which ricarica set to the first one. On an empty list the row is -1 and nothing
    // happens.
    scegliRiga(griglia()->currentIndex().row());
}

QString ScegliCliente(const QString& chiave, QWidget* parent)
{
    FiltroCli filtro(chiave, parent);
    // When exactly one customer matched, the constructor's search has already answered, so the
    // window is never shown.
    if (!filtro.concluso())
        filtro.exec();
    return filtro.scelto();
}
