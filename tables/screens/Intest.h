#pragma once

#include <QDialog>
#include <QMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct ImpostazioniPostazione;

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

    QMap<QString, QLineEdit*> campi_;
    QMap<QString, QCheckBox*> caselle_;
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
