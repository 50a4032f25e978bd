#pragma once

#include "core/Money.h"
#include "pos/Carrello.h"

#include <QSqlRecord>
#include <QString>
#include <array>
#include <functional>

// The till settings that change how an article is priced.
struct ImpostazioniVoce {
    bool autoConsumo = false;
    bool usaListino = false;
    bool arrotonda = false;
    int indiceListino = 0;      // 0..3: which of V1Iva..V4Iva is proposed
    double scontoFisso = 0;
    int modelloRegistratore = 0; // sets the width of the receipt description
};

// How adding the entry as a cart line ended.
enum class EsitoVoce { Aggiunta, SelezionareTaglia, Quantita, ImportoZero };

// The article being entered at the till, with every price and discount rule applied as the
// clerk confirms each field. The screen only moves the focus and shows the values.
class VoceCassa {
public:
    // What the entry shows; the screen reads and writes these between the rules.
    QString codice;
    QString descrizione;
    qint64 barcode = 0;
    qint64 barcodeCella = 0;
    QString taglia;
    QString colore;
    QString tabellaTaglie;
    double quantita = 0;
    Money listino;
    Money prezzo;
    bool prezzoCancelletto = false; // the price field reads "#": the line is worth nothing
    Money scontoEuro;
    double percento = 0;
    double secondoPercento = 0;
    double iva = 0;
    QString reparto;
    QString magazzinoOrigine;
    bool generica = false;
    bool bloccato = false;

    // Read from the article, shown in the info panel.
    Money listinoScheda;
    std::array<Money, 4> prezziVendita{};
    Money costoIva;
    double sc1 = 0;
    QString fornitore;
    QString marca;
    QString stagione;
    QString categoria;
    double qta = 0;
    double qtaN = 0;
    double scorta = 0;

    void svuota(const QString& siglaPV);
    // A line for an article that is not in stock: fixed VAT and department.
    void iniziaGenerica();
    // The entry proposed by an article record (a variant's size and colour already set).
    void compilaDaArticolo(const QSqlRecord& articolo, const ImpostazioniVoce& impostazioni);

    bool sottoScorta() const { return barcode == 0 && qta < scorta; }
    // The cost line of the info panel, readable by the staff only: "F10*3I* *1250*I".
    QString rigaCosto() const;

    // Enter in "Listino:": whether to ask if the card's list price is to be overridden.
    bool listinoDaConfermare() const;
    // The answer: SI makes the typed list price the card's, NO puts the card's back.
    void confermaListino(bool forza, bool arrotonda);
    void confermaPrezzo(bool arrotonda);
    void lasciaPrezzo();
    void lasciaScontoEuro();
    // After the ceiling check let the percent through.
    void applicaPercento();
    void confermaSecondoPercento();

    // The discount ceiling: above CASSA/MAX with a supervisor password the password decides;
    // above the season's ceiling the password decides or, without one, the percent is refused.
    // A refused percent is cleared. chiediPassword shows the masked prompt, avvisa the message.
    bool controllaTetto(int massimo, const QString& password, double massimoStagione,
                        const std::function<QString()>& chiediPassword, const std::function<void(const QString&)>& avvisa);

    // The cart line this entry makes, or why it cannot be added yet.
    EsitoVoce preparaRiga(bool reso, const QString& operatore, const ImpostazioniVoce& impostazioni, RigaCarrello& riga);

private:
    void ricalcolaDalPrezzo();
};

// The width of a line's receipt description for the fiscal printer model.
int LarghezzaDescrizioneBreve(int modelloRegistratore);
