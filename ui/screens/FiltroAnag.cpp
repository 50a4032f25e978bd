/*
 * Supplies the article picker: a table model showing code, description, brand, category, quantity,
 * a TGL mark, price and store for each row, and a FinestraFiltro subclass that loads those rows
 * from ElencoFiltroAnag for the chosen key and order. Enter in the key field searches and then
 * moves to the grid, and a picked row answers with its code. ScegliConFiltroAnag wraps the window
 * in a function that opens it modally for a key and returns its answer.
 */
#include "ui/screens/FiltroAnag.h"

#include "core/Money.h"
#include "db/Database.h"
#include "ui/Dialoghi.h"

#include <QPointer>
#include <QTableView>

class ModelloFiltroAnag : public ModelloFiltroRighe<RigaFiltro> {
public:
    enum Colonna { Marcatore, Codice, Descrizione, Marca, Categoria, Quantita, Tgl, Prezzo, PuntoVendita, NumeroColonne };

    ModelloFiltroAnag()
        : ModelloFiltroRighe({"=>", "CODICE", "DESCRIZIONE", "MARCA", "CATEGORIA", "QTA", "TGL", "PREZZO", "P.V."})
    {
    }

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        if (!indice.isValid() || indice.row() >= rowCount())
            return {};
        const int colonna = indice.column();
        if (ruolo == Qt::TextAlignmentRole)
            return colonna == Quantita || colonna == Prezzo ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        if (ruolo != Qt::DisplayRole)
            return {};
        const RigaFiltro& r = riga(indice.row());
        switch (colonna) {
        case Marcatore: return marcatore(indice.row());
        case Codice: return r.codice;
        case Descrizione: return r.descrizione;
        case Marca: return r.marca;
        case Categoria: return r.categoria;
        case Quantita: return QString::number(r.quantita);
        // TGL shows "0" when the quantity is zero and "#0" for any other quantity.
        case Tgl: return r.quantita == 0 ? QStringLiteral("0") : QStringLiteral("#0");
        // prezzo is held in units and shown with two decimals through Money.
        case Prezzo: return Money::fromUnits(r.prezzo).toString(2);
        case PuntoVendita: return r.puntoVendita;
        default: return {};
        }
    }
};

FiltroAnag::FiltroAnag(const QString& chiave, QWidget* parent)
    : FinestraFiltro(QStringLiteral("-1"), parent), modello_(new ModelloFiltroAnag)
{
    Aspetto a;
    a.nome = QStringLiteral("FiltroAnag");
    a.titolo = QStringLiteral("Articolo non Univico - Selezionare");
    a.dimensioni = QSize(1000, 560);
    a.ricercaIn = QStringLiteral("RICERCA IN: CODICE, DESCRIZIONE, MARCA, CATEGORIA");
    a.larghezzaRecord = 110;
    a.titoloOrdine = QStringLiteral(" ORDINA PER:");
    a.ordini = {
        {QStringLiteral("CODICE"), int(OrdineFiltro::Codice)},
        {QStringLiteral("DESCRIZIONE"), int(OrdineFiltro::Descrizione)},
        {QStringLiteral("MARCA"), int(OrdineFiltro::Marca)},
        {QStringLiteral("CATEGORIA"), int(OrdineFiltro::Categoria)},
    };
    // ordineIniziale has to be one of the ids above, since costruisci checks that radio button.
    a.ordineIniziale = int(OrdineFiltro::Descrizione);
    a.larghezze = {30, 130, 300, 120, 120, 60, 50, 90, 50};
    a.colonnaLarga = ModelloFiltroAnag::Descrizione;
    // modello_ has to exist before this call, because its first search goes through cerca and
    // fills it.
    costruisci(chiave, a, modello_);
}

bool FiltroAnag::cerca(const QString& chiave, int ordine)
{
    QList<RigaFiltro> righe;
    try {
        righe = ElencoFiltroAnag(chiave, OrdineFiltro(ordine));
    } catch (const ErroreDatabase& e) {
        // On a database error the message is shown and the list is emptied, yet true is still
        // returned, so the record count updates to 0.
        ShowChoice(e.testo);
    }
    modello_->imposta(std::move(righe));
    return true;
}

QString FiltroAnag::codiceRiga(int riga) const
{
    // Reached only through scegliRiga, which has already checked the row is inside the model.
    return modello_->riga(riga).codice;
}

// Enter searches the key as it stands and hands over to the grid.
void FiltroAnag::invioSuChiave()
{
    // The key already searches on every text change, so this repeats the search for the current
    // text before moving focus to the grid.
    ricarica();
    griglia()->setFocus(Qt::TabFocusReason);
}

void FiltroAnag::annulla()
{
    // ANNULLA answers with an empty string, unlike Escape's "-1", so callers can tell the two
    // apart.
    termina(QString(), Rejected);
}

void FiltroAnag::chiusura()
{
    // Runs as the window answers, whether a row was picked, ANNULLA was pressed or Escape was
    // used.
    DimenticaArticoliTrovati();
}

void FiltroAnag::reject()
{
    // Escape or closing the window goes through reject and answers "-1".
    termina(QStringLiteral("-1"), Rejected);
}

SceltaArticolo ScegliConFiltroAnag(QWidget* padre)
{
    // If padre has been destroyed by the time the picker is needed, the QPointer gives null and
    // the picker opens without a parent.
    return [padre = QPointer<QWidget>(padre)](const QString& chiave) {
        FiltroAnag filtro(chiave, padre.data());
        filtro.exec();
        // The window lives only for this call; exec blocks until it answers.
        return filtro.scelto();
    };
}
