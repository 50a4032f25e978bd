#pragma once

#include "accounts/Clienti.h"
#include "purchasing/Carico.h"
#include "stock/TabellaGiacenze.h"

#include <QDialog>
#include <QMap>
#include <functional>
#include <optional>

class GrigliaGiacenze;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// "Gestione Carico Magazzino": the goods that pass between the shop and its suppliers, one article
// at a time, as a single line or as a grid of colours × sizes × warehouses; new colours, the
// adjustment of every variant's stock and the deletion of a colour without stock. The postings
// belong to the logic (Carico): the screen gathers the header and the line, calls them and shows
// the article again.
class Acquisto : public QDialog {
    Q_OBJECT
public:
    explicit Acquisto(QWidget* parent = nullptr);

    // Looks the article up and shows it; asks whether to create it when it is not found.
    void RicArt(const QString& codice);
    // Forgets the operator, document number and date that "[ F3 ]" kept for the next opening.
    static void DimenticaTestata();

    // "NUOVO ARTICOLO": the article screen on a new article with this code.
    void collegaNuovoArticolo(std::function<void(const QString& codice)> azione) { nuovoArticolo_ = std::move(azione); }
    // "RIEPILOGO DOCUMENTO": the summary of the supplier's document.
    void collegaRiepilogo(std::function<void(const QString& fornitore, const QString& documento)> azione)
    {
        riepilogo_ = std::move(azione);
    }
    // Asked when a code matches several articles (the picker, unless replaced).
    void impostaSceltaArticolo(SceltaArticolo scelta) { sceltaArticolo_ = std::move(scelta); }

    // The controls by the caption the user reads.
    QWidget* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    QPushButton* pulsante(const QString& didascalia) const;
    QRadioButton* tipo(const QString& didascalia) const { return tipi_.value(didascalia); }
    QString dettaglio(const QString& etichetta) const;
    QPushButton* magazzino() const { return magazzinoPulsante_; }
    QLabel* totale() const { return totale_; }
    QLabel* boxQtaN() const { return boxQtaN_; }
    QTabWidget* schede() const { return schede_; }
    GrigliaGiacenze* giacenze() const { return giacenze_; }
    QTableWidget* entrata() const { return entrata_; }
    QLabel* totalePezzi() const { return totalePezzi_; }
    QLabel* totaleValore() const { return totaleValore_; }

private:
    QWidget* zonaTestata();
    QWidget* zonaRiga();
    QWidget* zonaDettaglio();
    QWidget* zonaGriglia();
    QWidget* zonaPulsanti();
    QComboBox* nuovaLista(const QString& etichetta, QWidget* padre);
    QPushButton* nuovoPulsante(const QString& didascalia, QWidget* padre, std::function<void()> azione);
    void apri();

    void confermaOperatore();
    void confermaFornitore();
    void invioQuantita();
    bool cerca(const QString& codice);
    void mostraArticolo(bool daArticolo);
    bool tabellaTaglie();
    void svuotaArticolo();
    void mostraDettaglio(const QString& etichetta, const QString& valore);
    void aggiornaTotale();
    void mostraMagazzino();
    void prossimoMagazzino();
    void sceltaCella(int riga, int colonna);
    QString tipoScelto() const;
    TestataCarico testata() const;
    int quantita() const;
    bool testataCompleta();

    void salva();
    void salvaCarico();
    void nuovoColore();
    void riassortimento();
    void adeguamento();
    void eliminaColore();
    void salvaGriglia();
    void qtaN(int segno);
    void chiudiTenendo();

    // The entry grid: one row per warehouse and colour, one column per size.
    struct RigaEntrata {
        int magazzino = 0;
        int colore = 0;
    };
    void apriEntrata(const QList<RigaEntrata>& righe, const QMap<int, QString>& colori, bool conGiacenze);
    void chiudiEditorEntrata();
    void aggiornaTotaliEntrata();
    Money prezzoGriglia() const;
    GrigliaCarico grigliaDigitata() const;

    bool suArchivio(const QString& cosa, const std::function<void()>& lavoro);

    std::function<void(const QString&)> nuovoArticolo_;
    std::function<void(const QString&, const QString&)> riepilogo_;
    SceltaArticolo sceltaArticolo_;

    QList<OperatoreCarico> operatori_;
    QList<Cliente> fornitori_;
    std::optional<ArticoloCarico> articolo_;
    std::optional<Variante> variante_;
    TabellaGiacenze tabella_;
    int magazzino_ = 0;
    bool nuovoColore_ = false;
    bool adeguamento_ = false;
    bool grigliaSalvata_ = true;
    QMap<int, QString> coloriEntrata_;
    QList<RigaEntrata> righeEntrata_;

    QMap<QString, QWidget*> campi_;
    QMap<QString, QPushButton*> pulsanti_;
    QMap<QString, QRadioButton*> tipi_;
    QMap<QString, QLabel*> dettagli_;
    QComboBox* operatore_ = nullptr;
    QComboBox* fornitore_ = nullptr;
    QLineEdit* documento_ = nullptr;
    QDateEdit* data_ = nullptr;
    QComboBox* stagione_ = nullptr;
    QPushButton* magazzinoPulsante_ = nullptr;
    QLineEdit* codice_ = nullptr;
    QLineEdit* prezzo_ = nullptr;
    QLineEdit* sconto1_ = nullptr;
    QLineEdit* sconto2_ = nullptr;
    QLineEdit* quantita_ = nullptr;
    QLabel* totale_ = nullptr;
    QLabel* boxQtaN_ = nullptr;
    QTabWidget* schede_ = nullptr;
    GrigliaGiacenze* giacenze_ = nullptr;
    QTableWidget* entrata_ = nullptr;
    QLabel* totalePezzi_ = nullptr;
    QLabel* totaleValore_ = nullptr;
};
