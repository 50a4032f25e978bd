#pragma once

#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A business partner of the shop: customer, supplier or both, with the copier-rental contract
// the documents bill. The name is the key every other table stores.
struct Cliente {
    qlonglong ID = 0; // 0: a new partner, not yet saved
    QString Tipo;     // "C" customer, "F" supplier, "X" both
    QString Nominativo;
    QString Titol;
    QString Via;
    QString Cap;
    QString Citta;
    QString Prov;
    int List = 0; // 0..3: price list 1..4
    QString PIva;
    QString CodFisc;
    QString Tel;
    QString Tel2;
    QString Tel3;
    QString Cell;
    QString Cell2;
    QString Fax;
    QString Fidelity;
    QString Dest;
    QString Dest2;
    QString Sito;
    QString EMail;
    QString Note;
    double Sconto1 = 0;
    double Sconto2 = 0;
    QString Pagam;
    QString Banca;
    bool Noleggio = false;
    QDate DataLettura;
    QString Periodo; // "M", "T", "Q", "S", "A"
    Money Canon;
    Money CostoB;
    Money CostoC;
    int ContatB = 0;
    int ContatC = 0;
    int CopieB = 0;
    int CopieC = 0;
    Money Canon1;
    Money CostoB1;
    Money CostoC1;
    int ContatB1 = 0;
    int ContatC1 = 0;
    int CopieB1 = 0;
    int CopieC1 = 0;
};
// Lists of partners grow by moving their rows, not copying them.
Q_DECLARE_TYPEINFO(Cliente, Q_RELOCATABLE_TYPE);

// Which partners the master screen lists: "ENTRAMBI" every one, "CLIENTI" and "FORNITORI" only
// those of type "C" or "F" (a partner that is both appears under "ENTRAMBI" only).
enum class TipiClienti { Tutti, Clienti, Fornitori };

// The partners of that kind ordered by name.
QList<Cliente> ElencoClienti(TipiClienti tipi);
// The first partner of the list that the master screen's search text names: a text of digits
// only is a loyalty card (Fidelity equal), anything else part of the name (any case). -1 when
// none matches, also for an empty text.
int CercaNellElenco(const QList<Cliente>& elenco, const QString& testo);

// The type a save stores from the options: "C", "F", "X" for both; with no option, the type
// the partner already has, or "X" when it has none.
QString TipoDalleOpzioni(bool cliente, bool fornitore, bool entrambi, const QString& tipoAttuale);

// The billing periods of the rental contract: the code stored and the caption of its option.
struct PeriodoNoleggio {
    QString codice;
    QString didascalia;
};
const QList<PeriodoNoleggio>& PeriodiNoleggio();

// The result of a save: the partner's ID, or the caption-less name of the field the database
// would refuse (too long for its declared width), in which case nothing was written.
struct EsitoSalvaCliente {
    qlonglong id = 0;
    QString campoTroppoLungo;
};
// Writes the whole partner (texts trimmed) in one statement: a new row when its ID is 0.
EsitoSalvaCliente SalvaCliente(const Cliente& cliente);
// The meters a rental bill read on a partner's copiers: the next bill starts from them.
struct ContatoriNoleggio {
    QDate DataLettura;       // invalid: the partner keeps the reading date it had
    int ContatB = 0;
    int ContatC = 0;
    bool conSeconda = false; // the second machine was read too
    int ContatB1 = 0;
    int ContatC1 = 0;
};
// Writes them on the partner of that name, the key documents store.
void AggiornaContatoriNoleggio(const QString& nominativo, const ContatoriNoleggio& contatori);
// The partner of exactly that name (the first saved, should two share it); none when nobody has it.
std::optional<Cliente> ClienteNominato(const QString& nominativo);

// Deletes the partner's row only: documents, movements and first-note entries keep its name.
void EliminaCliente(qlonglong id);

// One line of the search window: what it shows and the name it returns.
struct RigaRicercaCliente {
    QString Nominativo;
    QString Titol;
    QString Citta;
    QString Prov;
    QString PIva;
    QString CodFisc;
};
Q_DECLARE_TYPEINFO(RigaRicercaCliente, Q_RELOCATABLE_TYPE);
enum class OrdineRicercaClienti { Nominativo, Titolare, Citta, Provincia };
// The partners whose name, holder, town, province, VAT number or tax code contain the key (any
// case; quotes, "%" and "_" are only text), in the chosen order.
QList<RigaRicercaCliente> RicercaClienti(const QString& chiave, OrdineRicercaClienti ordine);

// The choices of the screen's lists: payment terms (pagam.Descr) and banks (banca.Codice).
QStringList ElencoPagamenti();
QStringList ElencoBanche();
