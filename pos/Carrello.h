#pragma once

#include "core/Money.h"

#include <QList>
#include <QString>

// One sold or returned article of the sale being built.
struct RigaCarrello {
    QString tipo = QStringLiteral(" "); // " " sale, "R" return
    QString codice;                      // "!" out-of-stock generic line, "#" shopping bag
    QString descrizione;
    QString descrizioneBreve;            // as receipts print it
    double quantita = 0;
    QString taglia;
    QString colore;
    // Barcodes are kept whole: a scanned code beyond the 32-bit range is still the article's.
    qint64 barcode = 0;
    qint64 barcodeCella = 0;
    Money listino;                       // unit list price, negative on a return line
    double percento = 0;
    Money sconto;                        // quantity × unit discount
    double iva = 0;
    QString reparto;
    QString operatore;
    QString magazzinoOrigine;
    QString fornitore;
    QString marca;
    QString stagione;
    bool bloccato = false;
    QString documentoVendita;            // a return's earlier sale

    bool reso() const { return tipo == QStringLiteral("R"); }
    Money lordo() const { return listino.times(quantita); }
    // What the line adds to the total to pay: negative for a return.
    Money netto() const { return reso() ? lordo() + sconto : lordo() - sconto; }
    // What the line is worth, |list price| × quantity − discount: positive also for a return.
    Money valore() const { return reso() ? -netto() : netto(); }
    // The line as the cart list shows it.
    QString testo() const;
};

// The sale at the counter: at most 100 lines, the running totals and the sale's allowance.
class Carrello {
public:
    static constexpr int MassimoRighe = 100;

    // False when the cart is full; the line is then not added.
    bool aggiungi(const RigaCarrello& riga);
    // Removes the lines at these positions (from 0) and works the totals out again.
    void elimina(QList<int> posizioni);
    void svuota();

    const QList<RigaCarrello>& righe() const { return righe_; }
    bool vuoto() const { return righe_.isEmpty(); }
    bool pieno() const { return righe_.size() >= MassimoRighe; }

    Money totaleLordo() const { return lordo_; }
    Money totaleSconti() const { return sconti_; }
    double pezzi() const { return pezzi_; }
    Money abbuono() const { return abbuono_; }
    double percentoAbbuono() const { return percentoAbbuono_; }
    Money acconto() const { return acconto_; }
    Money daPagare() const { return daPagare_; }
    // What is left to pay once the deposit is taken off.
    Money restoDopoAcconto() const { return daPagare_ - acconto_; }

    // The three ways of setting the allowance; each works the total to pay out again.
    // The deposit is taken off the base only when the sale is being closed.
    // An allowance above what the sale is worth is refused (false) and nothing changes.
    bool confermaAbbuono(Money abbuono, bool inChiusura = false);
    void confermaPercentoAbbuono(double percento, bool inChiusura = false);
    bool confermaDaPagare(Money totale, bool inChiusura = false);
    void confermaAcconto(Money acconto, bool inChiusura = false);

private:
    // What the allowance is taken from, to the cent: a total with parts of a cent never makes
    // the allowance of a typed total negative.
    Money base(bool inChiusura) const;
    void ricalcola();

    QList<RigaCarrello> righe_;
    Money lordo_;
    Money sconti_;
    double pezzi_ = 0;
    Money abbuono_;
    double percentoAbbuono_ = 0;
    Money acconto_;
    Money daPagare_;
};
