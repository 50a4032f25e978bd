#pragma once

#include "documents/Documento.h"
#include "documents/RigaInserita.h"
#include "ui/Legami.h"

#include <QDialog>
#include <QMap>
#include <array>
#include <functional>

class GrigliaGiacenze;
class ModelloRigheDocumento;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class UscitaRotolo;
struct CampoTestataPagina; // a row of the page's header table (GestDoc.cpp)
// The groups of header fields on the document page.
enum class ZonaTestata { Testata, Trasporto, Riparazione, Totali };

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

    // Where the repair label goes; the system's printers unless replaced.
    void impostaUscitaRotolo(UscitaRotolo* uscita) { uscita_ = uscita; }

    const Documento& documento() const { return documento_; }
    const RegoleRiga& regole() const { return regole_; }
    // The controls by the caption the user reads, as a screen reader finds them.
    QWidget* campo(const QString& etichetta) const;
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

public slots:
    // Closing the screen (Escape on the list, the window's close) never drops unsaved changes.
    void reject() override;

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
    QLineEdit* nuovoCampo(const QString& etichetta, QWidget* padre, QGridLayout* g, int riga, int colonna);
    QComboBox* nuovaLista(const QString& etichetta, const QStringList& voci, QWidget* padre, QGridLayout* g,
                          int riga, int colonna);
    QComboBox* nuovaDitta(const QString& etichetta, QWidget* padre, QGridLayout* g, int riga, int colonna);
    QPushButton* nuovoPulsante(const QString& didascalia, QWidget* padre, std::function<void()> azione);
    QCheckBox* nuovaOpzione(const QString& didascalia, QWidget* padre);
    // The header fields of one group of the page, each bound to its field of the header.
    void campiTestata(ZonaTestata zona, QWidget* padre, QGridLayout* g);
    QWidget* creaCampo(const CampoTestataPagina& c, QWidget* padre, QGridLayout* g);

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
    void leggiNoleggio();
    void mostraNoleggio();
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
    std::array<QLineEdit*, 10> campiVoce() const;
    void confermaCampo(QLineEdit* campo);
    // False, with the message shown and the entry as it was, for a quantity or amount beyond the bounds.
    bool voceNeiLimiti(QLineEdit* campo, const VoceRiga& prima);
    bool conciliaCampo(QLineEdit* campo);
    bool conciliaInSospeso();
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

    // What the page shows of the document, to tell whether it changed since it was shown.
    QStringList firma() const;
    bool modificato() const;
    // Asks to save a changed document before it is left; false when it must stay on the page.
    bool lasciaDocumento();
    void tornaAllElenco();

    bool salva();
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
    QScrollArea* scorriTestata_ = nullptr;
    // The frames by title, as cornice() finds them.
    QMap<QString, QGroupBox*> cornici_;

    // The list page.
    QLineEdit* dal_ = nullptr;
    QLineEdit* al_ = nullptr;
    QLineEdit* filtroTesto_ = nullptr;
    QList<QRadioButton*> filtri_;          // as FiltriElenco lists them
    QRadioButton* perCliente_ = nullptr;
    QRadioButton* esterni_ = nullptr;      // "INT. ESTERNI", for repair sheets
    QTableView* elenco_ = nullptr;
    QStandardItemModel* modelloElenco_ = nullptr;

    // The header: every field bound to its field of the header by the page's table; the ones
    // the screen works with besides.
    Legami<CampoTestataPagina> legami_;
    QComboBox* ditta_ = nullptr;
    QLineEdit* data_ = nullptr;
    QLineEdit* titolare_ = nullptr;
    QLineEdit* note_ = nullptr;
    QLineEdit* trasporto_ = nullptr;
    QLineEdit* oraTrasporto_ = nullptr;
    QComboBox* causale_ = nullptr;
    QComboBox* mezzo_ = nullptr;
    QComboBox* pagamento_ = nullptr;
    QComboBox* banca_ = nullptr;
    QCheckBox* prezziDdt_ = nullptr;
    QCheckBox* accompagnatoria_ = nullptr;
    QCheckBox* stampaLogo_ = nullptr;
    QCheckBox* dataOra_ = nullptr;

    // The rental reading.
    QGroupBox* corniceNoleggio_ = nullptr;
    QLineEdit* dataLettura_ = nullptr;
    QLabel* periodo_ = nullptr;
    std::array<QList<QLineEdit*>, 2> macchine_; // each machine's fields as CampiMacchina lists them

    // The row being typed.
    QLineEdit* codice_ = nullptr;
    QLineEdit* descrizione_ = nullptr;
    QLineEdit* um_ = nullptr;
    QLineEdit* qta_ = nullptr;
    QLineEdit* lordo_ = nullptr;
    QLineEdit* scontoEuro_ = nullptr;
    QLineEdit* scontoPercento_ = nullptr;
    QLineEdit* netto_ = nullptr;
    QLineEdit* importo_ = nullptr;
    QLineEdit* iva_ = nullptr;
    QCheckBox* omaggio_ = nullptr;
    QLabel* avviso_ = nullptr;
    QLabel* suggerimento_ = nullptr;
    QLabel* disponibile_ = nullptr;
    QLabel* acquisto_ = nullptr;
    QList<QLabel*> info_;                  // as InfoArticolo lists them
    QGroupBox* corniceVarianti_ = nullptr;
    GrigliaGiacenze* varianti_ = nullptr;
    QPushButton* inserisciVariante_ = nullptr;
    QTableView* righe_ = nullptr;
    ModelloRigheDocumento* modelloRighe_ = nullptr;

    // The totals and the actions.
    QGroupBox* zonaTotali_ = nullptr;
    QLineEdit* pezzi_ = nullptr;
    QLineEdit* lordoTotale_ = nullptr;
    QLineEdit* nettoTotale_ = nullptr;
    QLineEdit* imposta_ = nullptr;
    QLineEdit* totaleFattura_ = nullptr;
    QList<QPushButton*> suMemorizzato_;    // act on a stored document only
    QPushButton* scaricaPreventivo_ = nullptr;
    QCheckBox* prezzoAcquisto_ = nullptr;

    TipoDocumento tipo_;
    Documento documento_;
    QList<TestataDocumento> elencati_;
    RegoleRiga regole_;
    VoceRiga voce_;
    QString email_;
    QStringList firma_;                    // the page as it was shown or last saved
    bool daSalvare_ = false;               // a duplicate, not stored until saved
    QLineEdit* digitato_ = nullptr;        // a price field typed in and not yet settled
    std::array<Money, 4> prezziListino_{};
    int posizioneListino_ = 0;
    bool matricola_ = false;
    std::function<QString(const QString&)> sceltaCliente_;
    std::function<QString(const QString&)> sceltaMatricola_;
    UscitaRotolo* uscita_ = nullptr;
};
