#pragma once

#include "documents/Documento.h"
#include "documents/RigaInserita.h"

#include <QDialog>
#include <QMap>
#include <array>
#include <functional>

class GrigliaGiacenze;
class ModelloRigheDocumento;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

// "GESTIONE DOCUMENTI": the shop's commercial documents, one kind at a time: a list page of the
// documents of the kind and a document page where the header is filled from the customer and
// the rows are typed from the article store. The document is a value of the logic (Documento):
// the screen shows it, gathers the entry and calls the logic to price, total, save and delete.
class GestDoc : public QDialog {
    Q_OBJECT
public:
    explicit GestDoc(QWidget* parent = nullptr);

    // Chooses the kind as its button does (a DDT asks its direction), and lists its documents.
    void scegliTipo(int numero);
    // Opens that document of a kind on the document page (the till's document from the cart).
    bool apriNumero(int numeroTipo, qlonglong numero);

    // The name chosen when the customer search finds several; the search window unless replaced.
    void impostaSceltaCliente(std::function<QString(const QString& chiave)> scelta) { sceltaCliente_ = std::move(scelta); }
    // The serial number of an article subject to them; the picker unless replaced. Empty: none.
    void impostaSceltaMatricola(std::function<QString(const QString& codice)> scelta) { sceltaMatricola_ = std::move(scelta); }

    const Documento& documento() const { return documento_; }
    const RegoleRiga& regole() const { return regole_; }
    QWidget* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    QLineEdit* testo(const QString& etichetta) const;
    QLineEdit* totale(const QString& etichetta) const;
    QComboBox* ditta() const { return ditta_; }
    QPushButton* pulsante(const QString& didascalia) const;
    QCheckBox* opzione(const QString& didascalia) const;
    QRadioButton* filtro(const QString& didascalia) const;
    QTableView* elenco() const { return elenco_; }
    QTableView* righe() const { return righe_; }
    GrigliaGiacenze* varianti() const { return varianti_; }
    QGroupBox* cornice(const QString& titolo) const;
    QPushButton* inserisciVariante() const { return inserisciVariante_; }
    QLabel* avviso() const { return avviso_; }
    QLabel* disponibile() const { return disponibile_; }
    QLabel* acquisto() const { return acquisto_; }
    bool suDocumento() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* paginaElenco();
    QWidget* paginaDocumento();
    QWidget* zonaTestata();
    QWidget* zonaTrasporto();
    QWidget* zonaRiparazione();
    QWidget* zonaNoleggio();
    QWidget* zonaRiga();
    QWidget* zonaVarianti();
    QWidget* zonaTotali();
    QWidget* zonaAzioni();
    QLineEdit* nuovoCampo(const QString& etichetta, QWidget* padre, class QGridLayout* g, int riga, int colonna);
    QComboBox* nuovaLista(const QString& etichetta, const QStringList& voci, QWidget* padre, class QGridLayout* g,
                          int riga, int colonna);
    QPushButton* nuovoPulsante(const QString& didascalia, QWidget* padre, std::function<void()> azione);
    QCheckBox* nuovaOpzione(const QString& didascalia, QWidget* padre);

    // The work of one user action; a database failure is shown and the action abandoned.
    bool protetto(const std::function<void()>& lavoro, bool occupato = false);

    void impostaTipo(const TipoDocumento& tipo);
    void caricaElenco();
    void apriDallElenco();
    void vaiAlNumero();
    void nuovo();
    void mostra(const Documento& d);
    void leggiTestata();
    void mostraTestata();
    void mostraTotali();
    void statoPulsanti();

    void cercaCliente();
    void ricercaCliente();
    void applicaCliente(const QString& nome);
    void salvaCliente();

    void invioCodice();
    void fuoriMagazzino();
    void mostraArticolo(const Articolo& a);
    void leggiVoce();
    void mostraVoce();
    void svuotaVoce();
    void confermaCampo(const QString& etichetta);
    void cicloListino(int passo);
    void calcolatore();
    void inserisci(bool svuota);
    void aggiungiRiga(RigaDocumento riga);
    void sceltaVariante(int riga, int colonna);
    void tuttaLaRiga();
    void chiudiVarianti();
    void cancellaRiga();
    void richiamaRiga();
    void ricalcola();

    void salva();
    void duplica();
    void elimina();
    void scaricaPreventivo();
    void stampa();
    void ricevuta();
    void etichetta();
    void daGiacenza();
    void daMovimenti();
    void alCosto();

    QStackedWidget* pagine_;
    QMap<QString, QWidget*> campi_;
    QMap<QString, QLineEdit*> totali_;
    QMap<QString, QPushButton*> pulsanti_;
    QMap<QString, QCheckBox*> opzioni_;
    QMap<QString, QRadioButton*> filtri_;
    QMap<QString, QGroupBox*> cornici_;
    QComboBox* ditta_ = nullptr;
    QTableView* elenco_ = nullptr;
    QStandardItemModel* modelloElenco_ = nullptr;
    QTableView* righe_ = nullptr;
    ModelloRigheDocumento* modelloRighe_ = nullptr;
    GrigliaGiacenze* varianti_ = nullptr;
    QPushButton* inserisciVariante_ = nullptr;
    QLabel* avviso_ = nullptr;
    QLabel* suggerimento_ = nullptr;
    QLabel* disponibile_ = nullptr;
    QLabel* acquisto_ = nullptr;
    QLabel* periodo_ = nullptr;
    QMap<QString, QLabel*> info_;

    TipoDocumento tipo_;
    Documento documento_;
    QList<TestataDocumento> elencati_;
    RegoleRiga regole_;
    VoceRiga voce_;
    QString email_;
    std::array<Money, 4> prezziListino_{};
    int posizioneListino_ = 0;
    bool matricola_ = false;
    std::function<QString(const QString&)> sceltaCliente_;
    std::function<QString(const QString&)> sceltaMatricola_;
};
