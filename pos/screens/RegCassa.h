#pragma once

#include "pos/Carrello.h"
#include "pos/Cassa.h"
#include "fiscal/ScontrinoFiscale.h"
#include "pos/Chiusura.h"
#include "pos/ChiusuraVendita.h"
#include "pos/VoceCassa.h"

#include <QDialog>
#include <QMap>
#include <functional>

class GrigliaGiacenze;

// A sale as it was closed: what the receipt and the printouts are made from.
struct VenditaChiusa {
    Carrello carrello;
    Incasso incasso;
    ContestoVendita contesto;
    qlonglong numero = 0;
    QStringList cortesia;  // the courtesy receipt's commands, when the printer prints it inside the receipt
};
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "VENDITA AL BANCO": the till where the clerk builds a sale from scans, codes, sizes and
// colours, prices and discounts. The rules live in VoceCassa and Carrello; this screen moves
// the focus in the counter's order and shows their results.
class RegCassa : public QDialog {
    Q_OBJECT
public:
    explicit RegCassa(const QString& cliente = {}, QWidget* parent = nullptr);

    // The work of later screens (closing, reservations, history...) behind a button's caption;
    // a caption with no work says that the function is not available yet.
    void collega(const QString& didascalia, std::function<void()> azione);
    // The refund of a cart worth less than nothing; it answers whether the refund was made, and
    // only then is the till emptied.
    void collegaRimborso(std::function<bool(const Carrello&)> rimborso);
    // The documents screen on the document just written from the cart: its kind number and its
    // number, after the message that names it.
    void collegaDocumento(std::function<void(int numeroTipo, qlonglong numero)> apri) { documento_ = std::move(apri); }
    // The next closing posts under this number (a reservation completed, the earlier sale of a
    // return) instead of a new one.
    void registraConNumero(qlonglong numero);
    // A line made elsewhere (a recalled reservation, a return from the article history) added
    // to the sale as the clerk's own; false when the cart is full.
    bool aggiungiRiga(const RigaCarrello& riga);

    const Carrello& carrello() const { return carrello_; }
    // The last sale closed, for its receipt and printouts.
    const VenditaChiusa& ultimaVendita() const { return ultima_; }
    const VoceCassa& voce() const { return voce_; }
    QLineEdit* campo(const QString& etichetta) const;
    QPushButton* pulsante(const QString& didascalia) const;
    QAction* impostazione(const QString& voce) const;
    QComboBox* operatore() const { return operatore_; }
    QComboBox* cliente() const { return cliente_; }
    QListWidget* elencoCarrello() const { return elenco_; }
    GrigliaGiacenze* griglia() const { return griglia_; }
    QCheckBox* automatico() const { return automatico_; }
    QLabel* avviso() const { return avviso_; }
    QLabel* avvisoTaglia() const { return avvisoTaglia_; }
    QGroupBox* info() const { return info_; }
    QLabel* rigaCosto() const { return rigaCosto_; }
    QLabel* totale(const QString& nome) const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override;

private:
    void costruisci();
    QWidget* zonaVoce();
    QWidget* zonaPulsanti();
    QWidget* zonaCarrello();
    QGroupBox* zonaInfo();
    QLineEdit* nuovoCampo(const QString& etichetta, bool numerico);
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);
    void apri(const QString& cliente);

    ImpostazioniVoce impostazioni() const;
    void leggiVoce();
    void mostraVoce();
    void svuotaVoce();
    void mostraTotali();
    void segnala(const QString& testo);

    void cercaBarcode(bool automatico = true);
    void cercaCodice();
    void compila(const Articolo& articolo, bool automatico);
    void caricaGriglia();
    void sceltaCella(int riga, int colonna);

    void conciliaVoce();
    void scorriPrezzi(int passo);
    static QString testoEsito(EsitoVoce esito);
    static std::optional<QString> erroreQuantita(double quantita);
    static QString nomeStampa(Stampa stampa);
    // A read of the till's own: a lost database gives the reconnection question, never an end
    // of the program. False when the read could not be made.
    bool protetto(const std::function<void()>& lettura);
    void mostraLampada();
    void mostraOperatore(const QString& nome);

    void confermaDescrizione();
    void confermaListino();
    void confermaPrezzo();
    void confermaQuantita();
    void confermaScontoEuro();
    void confermaPercento();
    void confermaSecondoPercento();
    bool tettoSconto();

    bool operatoreScelto(const QString& messaggio = QStringLiteral("INDICARE L'OPERATORE"));
    void confermaOperatore();
    void scegliCliente(const QString& testo);

    void vendi(bool reso = false);
    void eliminaRighe();
    void richiamaRiga();
    void svuotaCarrello();
    void bustaSpesa();
    void fuoriMagazzino();
    void mostraInfo();
    void tuttiIPuntiVendita();
    void contatoreRapido(int segno);
    void autoConsumo();
    void confermaAbbuono();
    void confermaPercentoAbbuono();
    void confermaImporto();
    void confermaAcconto();
    void confermaNumeroAcconto();
    void chiudi(ModoChiusura modo);
    // Posts the confirmed sale and empties the till; false when nothing could be written.
    bool registra(ChiusuraVendita& chiusura, const Incasso& incasso);
    void servizio(const QString& nome);
    void emettiScontrino(const ScontrinoFiscale& scontrino);
    void documentoDaCarrello(DocumentoCarrello tipo);
    void estrattoCassa();
    void funzione(const QString& didascalia);
    void fine();

    Carrello carrello_;
    VoceCassa voce_;
    QList<OperatoreCassa> operatori_;
    ClienteCassa clienteScelto_;
    bool tuttiPV_ = false;
    Money ultimoResto_;
    QString numeroAcconto_;
    qlonglong numeroVendita_ = 0;
    QString operatoreConfermato_;
    CampoPrezzo digitato_ = CampoPrezzo::Nessuno;
    QMap<QLineEdit*, CampoPrezzo> campiPrezzo_;
    std::function<bool(const Carrello&)> rimborso_;
    std::function<void(int, qlonglong)> documento_;
    VenditaChiusa ultima_;
    QMap<QString, std::function<void()>> servizi_;

    QMap<QString, QLineEdit*> campi_;
    QMap<QString, QPushButton*> pulsanti_;
    QMap<QString, QAction*> impostazioni_;
    QMap<QString, QLabel*> totali_;
    QComboBox* operatore_ = nullptr;
    QComboBox* cliente_ = nullptr;
    QListWidget* elenco_ = nullptr;
    GrigliaGiacenze* griglia_ = nullptr;
    QCheckBox* automatico_ = nullptr;
    QLabel* avviso_ = nullptr;
    QLabel* avvisoTaglia_ = nullptr;
    QLabel* lampada_ = nullptr;
    QLabel* puntoVendita_ = nullptr;
    QGroupBox* info_ = nullptr;
    QMap<QString, QLabel*> valoriInfo_;
    QLabel* rigaCosto_ = nullptr;
};
