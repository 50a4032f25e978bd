#pragma once

#include "core/Sessione.h"
#include "db/Database.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

struct CartaIntestata;
struct ImpostazioniPdf;

// The company record that heads every document, and the workstation settings kept beside it.

// The characters that stand, position by position, for " 0123456789," when a price is written
// in coded form, unless the company record gives its own.
extern const QString CodicePrezziPredefinito;

// The fiscal printer models in option order (the model number is the position).
QStringList ModelliRegistratore();

// The one company row; nothing when the table is empty.
std::optional<QSqlRecord> LeggiIntestazione();
// A field of the company record as printed: trimmed text, empty when there is no record.
QString CampoIntestazione(const std::optional<QSqlRecord>& azienda, const char* campo);
// The lines every letterhead prints under the company's name: holder, street, postcode town
// province, telephone and fax, VAT number.
QStringList RigheIntestazione(const std::optional<QSqlRecord>& azienda);

// The letterhead of a printed list (uscita/CartaIntestata.h): the store of this workstation, the
// company record, the working date and LOGO.BMP of the program folder.
CartaIntestata LeggiCartaIntestata(const QString& titoloDocumento, const QString& titolo);
// The program folder and the base font of this workstation, where and in which font its PDF
// files are written (pdf/Pdf.h).
ImpostazioniPdf ImpostazioniPdfPostazione();

// Writes the company fields into the one row, adding the row when the table is empty. When a
// text is longer than its column nothing is written and that field's name is returned.
std::optional<QString> SalvaIntestazione(const Campi& campi);

// The price decimals the two boxes choose: 4 wins over 3, neither gives 2.
int DecimaliScelti(bool treDecimali, bool quattroDecimali);

// The receipt folder a newly chosen model proposes; empty when the model leaves the folder alone.
QString CartellaScontrinoProposta(int modello, const QString& cartellaApp);

// The workstation settings of the company screen, as the configuration file keeps them.
struct ImpostazioniPostazione {
    int modello = 0;
    int porta = 1; // 1 to 4 for COM1 to COM4, 99 for the network
    QString ip;
    QString percorsoScontrino;
    QString rigo1;
    QString rigo2;
    QString bustaDescrizione;
    QString bustaImporto;
    QString stampanteTicket;
    QString magazzinoOrdini;
    QString serverSmtp;
    QString nomeMittente;
    QString emailMittente;
    bool usaArrotonda = false;
    double scontoMassimo = 0;
};

ImpostazioniPostazione LeggiImpostazioni(const QString& fileIni);

// Writes the settings, trimmed; the receipt lines only for the models that print them.
// False when the file could not be written.
bool ScriviImpostazioni(const QString& fileIni, const ImpostazioniPostazione& impostazioni);

// Gives the shopping-bag line its description and amount when the file has none, writing them
// back at once.
void CompletaBustaSpesa(const QString& fileIni);

// The session takes the saved settings: the receipt lines, ceiling and orders warehouse from
// the screen, the printer and rounding values back from the file.
void AggiornaSessione(Sessione& s, const ImpostazioniPostazione& impostazioni, int decimali);
