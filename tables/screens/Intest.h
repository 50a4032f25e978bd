#pragma once

#include "ui/Legami.h"

#include <QDialog>
#include <QMap>

class QButtonGroup;
class QFormLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct ImpostazioniPostazione;
struct CampoIntest; // a row of the form's table (Intest.cpp)
// The groups of fields on the form, each built in the order the table lists its rows.
enum class GruppoIntest {
    Azienda, Documenti, Opzioni, Protocollo, Registratore, Termica, Postazione, Ricarichi, Traguardi, Gas, Cammuffati
};

// "INTESTAZIONE AZIENDA": the company record, the starting numbers of the documents and the
// workstation's fiscal printer, receipt printer, e-mail and till settings.
class Intest : public QDialog {
    Q_OBJECT
public:
    explicit Intest(QWidget* parent = nullptr);

    // The field of a company column, or of a setting (by its caption), or of a counter's kind code.
    QLineEdit* campo(const QString& nome) const;
    QCheckBox* casella(const QString& nome) const;
    QLineEdit* contatore(int codice) const;
    QLabel* didascaliaContatore(int codice) const;
    QButtonGroup* modelli() const { return modelli_; }
    QButtonGroup* porte() const { return porte_; }
    QButtonGroup* porteTerminale() const { return porteTerminale_; }
    QComboBox* stampanteRicevute() const { return stampante_; }
    QLabel* avvisoStampante() const { return avvisoStampante_; }
    QLabel* logo() const { return logo_; }

private:
    QWidget* paginaAzienda();
    QWidget* paginaDocumenti();
    QWidget* paginaRegistratore();
    QWidget* paginaImpostazioni();
    QWidget* paginaPrezzi();

    QLineEdit* nuovoCampo(const QString& nome, const QString& didascalia);
    QCheckBox* nuovaCasella(const QString& nome, const QString& didascalia);
    QWidget* creaCampo(const CampoIntest& c);
    // The group's rows as rows of the form: a field under its caption, an option by itself.
    void righe(GruppoIntest gruppo, QFormLayout* modulo);
    QWidget* dellaColonna(const QString& colonna) const;

    void carica();
    void caricaImpostazioni();
    void caricaContatori();
    void sceltoModello(int modello);
    void cambiataIvaAgevolata(bool agevolata);
    void controllaStampante();
    void sceltaStampante();
    void salvaContatori();
    void salva();
    bool salvaIntestazione();
    void mostraCampoTroppoLungo(const QString& nome);
    ImpostazioniPostazione impostazioniDigitate() const;
    void ricalcola();

    // Every field bound to its intesta column or workstation setting by the form's table, and
    // by its object's name (the column, or the setting's caption) for the callers.
    Legami<CampoIntest> legami_;
    QMap<QString, QLineEdit*> campi_;
    QMap<QString, QCheckBox*> caselle_;
    QLineEdit* piva_ = nullptr;
    QLineEdit* ip_ = nullptr;
    QLineEdit* percorso_ = nullptr;
    QLineEdit* pw3_ = nullptr;
    QLineEdit* puntoVendita_ = nullptr;
    QCheckBox* primaCasa_ = nullptr;
    QCheckBox* treDecimali_ = nullptr;
    QCheckBox* quattroDecimali_ = nullptr;
    QMap<int, QLineEdit*> contatori_;
    QMap<int, QLabel*> didascalieContatori_;
    QTabWidget* schede_;
    QButtonGroup* modelli_;
    QButtonGroup* porte_;
    QButtonGroup* porteTerminale_;
    QComboBox* stampante_;
    QLabel* avvisoStampante_;
    QLabel* logo_;
};
