#pragma once

#include "core/Money.h"
#include "pos/Carrello.h"
#include "stock/SchedaArticolo.h"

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
enum class EsitoVoce { Aggiunta, SelezionareTaglia, Quantita, QuantitaNegativa, QuantitaNonIntera, ImportoZero };

// The pricing field the clerk typed in last: its value stands, the others follow it.
enum class CampoPrezzo { Nessuno, Listino, Prezzo, ScontoEuro, Percento, SecondoPercento };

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
    // The price is above the list price because a negative percent was typed: a surcharge the
    // receipt prints as such, not a new list price.
    bool maggiorazione = false;
    // The highest percent already let through by the ceiling check (or proposed by the shop).
    double percentoControllato = 0;

    // Read from the article, shown in the info panel.
    Money listinoScheda;
    Money cons;                  // the card's list price
    int indicePrezzo = 0;        // which of the four sale prices the entry shows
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
    void compilaDaArticolo(const Articolo& articolo, const ImpostazioniVoce& impostazioni);

    bool sottoScorta() const { return barcode == 0 && qta < scorta; }
    // The cost line of the info panel, readable by the staff only: "F10*3I* *1250*I".
    QString rigaCosto() const;

    // Enter in "Listino:": whether to ask if the card's list price is to be overridden.
    bool listinoDaConfermare() const;
    // The answer: SI makes the typed list price the card's, NO puts the card's back.
    void confermaListino(bool forza, bool arrotonda);
    void confermaPrezzo(bool arrotonda);
    // After the ceiling check let the percent through.
    void applicaPercento();
    void confermaSecondoPercento();

    // Up/Down in the list price or the price: the next (or previous) of the four sale prices,
    // as list price and price both.
    void scorriPrezziVendita(int passo);
    // Settles price, euro discount and percent from the field the clerk typed in last, however
    // the entry ends (Enter, Tab, a click, F5): the line added is always what the fields show.
    void concilia(CampoPrezzo digitato);
    // A percent above the last one let through must pass the ceiling check before it is sold.
    bool tettoDaControllare() const { return percento > percentoControllato; }

    // The discount ceiling: above CASSA/MAX with a supervisor password the password decides;
    // above the season's ceiling the password decides or, without one, the percent is refused.
    // A refused percent is cleared. chiediPassword shows the masked prompt, avvisa the message.
    bool controllaTetto(int massimo, const QString& password, double massimoStagione,
                        const std::function<QString()>& chiediPassword, const std::function<void(const QString&)>& avvisa);

    // The cart line this entry makes, or why it cannot be added yet.
    EsitoVoce preparaRiga(bool reso, const QString& operatore, const ImpostazioniVoce& impostazioni, RigaCarrello& riga);

private:
    void scontoDalPrezzo();
};

// Why a quantity cannot be sold (Aggiunta when it can): none, negative, or not whole pieces.
EsitoVoce ControllaQuantita(double quantita);

// The width of a line's receipt description for the fiscal printer model.
int LarghezzaDescrizioneBreve(int modelloRegistratore);
