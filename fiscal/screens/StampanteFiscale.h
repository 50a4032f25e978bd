#pragma once

#include "fiscal/ScontrinoFiscale.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;

// "Stampante Fiscale PRINTF": the daily closure, the cash drawer and the void of a receipt,
// written for the driver program whatever the model.
class StampanteFiscale : public QDialog {
    Q_OBJECT
public:
    explicit StampanteFiscale(QWidget* parent = nullptr);

    // Shows "Documento di Vendita: ", where the receipt to void is named.
    void annullaScontrino();
    QGroupBox* documento() const { return documento_; }

signals:
    // "Documento di Vendita: " was saved or given up.
    void documentoChiuso();

private:
    void salva();
    void chiudiDocumento();

    QGroupBox* documento_;
    QLineEdit* data_;
    QLineEdit* chiusura_;
    QLineEdit* scontrino_;
};

// "Chiusura Fiscale": asks for the confirmation code, then the daily closure.
void ChiusuraFiscale();
// "Apre Cassetto".
void ApreCassetto();
// "Annulla Scontrino": the panel with "Documento di Vendita: " open, until it is saved or given up.
void AnnullaScontrino(QWidget* padre);

// The receipt of a closed sale on the configured printer, the clerk answering when the printer
// keeps silent. Shows any failure and returns false; the receipt can then be sent again.
bool EmettiScontrinoDallaCassa(const ScontrinoFiscale& scontrino);

// Hands the till the four functions above (ui/MisuratoreCassa.h).
void CollegaMisuratoreCassa();
